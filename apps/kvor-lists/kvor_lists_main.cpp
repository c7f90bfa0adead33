// The program kvor-lists: the application object, the list window, and the event loop until
// it closes.
#include <cstdio>
#include <exception>

#include "apps/kvor-lists/Lists.h"
#include "platform/forms/application.h"

int main(int argc, char* argv[]) {
    kvor::forms::Application Application(argc, argv);
    try {
        Application.CreateForm(ListsForm);
    } catch (const std::exception& error) {
        // A window that can't be made is a broken build, not a user's mistake.
        std::fprintf(stderr, "kvor-lists: %s\n", error.what());
        Application.HandleCurrentException();
        return 1;
    }
    return Application.Run();
}
