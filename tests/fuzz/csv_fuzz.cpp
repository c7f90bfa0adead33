// Feeds arbitrary bytes as a CSV list through the separator's detection, the record reader and
// the column's choice: nothing may crash, read out of bounds or grow past its bounds, and the
// records' lines must follow the file's.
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

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int descriptor = ::memfd_create("csv", 0);
    if (descriptor < 0) {
        std::abort();
    }
    if (size > 0 && ::write(descriptor, data, size) != static_cast<ssize_t>(size)) {
        std::abort();
    }
    ::lseek(descriptor, 0, SEEK_SET);
    kvor::lists::ByteInput input(kvor::FileHandle(descriptor), "fuzz.csv");
    const char separator = kvor::lists::DetectSeparator(input.Pending());
    if (separator != ';' && separator != ',' && separator != '\t') {
        std::abort();
    }
    kvor::lists::CsvReader reader(input, separator);
    kvor::lists::CsvRecord record;
    std::vector<kvor::lists::CsvRecord> rows;
    std::uint64_t last_line = 0;
    // Every record starts on a later line than the one before, and no line is past the
    // number of line ends in the input plus one.
    std::size_t ends = 0;
    for (std::size_t i = 0; i < size; ++i) {
        ends += data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n'));
    }
    while (reader.Next(record)) {
        if (record.line <= last_line || record.line > ends + 1 || record.fields.empty() ||
            record.fields.size() > kvor::lists::CsvReader::kMaxFields ||
            record.fields.size() != record.too_long.size()) {
            std::abort();
        }
        for (const std::string& field : record.fields) {
            if (field.size() > kvor::lists::kMaxEntryBytes) {
                std::abort();
            }
        }
        last_line = record.line;
        if (rows.size() < 50) {
            rows.push_back(record);
        }
    }
    try {
        kvor::lists::ChooseColumn(rows, std::nullopt, "fuzz.csv");
    } catch (const kvor::lists::ListError&) {
        // a table without a column of numbers
    }
    return 0;
}
