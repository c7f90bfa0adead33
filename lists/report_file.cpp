/*
 * Writes a result under a temporary name and renames it over the final one. The constructor
 * compares file identities, not names, before it creates anything. The writer then fills the
 * temporary file, and Commit() must follow, or the destructor removes it.
 */
#include "lists/report_file.h"

#include <random>

#include "lists/list_error.h"
#include "platform/io/file_identity.h"
#include "platform/io/file_rename.h"
#include "platform/io/io_error.h"
#include "platform/io/system_error_text.h"

namespace kvor::lists {
namespace {

std::optional<FileIdentity> Identify(const std::string& name) {
    return name == "-" ? IdentifyStandardStream(StandardStream::kInput) : IdentifyFile(name);
}

void RefuseIfInput(const std::optional<FileIdentity>& report, const std::string& report_name,
                   const std::vector<std::string>& inputs) {
    // Two empty optionals compare equal, so without this return an input that has no identity
    // either would be refused.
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
    // The name is extended, not replaced, so the file shares the result's folder, as in
    // `out.csv.0a1b2c3d.part`.
    temporary_ = name_ + "." + suffix + ".part";
    // Watched before it exists: an interruption from here on leaves no temporary file.
    removal_.emplace(temporary_);
    try {
        file_ = CreateTemporaryForWriting(temporary_);
    } catch (const IoError& error) {
        // Rebuilt with `name_`, so that the message shows the name asked for, not the temporary
        // one.
        throw ListError(DescribeIoError(IoError(error.Operation(), name_, error.ErrorCode())));
    }
}

ReportFile::~ReportFile() {
    if (!committed_) {
        file_.Close();
        RemoveFileNamed(temporary_);
    }
}

void ReportFile::Commit() {
    file_.Close();
    if (const int error = RenameReplacing(temporary_, name_); error != 0) {
        throw ListError("cannot write " + Quoted(name_) + ": " + SystemErrorText(error));
    }
    // Set only after the rename succeeded: when it fails, the destructor still removes the
    // temporary file.
    committed_ = true;
    removal_.reset();
}

void RefuseOutputOverInput(const std::vector<std::string>& inputs) {
    RefuseIfInput(IdentifyStandardStream(StandardStream::kOutput), "standard output", inputs);
}

}  // namespace kvor::lists
