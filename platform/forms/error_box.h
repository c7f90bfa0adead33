// How the default exception handler shows an error to the user.
//
// A backend needs nothing here; it shows the real box (ApplicationBackend::ShowErrorBox).
#pragma once

#include <functional>
#include <string>

namespace kvor::forms {

// Shows `message` under `title`. The application holds one, by default the backend's real
// box; tests put in their own so that no modal box blocks them. Texts are in the encoding of
// the system's messages (the locale's on Linux, the ANSI code page on Windows).
using ErrorBox = std::function<void(const std::string& title, const std::string& message)>;

// Returns `message` with a full stop added when its last character's code is above that of
// the full stop (a letter or a digit, say, but not "!" or ")"); an empty message stays empty.
std::string WithFullStop(std::string message);

}  // namespace kvor::forms
