// What a screen reader calls a window on Windows, where its text or label doesn't say: the
// name annotation of Microsoft Active Accessibility (IAccPropServices::SetHwndPropStr with
// PROPID_ACC_NAME), which the standard accessible objects of every window, and UI Automation
// through them, report as the window's name.
#pragma once

#include <string>

#include <windows.h>

namespace kvor::forms::win32 {

// Names the client object of `window` (OBJID_CLIENT, CHILDID_SELF) `name`, and tells
// assistive technology that the name changed. Returns false when Windows has no annotation
// service (the name is then the window's own). COM must be set up on the thread.
bool SetAccessibleName(HWND window, const std::wstring& name);

// Removes what SetAccessibleName set, before the window goes.
void ClearAccessibleName(HWND window);

}  // namespace kvor::forms::win32
