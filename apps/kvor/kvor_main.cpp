// The program kvor: the application object, the main window, the hidden info window, and the
// event loop until the main window closes.
#include <cstdio>
#include <exception>

#include "apps/kvor/Main.h"
#include "apps/kvor/Unit1.h"
#include "apps/kvor/command_line_answer.h"
#include "platform/forms/application.h"

int main(int argc, char* argv[]) {
    if (const auto answered = kvor::AnswerCommandLine(argc, argv)) {
        return *answered;
    }
    kvor::forms::Application Application(argc, argv);
    try {
        Application.CreateForm(FreloForm);
        Application.CreateForm(Form1);
    } catch (const std::exception& error) {
        // A window that can't be made is a broken build, not a user's mistake: say which and
        // stop.
        std::fprintf(stderr, "kvor: %s\n", error.what());
        Application.HandleCurrentException();
        return 1;
    }
    return Application.Run();
}
