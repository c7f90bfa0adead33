#include "platform/io/file_identity.h"

#include <windows.h>

#include "platform/io/win32/file_name.h"

namespace kvor {
namespace {

std::optional<FileIdentity> Identity(HANDLE handle) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(handle) != FILE_TYPE_DISK ||
        !::GetFileInformationByHandle(handle, &information)) {
        return std::nullopt;
    }
    return FileIdentity{
        information.dwVolumeSerialNumber,
        std::uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> IdentifyFile(const std::string& file_name) {
    const WindowsFileName name = ToWindowsFileName(file_name);
    if (name.device) {
        return std::nullopt;  // no file, and opening it may wait on the device
    }
    // No access asked: no share mode refuses that, so a file that is held can be looked at.
    const HANDLE handle = ::CreateFileW(name.for_opening.c_str(), 0,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    const std::optional<FileIdentity> identity = Identity(handle);
    ::CloseHandle(handle);
    return identity;
}

std::optional<FileIdentity> IdentifyStandardStream(StandardStream stream) {
    const HANDLE handle =
        ::GetStdHandle(stream == StandardStream::kInput ? STD_INPUT_HANDLE : STD_OUTPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return std::nullopt;
    }
    return Identity(handle);
}

}  // namespace kvor
