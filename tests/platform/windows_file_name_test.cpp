// Names as the Windows file functions take them: the long form past 260 characters, and the
// names that Windows gives to devices. Runs on Windows (Wine) only.
#include "platform/io/win32/file_name.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace kvor {
namespace {

std::wstring CurrentFolder() {
    std::wstring folder(::GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(::GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return folder;
}

// A relative path of `parts` folders of 50 characters each, ending in "\n.txt".
std::string DeepPath(int parts, char separator) {
    std::string path;
    for (int part = 0; part < parts; ++part) {
        path += std::string(50, static_cast<char>('a' + part)) + separator;
    }
    return path + "n.txt";
}

TEST(WindowsFileName, LongPathsTakeTheLongForm) {
    const std::wstring folder = CurrentFolder();
    ASSERT_LT(folder.size(), 100u);
    const std::string narrow_deep = DeepPath(6, '\\');
    const std::wstring deep(narrow_deep.begin(), narrow_deep.end());

    EXPECT_EQ(ToWindowsFileName(DeepPath(6, '\\')).for_opening, L"\\\\?\\" + folder + L"\\" + deep)
        << "a relative path made full";
    EXPECT_EQ(ToWindowsFileName(DeepPath(6, '/')).for_opening, L"\\\\?\\" + folder + L"\\" + deep)
        << "\"/\" made \"\\\", which the long form does not do itself";
    EXPECT_EQ(ToWindowsFileName("C:\\" + DeepPath(6, '\\')).for_opening, L"\\\\?\\C:\\" + deep);
    EXPECT_EQ(ToWindowsFileName("\\\\server\\share\\" + DeepPath(6, '\\')).for_opening,
              L"\\\\?\\UNC\\server\\share\\" + deep)
        << "a share";
    EXPECT_EQ(ToWindowsFileName("\\\\?\\C:\\" + DeepPath(6, '\\')).for_opening,
              L"\\\\?\\C:\\" + deep)
        << "already in the long form";
    EXPECT_EQ(ToWindowsFileName("data/n.txt").for_opening, L"data/n.txt")
        << "a short path stays as given";
}

TEST(WindowsFileName, DevicesAreKnownByName) {
    struct Case {
        const char* name;
        bool device;
        bool null_device;
    };
    const Case cases[] = {
        {"COM1", true, false},      {"aux", true, false},
        {"aux.txt", true, false},   {"data\\LPT1.csv", true, false},
        {"data/con", true, false},  {"COM1:", true, false},
        {"NUL", true, true},        {"nul.txt", true, true},
        {"KVOR.txt", false, false}, {"auxiliary.txt", false, false},
        {"COM10", false, false},    {"CONSOLE", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowsFileName name = ToWindowsFileName(c.name);
        EXPECT_EQ(name.device, c.device);
        EXPECT_EQ(name.null_device, c.null_device);
    }
}

}  // namespace
}  // namespace kvor
