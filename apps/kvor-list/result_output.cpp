#include "apps/kvor-list/result_output.h"

#include <algorithm>

#include "apps/kvor-list/excel_table.h"
#include "lists/list_error.h"
#include "platform/io/io_error.h"
#include "platform/io/standard_streams.h"

namespace kvor::list_command {
namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return text;
}

std::string_view FormatName(OutputFormat format) {
    switch (format) {
        case OutputFormat::kText:
            return "txt";
        case OutputFormat::kCsv:
            return "csv";
        case OutputFormat::kJson:
            return "json";
        case OutputFormat::kHtml:
            return "html";
        case OutputFormat::kXlsx:
            return "xlsx";
    }
    return "txt";
}

// A CSV field as spreadsheets read it: in quotes when it holds a separator, quote or line end.
void AppendCsvField(std::string& row, std::string_view field) {
    if (field.find_first_of(";\"\r\n") == std::string_view::npos) {
        row += field;
        return;
    }
    row += '"';
    for (const char c : field) {
        row += c;
        if (c == '"') {
            row += '"';
        }
    }
    row += '"';
}

}  // namespace

std::optional<OutputFormat> FormatNamed(std::string_view name) {
    for (const OutputFormat format : {OutputFormat::kText, OutputFormat::kCsv, OutputFormat::kJson,
                                      OutputFormat::kHtml, OutputFormat::kXlsx}) {
        if (Lower(std::string(name)) == FormatName(format)) {
            return format;
        }
    }
    return std::nullopt;
}

ResultOutput::ResultOutput(const VerbOptions& options, const std::vector<OutputFormat>& allowed)
    : listener_(options.listener) {
    const bool to_file = options.output && *options.output != "-";
    if (to_file) {
        const std::string& name = *options.output;
        const std::size_t dot = name.find_last_of('.');
        const std::size_t slash = name.find_last_of("/\\");
        const std::string extension =
            dot == std::string::npos || (slash != std::string::npos && dot < slash)
                ? std::string()
                : name.substr(dot + 1);
        const auto format = FormatNamed(extension);
        if (!format) {
            throw UsageError("the output's name \"" + name +
                             "\" ends in none of .txt, .csv, .json, .xlsx, .html");
        }
        if (options.format && FormatNamed(*options.format) != format) {
            throw UsageError("--format " + *options.format + " disagrees with \"" + name + "\"");
        }
        format_ = *format;
    } else if (options.format) {
        const auto format = FormatNamed(*options.format);
        if (!format) {
            throw UsageError("unknown format \"" + *options.format + "\" (txt, csv, json)");
        }
        if (*format == OutputFormat::kXlsx) {
            throw UsageError("an Excel sheet goes to a file: give -o FILE.xlsx");
        }
        format_ = *format;
    }
    if (std::find(allowed.begin(), allowed.end(), format_) == allowed.end()) {
        throw UsageError("this operation writes no " + std::string(FormatName(format_)));
    }
    if (!to_file) {
        lists::RefuseOutputOverInput(options.lists);
        try {
            writer_.emplace(StandardOutput(), kStandardOutputName);
        } catch (const IoError& error) {
            throw lists::ListError(lists::DescribeIoError(error));
        }
        return;
    }
    file_.emplace(*options.output, options.lists);
    if (format_ == OutputFormat::kXlsx) {
        file_->TakeFile().Close();  // libxlsxwriter opens it by its name
        excel_ = OpenExcelTable(file_->WritingName(), file_->Name());
        return;
    }
    writer_.emplace(file_->TakeFile(), file_->Name());
}

ResultOutput::~ResultOutput() = default;

void ResultOutput::Write(std::string_view text) {
    try {
        writer_->Write(text);
    } catch (const IoError& error) {
        throw lists::ListError(lists::DescribeIoError(error));
    }
}

void ResultOutput::Header(const std::vector<std::string>& names) {
    if (excel_) {
        excel_->Header(names);
        return;
    }
    row_.clear();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            row_ += ';';
        }
        AppendCsvField(row_, names[i]);
    }
    row_ += "\r\n";
    Write(row_);
}

void ResultOutput::Row(const std::vector<Cell>& cells) {
    if (listener_ != nullptr) {
        listener_->Row(cells);
    }
    if (excel_) {
        excel_->Row(cells);
        return;
    }
    row_.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            row_ += ';';
        }
        AppendCsvField(row_, cells[i].text);
    }
    row_ += "\r\n";
    Write(row_);
}

void ResultOutput::Finish() {
    if (excel_) {
        excel_->Close();
    } else {
        try {
            writer_->Close();
        } catch (const IoError& error) {
            throw lists::ListError(lists::DescribeIoError(error));
        }
    }
    if (file_) {
        file_->Commit();
    }
}

}  // namespace kvor::list_command
