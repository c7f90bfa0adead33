// The default exception handler, which every event handler's exceptions reach.
//
// A backend calls HandleException in a catch block around each toolkit event it dispatches.
#pragma once

namespace kvor::forms {

// Hands the exception being handled (call it inside a catch block) to the running
// Application's default exception handler, which shows it in the error box; without an
// Application, writes the message to stderr. Returns, so that the program goes on.
void HandleException();

}  // namespace kvor::forms
