// The exception for a workbook that cannot be read or written: which file, and what is wrong
// with it, in words for the person who chose the file.
#pragma once

#include <stdexcept>
#include <string>

namespace kvor::xlsx {

// A workbook that is not one, is damaged, lacks the sheet asked for, or cannot be written.
// what() reads, for example, `cannot read "Radnici.xlsx": not an Excel workbook` or
// `cannot read "Radnici.xlsx": no sheet named "Jun" (sheets: "Maj", "Jul")`.
class XlsxError : public std::runtime_error {
  public:
    enum class Action { kRead, kWrite };

    XlsxError(Action action, std::string file_name, const std::string& problem);

    const std::string& FileName() const noexcept { return file_name_; }
    // What is wrong, without the file's name: `no sheet named "Jun" (sheets: "Maj", "Jul")`.
    const std::string& Problem() const noexcept { return problem_; }

  private:
    std::string file_name_;
    std::string problem_;
};

}  // namespace kvor::xlsx
