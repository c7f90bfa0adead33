/*
 * Finds out what kind of list a name stands for, opens it and hands out its entries in file order.
 * Open weighs the extension and the opening bytes, then installs a PlainSource, or a TableSource
 * over CSV or workbook rows. Next pulls entries from that source, counts and passes over the empty
 * ones, and reports progress to the observer. A block reader can take PlainBytes instead, but only
 * before the first Next. An IoError from opening, reading or closing leaves as a ListError worded
 * by DescribeIoError.
 */
#include "lists/list_reader.h"

#include <algorithm>
#include <vector>

#include "lists/byte_input.h"
#include "lists/column_choice.h"
#include "lists/csv_reader.h"
#include "lists/list_error.h"
#include "lists/plain_list_reader.h"
#include "lists/row_source.h"
#include "platform/io/io_error.h"
#include "platform/io/standard_streams.h"

namespace kvor::lists {

class ListReader::Source {
  public:
    virtual ~Source() = default;
    virtual bool Next(RawEntry& entry) = 0;
    virtual void Close() = 0;
    virtual std::uint64_t BytesRead() const = 0;
    // Null tells the caller to go entry by entry; PlainSource is the one that overrides it.
    virtual ByteInput* PlainBytes() noexcept { return nullptr; }
};

namespace {

constexpr std::string_view kZipStart = "PK\x03\x04";
constexpr std::string_view kOldExcelStart = "\xD0\xCF\x11\xE0";

std::string Extension(const std::string& name) {
    const std::size_t dot = name.find_last_of('.');
    const std::size_t slash = name.find_last_of("/\\");
    // A dot before the last slash belongs to a directory: "lists.2/staff" has no extension, while
    // "staff.CSV" gives "csv".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return {};
    }
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension;
}

// What the start of a file shows it is, when it is not text: for messages.
std::string_view BinaryKind(std::string_view start) {
    // The signatures are tried before the search for a zero byte, because such files usually hold
    // zero bytes too and would get the vaguer answer.
    if (start.starts_with(kZipStart)) {
        return "an Excel workbook or another ZIP file";
    }
    if (start.starts_with(kOldExcelStart)) {
        return "an old Excel workbook (.xls); save it as .xlsx or CSV";
    }
    if (start.substr(0, 4096).find('\0') != std::string_view::npos) {
        return "not text";
    }
    return {};
}

// A text with a separator or a quote in its first line reads as CSV.
bool LooksLikeCsv(std::string_view start) {
    // With no line end in sight find_first_of gives npos, and min turns that into the whole of the
    // text at hand.
    const std::size_t end = std::min(start.find_first_of("\r\n"), start.size());
    return start.substr(0, end).find_first_of(";,\t\"") != std::string_view::npos;
}

class PlainSource : public ListReader::Source {
  public:
    explicit PlainSource(std::unique_ptr<ByteInput> input)
        : input_(std::move(input)), reader_(*input_) {}
    bool Next(RawEntry& entry) override { return reader_.Next(entry); }
    void Close() override { input_->Close(); }
    std::uint64_t BytesRead() const override { return input_->BytesTaken(); }
    ByteInput* PlainBytes() noexcept override { return input_.get(); }

  private:
    // Must stay declared before reader_, which is constructed from *input_.
    std::unique_ptr<ByteInput> input_;
    PlainListReader reader_;
};

class CsvRows : public RowSource {
  public:
    explicit CsvRows(std::unique_ptr<ByteInput> input)
        : input_(std::move(input)), reader_(*input_, DetectSeparator(input_->Pending())) {}
    bool NextRow(CsvRecord& row) override { return reader_.Next(row); }
    void Close() override { input_->Close(); }
    std::uint64_t BytesRead() const override { return input_->BytesTaken(); }

  private:
    // Declared before reader_ for the same reason: the separator is detected in the input's
    // pending bytes while the reader is being constructed.
    std::unique_ptr<ByteInput> input_;
    CsvReader reader_;
};

// The entries of a table's column: the first rows are read ahead to choose it.
class TableSource : public ListReader::Source {
  public:
    static constexpr std::size_t kSampleRows = 1000;
    static constexpr std::size_t kSampleFields = 100000;

    TableSource(std::unique_ptr<RowSource> rows, const std::optional<std::string>& column,
                const std::string& file_name, std::optional<TableLayout>& layout)
        : rows_(std::move(rows)) {
        std::size_t fields = 0;
        CsvRecord row;
        layout.emplace();
        // NextRow comes last in the condition, so that reaching a limit does not read a row and
        // lose it. Rows are taken whole: with 250 fields each, the field limit ends the sample
        // after 400 rows.
        while (sample_.size() < kSampleRows && fields < kSampleFields && rows_->NextRow(row)) {
            fields += row.fields.size();
            layout->columns = std::max(layout->columns, row.fields.size());
            sample_.push_back(row);
        }
        // With no choice made, reading starts at the first row and takes column 0.
        if (const auto choice = ChooseColumn(sample_, column, file_name)) {
            column_ = choice->index;
            // A header row names the column and is not an entry, so reading starts after it.
            next_ = choice->header ? 1 : 0;
            layout->column = column_;
            if (choice->header) {
                layout->header = sample_.front().fields;
            }
        }
    }

    bool Next(RawEntry& entry) override {
        // The sampled rows have already left the file, so they are given out first; after them
        // rows come straight from the source.
        if (next_ < sample_.size()) {
            return Entry(sample_[next_++], entry);
        }
        if (!sample_.empty()) {
            sample_ = {};
            next_ = 0;
        }
        return rows_->NextRow(row_) && Entry(row_, entry);
    }
    void Close() override { rows_->Close(); }
    std::uint64_t BytesRead() const override { return rows_->BytesRead(); }

  private:
    bool Entry(const CsvRecord& row, RawEntry& entry) const {
        entry.line = row.line;
        // A row too short to reach the column gives an empty entry, which ListReader::Next counts
        // and skips. The flags in too_long are read by the same index as the fields.
        if (column_ < row.fields.size()) {
            entry.text = row.fields[column_];
            entry.too_long = row.too_long[column_];
        } else {
            entry.text = {};
            entry.too_long = false;
        }
        return true;
    }

    std::unique_ptr<RowSource> rows_;
    std::vector<CsvRecord> sample_;
    std::size_t next_ = 0;
    std::size_t column_ = 0;
    CsvRecord row_;
};

}  // namespace

ListReader::ListReader(const std::string& name, const ReadOptions& options)
    : name_(name), observer_(options.observer) {
    try {
        Open(name, options);
    } catch (const IoError& error) {
        throw ListError(DescribeIoError(error));
    }
}

void ListReader::Open(const std::string& name, const ReadOptions& options) {
    const bool standard_input = name == "-";
    standard_input_ = standard_input;
    if (standard_input) {
        // From here name_ serves the messages, while name is still what opens a file.
        name_ = kStandardInputName;
    }
    const std::string extension = standard_input ? std::string() : Extension(name);
    const bool known = extension == "txt" || extension == "csv" || extension == "xlsx";
    if (extension == "xlsx" && !standard_input) {
        kind_ = ListKind::kXlsx;
        {
            // A workbook is a ZIP file: anything else is refused before the reader sees it.
            std::unique_ptr<ByteInput> input;
            try {
                input = std::make_unique<ByteInput>(OpenSharedForReading(name), name_);
            } catch (const IoError& error) {
                throw ListError(DescribeIoError(error));
            }
            if (!input->Pending().starts_with(kZipStart)) {
                throw ListError(Quoted(name_) + " is not an Excel workbook (.xlsx)");
            }
        }
        // The input used for the check is gone by now; the workbook is opened again by its name.
        source_ = std::make_unique<TableSource>(OpenWorkbookRows(name, options.sheet),
                                                options.column, name_, layout_);
        return;
    }
    std::unique_ptr<ByteInput> input;
    try {
        input = std::make_unique<ByteInput>(
            standard_input ? StandardInput() : OpenSharedForReading(name), name_);
    } catch (const IoError& error) {
        throw ListError(DescribeIoError(error));
    }
    const std::string_view start = input->Pending();
    const std::string_view binary = BinaryKind(start);
    if (!binary.empty()) {
        // A .txt or .csv name is held to its promise, even if the content is a ZIP file. With
        // another extension or none, a ZIP start is taken for a workbook and other binary content
        // is refused.
        if (known || !start.starts_with(kZipStart)) {
            const std::string what = extension == "csv" ? "a CSV file" : "a text list";
            throw ListError(Quoted(name_) + " is not " + what + ": it is " + std::string(binary));
        }
        // The workbook reader opens its file by name, and standard input has none to give.
        if (standard_input) {
            throw ListError("an Excel workbook cannot be read from standard input: name its file");
        }
        kind_ = ListKind::kXlsx;
        kind_note_ = "read as an Excel workbook (by its content)";
        input.reset();
        source_ = std::make_unique<TableSource>(OpenWorkbookRows(name, options.sheet),
                                                options.column, name_, layout_);
        return;
    }
    // Asking for a column settles an unknown name as CSV, since a plain list has no columns. A
    // .txt file stays plain even with commas in its first line.
    if (extension == "csv" || (!known && (options.column || LooksLikeCsv(start)))) {
        kind_ = ListKind::kCsv;
        if (!known) {
            kind_note_ = "read as CSV (by its content)";
        }
        source_ = std::make_unique<TableSource>(std::make_unique<CsvRows>(std::move(input)),
                                                options.column, name_, layout_);
        return;
    }
    if (!known && !standard_input) {
        kind_note_ = "read as a plain list, one number a line (by its content)";
    }
    source_ = std::make_unique<PlainSource>(std::move(input));
}

// Defined here, where Source is complete, because unique_ptr must be able to delete it.
ListReader::~ListReader() = default;

void ListReader::TellObserver() {
    until_report_ = kEntriesBetweenReports;
    TellProgress(source_->BytesRead());
}

ByteInput* ListReader::PlainBytes() noexcept {
    // Once Next has run, entries may already have been taken from the input, and a block reader
    // would miss them.
    return started_ ? nullptr : source_->PlainBytes();
}

bool ListReader::Next(RawEntry& entry) {
    started_ = true;
    try {
        while (source_->Next(entry)) {
            // Counted before the test for emptiness, so a long run of blank lines still reports
            // every 65536 entries.
            if (observer_ != nullptr && --until_report_ == 0) {
                TellObserver();
            }
            // An overlong entry is passed on even if its text is empty, so that the caller learns
            // of it rather than having it counted as empty.
            if (!entry.text.empty() || entry.too_long) {
                return true;
            }
            ++empty_;
        }
        // Reports the bytes since the last full interval; TellProgress stays silent if there are
        // none.
        if (observer_ != nullptr) {
            TellObserver();
        }
        return false;
    } catch (const IoError& error) {
        throw ListError(DescribeIoError(error));
    }
}

void ListReader::Close() {
    try {
        source_->Close();
    } catch (const IoError& error) {
        throw ListError(DescribeIoError(error));
    }
}

}  // namespace kvor::lists
