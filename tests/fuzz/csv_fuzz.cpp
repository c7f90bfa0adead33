// Feeds arbitrary bytes as a CSV list through the separator's detection, the record reader and
// the column's choice, and as a plain list through its line reader: nothing may crash, read out
// of bounds or grow past its bounds; the records' lines must follow the file's, and the plain
// lines must be the file's own, cut where they are long, refused where they are too long. The
// input comes in blocks of a few bytes and the limit on a line is small, so that inputs of a
// few kilobytes reach the blocks' refill, the cut of an entry and the refusal of a line.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "lists/byte_input.h"
#include "lists/column_choice.h"
#include "lists/csv_reader.h"
#include "lists/list_error.h"
#include "lists/plain_list_reader.h"

namespace {

constexpr std::size_t kBlock = 16;
constexpr std::size_t kLineLimit = 300;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The bytes in a file of their own, read kBlock bytes at a time.
kvor::lists::ByteInput Input(std::string_view bytes, const char* name) {
    const int descriptor = ::memfd_create(name, 0);
    Check(descriptor >= 0);
    Check(bytes.empty() ||
          ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
    ::lseek(descriptor, 0, SEEK_SET);
    return kvor::lists::ByteInput(kvor::FileHandle(descriptor), name, kBlock);
}

void FuzzCsv(std::string_view bytes) {
    kvor::lists::ByteInput input = Input(bytes, "fuzz.csv");
    const char separator = kvor::lists::DetectSeparator(input.Pending());
    Check(separator == ';' || separator == ',' || separator == '\t');
    kvor::lists::CsvReader reader(input, separator, kLineLimit);
    kvor::lists::CsvRecord record;
    std::vector<kvor::lists::CsvRecord> rows;
    std::uint64_t last_line = 0;
    // Every record starts on a later line than the one before, and no line is past the
    // number of line ends in the input plus one.
    std::size_t ends = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ends += bytes[i] == '\n' ||
                (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'));
    }
    try {
        while (reader.Next(record)) {
            Check(record.line > last_line && record.line <= ends + 1 && !record.fields.empty() &&
                  record.fields.size() <= kvor::lists::CsvReader::kMaxFields &&
                  record.fields.size() == record.too_long.size());
            for (const std::string& field : record.fields) {
                Check(field.size() <= kvor::lists::kMaxEntryBytes);
            }
            last_line = record.line;
            if (rows.size() < 50) {
                rows.push_back(record);
            }
        }
    } catch (const kvor::lists::ListError&) {
        Check(bytes.size() > kLineLimit);  // a record over the limit, which needs the bytes
    }
    try {
        kvor::lists::ChooseColumn(rows, std::nullopt, "fuzz.csv");
    } catch (const kvor::lists::ListError&) {
        // a table without a column of numbers
    }
}

// The plain reader against the file's lines, split here byte by byte.
void FuzzPlain(std::string_view bytes) {
    kvor::lists::ByteInput input = Input(bytes, "fuzz.txt");
    kvor::lists::PlainListReader reader(input, kLineLimit);
    std::string_view rest = bytes;
    if (rest.starts_with("\xEF\xBB\xBF")) {
        rest.remove_prefix(3);
    }
    kvor::lists::RawEntry entry;
    for (std::uint64_t line = 1; !rest.empty(); ++line) {
        const std::size_t end = std::min(rest.find_first_of("\r\n"), rest.size());
        const std::string_view expected = rest.substr(0, end);
        if (expected.size() > kLineLimit) {
            try {
                reader.Next(entry);
            } catch (const kvor::lists::ListError&) {
                return;
            }
            std::abort();  // a line over the limit is refused
        }
        Check(reader.Next(entry) && entry.line == line &&
              entry.text == expected.substr(0, kvor::lists::kMaxEntryBytes) &&
              entry.too_long == (expected.size() > kvor::lists::kMaxEntryBytes));
        rest.remove_prefix(end);
        if (rest.starts_with("\r\n")) {
            rest.remove_prefix(2);
        } else if (!rest.empty()) {
            rest.remove_prefix(1);
        }
    }
    Check(!reader.Next(entry));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    FuzzCsv(bytes);
    FuzzPlain(bytes);
    return 0;
}
