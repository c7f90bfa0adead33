// Where a verb's result goes and in which format: standard output or -o FILE, as plain text,
// CSV, JSON lines, HTML or an Excel sheet.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "apps/kvor-list/verb_options.h"
#include "lists/report_file.h"
#include "platform/io/text_writer.h"

namespace kvor::list_command {

enum class OutputFormat { kText, kCsv, kJson, kHtml, kXlsx };

// A cell of a table (CSV or Excel): text, or a whole number.
struct Cell {
    std::string text;
    std::optional<std::int64_t> number;
    Cell(std::string value) : text(std::move(value)) {}  // NOLINT: cells are built from both
    Cell(const char* value) : text(value) {}             // NOLINT
    Cell(std::int64_t value) : text(std::to_string(value)), number(value) {}  // NOLINT
    Cell(std::uint64_t value) : Cell(static_cast<std::int64_t>(value)) {}     // NOLINT
};

class ExcelTable;  // the Excel writer, where this build has one

// The result of one run. Text goes out as it comes; a file is put in place by Finish() only.
class ResultOutput {
  public:
    // Chooses the format (from -o's extension, else --format) among `allowed`, and opens the
    // output. Throws UsageError for a format the verb does not write, ListError for a file.
    ResultOutput(const VerbOptions& options, const std::vector<OutputFormat>& allowed);
    ~ResultOutput();

    OutputFormat Format() const noexcept { return format_; }

    // Text for the text, CSV, JSON and HTML formats.
    void Write(std::string_view text);
    // A table's header and rows, for CSV and Excel.
    void Header(const std::vector<std::string>& names);
    void Row(const std::vector<Cell>& cells);

    // Writes out everything and puts a file in place. Throws ListError.
    void Finish();

  private:
    OutputFormat format_ = OutputFormat::kText;
    std::optional<lists::ReportFile> file_;
    std::optional<TextWriter> writer_;
    std::unique_ptr<ExcelTable> excel_;
    std::string row_;
    VerbListener* listener_ = nullptr;
};

// "csv", "txt", ... as -o's extension and --format name them.
std::optional<OutputFormat> FormatNamed(std::string_view name);

}  // namespace kvor::list_command
