// Where a result goes: standard output, or a file written whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/io/file_handle.h"
#include "platform/io/removed_on_interrupt.h"

namespace kvor::lists {

// A result file that appears only when it is complete: it is written under a temporary name
// beside its own and renamed into place by Commit(). The temporary file is made at once, so
// that a folder that takes no file is told of before the work. Without Commit() the temporary
// file is removed, also when the program is interrupted (RemovedOnInterrupt), and a file of the
// same name that was there before stays as it was.
class ReportFile {
  public:
    // Refuses (ListError) a name that is one of `inputs` ("-" is standard input), and one
    // whose folder takes no file, in a message that names `name`.
    ReportFile(std::string name, const std::vector<std::string>& inputs);
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // The temporary file, open for writing and empty: for the result's writer, once.
    FileHandle TakeFile() noexcept { return std::move(file_); }
    // Its name, for a writer that opens it by the name.
    const std::string& WritingName() const noexcept { return temporary_; }
    const std::string& Name() const noexcept { return name_; }

    // Puts the written file in place. Throws ListError.
    void Commit();

  private:
    std::string name_;
    std::string temporary_;
    std::optional<RemovedOnInterrupt> removal_;
    FileHandle file_;
    bool committed_ = false;
};

// Refuses (ListError) standard output when it is one of `inputs`: a shell's "> A" on A.
void RefuseOutputOverInput(const std::vector<std::string>& inputs);

}  // namespace kvor::lists
