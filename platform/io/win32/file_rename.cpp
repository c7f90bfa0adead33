#include "platform/io/file_rename.h"

#include <windows.h>

#include "platform/io/win32/file_name.h"

namespace kvor {

int RenameReplacing(const std::string& from, const std::string& to) {
    if (!::MoveFileExW(ToWindowsFileName(from).for_opening.c_str(),
                       ToWindowsFileName(to).for_opening.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return static_cast<int>(::GetLastError());
    }
    return 0;
}

void RemoveFileNamed(const std::string& file_name) noexcept {
    try {
        ::DeleteFileW(ToWindowsFileName(file_name).for_opening.c_str());
    } catch (...) {
        // no memory for the name: the file stays
    }
}

}  // namespace kvor
