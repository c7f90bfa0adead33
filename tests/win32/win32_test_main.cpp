// The Win32 window tests run under the program's own application object, so that its default
// exception handler and its title are the ones under test.
#include <gtest/gtest.h>

#include "platform/forms/application.h"

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    kvor::forms::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
