#include "lists/report_file.h"

#include <cerrno>
#include <cstdio>
#include <random>

#include "lists/list_error.h"
#include "platform/io/file_handle.h"
#include "platform/io/file_identity.h"
#include "platform/io/io_error.h"
#include "platform/io/system_error_text.h"

#if defined(_WIN32)
#include <windows.h>

#include "platform/io/unicode_text.h"
#endif

namespace kvor::lists {
namespace {

std::optional<FileIdentity> Identify(const std::string& name) {
    return name == "-" ? IdentifyStandardStream(StandardStream::kInput) : IdentifyFile(name);
}

void RefuseIfInput(const std::optional<FileIdentity>& report, const std::string& report_name,
                   const std::vector<std::string>& inputs) {
    if (!report) {
        return;
    }
    for (const std::string& input : inputs) {
        if (Identify(input) == report) {
            throw ListError("cannot write the result to " + Quoted(report_name) +
                            ": it is an input, which is never changed");
        }
    }
}

// Moves `from` to `to`, replacing `to`; 0 or the system's error code.
int Replace(const std::string& from, const std::string& to) {
#if defined(_WIN32)
    const std::u16string wide_from = Utf8ToUtf16(from);
    const std::u16string wide_to = Utf8ToUtf16(to);
    if (!::MoveFileExW(reinterpret_cast<const wchar_t*>(wide_from.c_str()),
                       reinterpret_cast<const wchar_t*>(wide_to.c_str()),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return static_cast<int>(::GetLastError());
    }
    return 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
#endif
}

void Remove(const std::string& name) {
#if defined(_WIN32)
    const std::u16string wide = Utf8ToUtf16(name);
    ::DeleteFileW(reinterpret_cast<const wchar_t*>(wide.c_str()));
#else
    std::remove(name.c_str());
#endif
}

}  // namespace

ReportFile::ReportFile(std::string name, const std::vector<std::string>& inputs)
    : name_(std::move(name)) {
    RefuseIfInput(IdentifyFile(name_), name_, inputs);
    std::random_device random;
    constexpr char kHex[] = "0123456789abcdef";
    std::string suffix;
    for (int i = 0; i < 8; ++i) {
        suffix += kHex[random() % 16];
    }
    temporary_ = name_ + "." + suffix + ".part";
    try {
        CreateExclusiveForWriting(temporary_);
    } catch (const IoError& error) {
        throw ListError(DescribeIoError(IoError(error.Operation(), name_, error.ErrorCode())));
    }
}

ReportFile::~ReportFile() {
    if (!committed_) {
        Remove(temporary_);
    }
}

void ReportFile::Commit() {
    if (const int error = Replace(temporary_, name_); error != 0) {
        throw ListError("cannot write " + Quoted(name_) + ": " + SystemErrorText(error));
    }
    committed_ = true;
}

void RefuseOutputOverInput(const std::vector<std::string>& inputs) {
    RefuseIfInput(IdentifyStandardStream(StandardStream::kOutput), "standard output", inputs);
}

}  // namespace kvor::lists
