#include "lists/xlsx/sheet_reader.h"

#include <charconv>
#include <deque>
#include <string_view>
#include <utility>

#include "lists/xlsx/excel_limits.h"
#include "lists/xlsx/internal/cell_text.h"
#include "lists/xlsx/internal/workbook_parts.h"
#include "lists/xlsx/internal/xml_parser.h"
#include "lists/xlsx/internal/zip_archive.h"
#include "lists/xlsx/xlsx_error.h"

namespace kvor::xlsx {
namespace {

using internal::Attribute;
using internal::ZipArchive;

std::string QuotedList(const std::vector<internal::SheetPart>& sheets) {
    std::string list;
    for (const auto& sheet : sheets) {
        list += (list.empty() ? "\"" : ", \"") + sheet.name + "\"";
    }
    return list;
}

// Collects the rows of a sheet's XML as the parser reports them; whole rows wait in `rows`.
class SheetHandler : public internal::XmlHandler {
  public:
    SheetHandler(ZipArchive& zip, const std::vector<std::string>& shared_strings,
                 const std::string& sheet_name)
        : zip_(zip), shared_strings_(shared_strings), sheet_name_(sheet_name) {}

    std::deque<std::pair<std::uint64_t, std::vector<std::string>>> rows;

    void StartElement(std::string_view name, const char** attributes) override {
        if (name == "row") {
            in_row_ = true;
            row_number_ = Number(Attribute(attributes, "r"), row_number_ + 1, "row number");
            cells_.clear();
            next_column_ = 0;
        } else if (!in_row_) {
            return;
        } else if (name == "c") {
            in_cell_ = true;
            const char* type = Attribute(attributes, "t");
            type_ = type != nullptr ? type : "n";
            column_ = Column(Attribute(attributes, "r"));
            value_.clear();
            inline_text_.clear();
        } else if (!in_cell_) {
            return;
        } else if (name == "v") {
            in_value_ = true;
        } else if (name == "is") {
            in_inline_ = true;
        } else if (name == "rPh") {
            ++in_phonetic_;
        } else if (name == "t") {
            in_text_ = true;
        }
    }

    void EndElement(std::string_view name) override {
        if (name == "row" && in_row_) {
            in_row_ = false;
            rows.emplace_back(row_number_, std::move(cells_));
            cells_ = {};
        } else if (name == "c" && in_cell_) {
            in_cell_ = false;
            if (cells_.size() <= column_) {
                cells_.resize(column_ + 1);
            }
            cells_[column_] = CellText();
            next_column_ = column_ + 1;
        } else if (name == "v") {
            in_value_ = false;
        } else if (name == "is") {
            in_inline_ = false;
        } else if (name == "rPh") {
            --in_phonetic_;
        } else if (name == "t") {
            in_text_ = false;
        }
    }

    void Text(std::string_view text) override {
        if (!in_cell_) {
            return;
        }
        if (in_value_) {
            value_.append(text);
        } else if (in_inline_ && in_text_ && in_phonetic_ == 0) {
            inline_text_.append(text);
        }
    }

  private:
    [[noreturn]] void Damaged(const std::string& what) const {
        zip_.Damaged("the sheet \"" + sheet_name_ + "\" has " + what + " in row " +
                     std::to_string(row_number_));
    }

    std::uint64_t Number(const char* text, std::uint64_t otherwise, const char* what) const {
        if (text == nullptr) {
            return otherwise;
        }
        const std::string_view digits(text);
        std::uint64_t number = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error != std::errc() || end != digits.data() + digits.size() || number == 0) {
            zip_.Damaged("the sheet \"" + sheet_name_ + "\" has a wrong " + what + " \"" +
                         std::string(digits) + "\"");
        }
        return number;
    }

    // The column (from 0) of a cell reference such as "AB12"; the next one without it.
    std::size_t Column(const char* reference) const {
        if (reference == nullptr) {
            return next_column_;
        }
        std::size_t column = 0;
        const char* at = reference;
        for (; *at >= 'A' && *at <= 'Z'; ++at) {
            column = column * 26 + static_cast<std::size_t>(*at - 'A' + 1);
            if (column > kMostColumns) {
                Damaged("a cell beyond the last column");
            }
        }
        if (column == 0) {
            Damaged("a wrong cell reference \"" + std::string(reference) + "\"");
        }
        return column - 1;
    }

    std::string CellText() const {
        if (type_ == "s") {
            std::size_t index = 0;
            const auto [end, error] =
                std::from_chars(value_.data(), value_.data() + value_.size(), index);
            if (error != std::errc() || end != value_.data() + value_.size() ||
                index >= shared_strings_.size()) {
                Damaged("a text cell whose text is missing");
            }
            return shared_strings_[index];
        }
        if (type_ == "inlineStr") {
            return inline_text_;
        }
        if (type_ == "b") {
            return value_ == "1" ? "TRUE" : value_ == "0" ? "FALSE" : value_;
        }
        if (type_ == "n") {
            return internal::NumberText(value_);
        }
        return value_;  // "str" (a formula's text), "e" (an error code), "d" (a date)
    }

    ZipArchive& zip_;
    const std::vector<std::string>& shared_strings_;
    const std::string& sheet_name_;
    bool in_row_ = false;
    bool in_cell_ = false;
    bool in_value_ = false;
    bool in_inline_ = false;
    bool in_text_ = false;
    int in_phonetic_ = 0;
    std::uint64_t row_number_ = 0;
    std::vector<std::string> cells_;
    std::size_t column_ = 0;
    std::size_t next_column_ = 0;
    std::string type_;
    std::string value_;
    std::string inline_text_;
};

}  // namespace

struct SheetReader::State {
    ZipArchive zip;
    internal::WorkbookParts parts;
    std::string sheet_name;
    std::vector<std::string> shared_strings;
    std::unique_ptr<SheetHandler> handler;
    std::unique_ptr<internal::XmlParser> parser;

    explicit State(const std::string& file_name) : zip(file_name) {}
};

SheetReader::SheetReader(const std::string& file_name, const std::optional<std::string>& sheet_name)
    : state_(std::make_unique<State>(file_name)) {
    State& state = *state_;
    state.parts = internal::ReadWorkbookParts(state.zip);
    const internal::SheetPart* chosen = nullptr;
    for (const auto& sheet : state.parts.sheets) {
        if (sheet_name ? sheet.name == *sheet_name : sheet.has_cells) {
            chosen = &sheet;
            break;
        }
    }
    if (chosen == nullptr) {
        throw XlsxError(XlsxError::Action::kRead, file_name,
                        sheet_name ? "no sheet named \"" + *sheet_name +
                                         "\" (sheets: " + QuotedList(state.parts.sheets) + ")"
                                   : std::string("the workbook has no sheet of cells"));
    }
    if (!chosen->has_cells) {
        throw XlsxError(XlsxError::Action::kRead, file_name,
                        "the sheet \"" + chosen->name + "\" is a chart, without cells");
    }
    state.sheet_name = chosen->name;
    if (!state.parts.shared_strings_part.empty() &&
        state.zip.Has(state.parts.shared_strings_part)) {
        state.shared_strings =
            internal::ReadSharedStrings(state.zip, state.parts.shared_strings_part);
    }
    state.handler =
        std::make_unique<SheetHandler>(state.zip, state.shared_strings, state.sheet_name);
    state.parser = std::make_unique<internal::XmlParser>(*state.handler, state.zip, chosen->part);
}

SheetReader::SheetReader(SheetReader&&) noexcept = default;
SheetReader& SheetReader::operator=(SheetReader&&) noexcept = default;
SheetReader::~SheetReader() = default;

std::optional<std::uint64_t> SheetReader::NextRow(std::vector<std::string>& cells) {
    auto& rows = state_->handler->rows;
    while (rows.empty()) {
        if (!state_->parser->FeedNext() && rows.empty()) {
            return std::nullopt;
        }
    }
    auto& [number, row] = rows.front();
    const std::uint64_t row_number = number;
    cells = std::move(row);
    rows.pop_front();
    return row_number;
}

std::uint64_t SheetReader::BytesRead() const {
    return state_->zip.Position();
}

const std::string& SheetReader::SheetName() const {
    return state_->sheet_name;
}

std::vector<std::string> SheetReader::SheetNames() const {
    std::vector<std::string> names;
    for (const auto& sheet : state_->parts.sheets) {
        names.push_back(sheet.name);
    }
    return names;
}

}  // namespace kvor::xlsx
