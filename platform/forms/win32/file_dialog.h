// The system's dialog for choosing a file to open: the common item dialog (IFileOpenDialog).
#pragma once

#include <optional>
#include <string>

#include <windows.h>

#include "platform/forms/desktop.h"

namespace kvor::forms::win32 {

// Shows the dialog, modal for `owner` (may be null), with the request's title, type list and
// folder; returns the chosen file's path (UTF-8), or nothing when the user cancels. COM must
// be set up on the thread. Throws Win32Error when Windows can't show it.
std::optional<std::string> ChooseFileToOpen(HWND owner, const FileDialogRequest& request);

}  // namespace kvor::forms::win32
