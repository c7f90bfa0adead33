// The behaviour tests run under the program's own application object (its default exception
// handler, its title) on the backend that the test is built with.
#include <gtest/gtest.h>

#include "platform/forms/application.h"

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
    kvor::forms::Application application(argc, argv);
    return RUN_ALL_TESTS();
}
