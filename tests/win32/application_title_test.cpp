// The application title: the executable's file name, cut at its first full stop, every
// character after the first in lower case.
#include "platform/forms/win32/application_title.h"

#include <gtest/gtest.h>

namespace kvor::forms::win32 {
namespace {

TEST(ApplicationTitle, ExecutableNameRule) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"C:\\Program Files\\KVOR\\KVOR.EXE", "Kvor"},
        {"kvor.exe", "kvor"},
        {"Z:/build/bin/kvor.exe", "kvor"},
        {"C:KVOR.exe", "Kvor"},
        {"C:\\a.b\\MyTool.v2.exe", "Mytool"},
        {"C:\\x\\.hidden", ""},
        {"C:\\x\\NOEXTENSION", "Noextension"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ApplicationTitle(c.path), c.title);
    }
}

}  // namespace
}  // namespace kvor::forms::win32
