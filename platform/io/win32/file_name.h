// File names as the Windows file functions take them.
#pragma once

#include <string>
#include <string_view>

namespace kvor {

// A file's name (UTF-8) as Windows will take it.
struct WindowsFileName {
    // In UTF-16 for CreateFileW. A name whose full path is longer than the old limit of 260
    // characters is the full path in the "\\?\" form, which Windows takes up to 32,767
    // characters long on every version (the manifest's longPathAware does it only on Windows
    // 10 1607 and later, where the system allows it).
    std::wstring for_opening;
    // Whether Windows takes the name for a device rather than a file, as it does for CON, AUX,
    // COM1, LPT1, NUL and their like in any folder (on Windows before 11 with any extension
    // too: "aux.txt"). Opening one may wait on the device, so this is known before.
    bool device = false;
    // Whether that device is NUL, which keeps nothing written to it and reads empty.
    bool null_device = false;
};

WindowsFileName ToWindowsFileName(std::string_view file_name);

}  // namespace kvor
