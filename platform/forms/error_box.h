// How the default exception handler shows an error to the user.
#pragma once

#include <functional>

#include <QString>

namespace kvor::forms {

// Shows `message` under `title` with the error icon and one OK button. The application holds
// one; tests put in their own so that no modal box blocks them.
using ErrorBox = std::function<void(const QString& title, const QString& message)>;

// The real box: application-modal, so the windows don't respond until OK is pressed.
void ShowErrorBox(const QString& title, const QString& message);

// Returns `message` with a full stop added when its last character's code is above that of
// the full stop (a letter or a digit, say, but not "!" or ")"); an empty message stays empty.
QString WithFullStop(const QString& message);

}  // namespace kvor::forms
