// Feeds arbitrary bytes as the batch input through the line reader and the report writer, with
// small and odd block and buffer sizes so that line ends fall on every boundary, and compares
// the report with one made the plain way, byte by byte.
// Lines of thousands of bytes, which go to the report in pieces, come from many repeats.
//   data[0]: read block size (1..382), and which loop takes plain lines (high bit: the portable)
//   data[1]: report buffer size (1..64, or 256..1075, where four plain lines fit at once),
//   data[2]: how often the rest repeats (up to 8, or 150 times that)
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "batch/check_lines.h"
#include "check/citizen_number.h"
#include "platform/io/cr_line_reader.h"
#include "platform/io/text_writer.h"

namespace {

// The line rules and report format spelled out one byte at a time.
std::string PlainReport(std::string_view input, std::int64_t& lines, std::int64_t& failures) {
    std::string report;
    lines = 0;
    failures = 0;
    std::size_t at = 0;
    while (at < input.size() && input[at] != 26) {
        const std::size_t start = at;
        while (at < input.size() && input[at] != 13 && input[at] != 26) {
            ++at;
        }
        const std::string_view text = input.substr(start, at - start);
        if (at < input.size() && input[at] == 13) {
            ++at;
            if (at < input.size() && input[at] == 10) {
                ++at;
            }
        }
        char piece[32];
        std::snprintf(piece, sizeof piece, "%5lld. ", static_cast<long long>(++lines));
        report += piece;
        report += text;
        if (!kvor::CheckCitizenNumber(text)) {
            std::snprintf(piece, sizeof piece, " (?) (%2lld)", static_cast<long long>(++failures));
            report += piece;
        }
        report += "\r\n";
    }
    return report;
}

// The two files live in memory, without a name in any folder, and are opened by their
// /proc/self/fd names as the batch check opens its files by name. They go with the process.
struct MemoryFile {
    explicit MemoryFile(const char* name) : descriptor(::memfd_create(name, 0)) {
        if (descriptor < 0) {
            std::abort();
        }
    }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(descriptor); }
    int descriptor;
};

void Replace(const MemoryFile& file, std::string_view bytes) {
    if (::ftruncate(file.descriptor, 0) != 0 ||
        ::pwrite(file.descriptor, bytes.data(), bytes.size(), 0) !=
            static_cast<ssize_t>(bytes.size())) {
        std::abort();
    }
}

std::string Contents(const MemoryFile& file) {
    struct stat status {};
    if (::fstat(file.descriptor, &status) != 0) {
        std::abort();
    }
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    if (::pread(file.descriptor, bytes.data(), bytes.size(), 0) !=
        static_cast<ssize_t>(bytes.size())) {
        std::abort();
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::size_t block_size = 1 + (data[0] & 0x7F) * 3U;
    const auto loop =
        (data[0] & 0x80) != 0 ? kvor::PlainLinesLoop::kPortable : kvor::PlainLinesLoop::kBest;
    const std::size_t buffer_size =
        (data[1] & 0x40) != 0 ? 256 + (data[1] & 0x3F) * 13U : 1 + (data[1] & 0x3F);
    const std::string_view payload(reinterpret_cast<const char*>(data + 3), size - 3);
    const int repeats = (1 + data[2] % 8) * (data[2] >= 128 ? 150 : 1);
    std::string input;
    for (int i = 0; i < repeats; ++i) {
        input += payload;
    }

    static const MemoryFile input_file("KVOR.txt");
    static const MemoryFile report_file("KVORr.txt");
    Replace(input_file, input);
    std::int64_t line_count = -1;
    std::int64_t invalid_count = -1;
    {
        kvor::CrLineReader reader(input_file.Path(), block_size);
        kvor::TextWriter writer(report_file.Path(), buffer_size);
        kvor::CheckLines(reader, writer, line_count, invalid_count, loop);
        reader.Close();
        writer.Close();
    }
    const std::string report = Contents(report_file);

    std::int64_t lines = 0;
    std::int64_t failures = 0;
    if (report != PlainReport(input, lines, failures) || lines != line_count ||
        failures != invalid_count) {
        __builtin_trap();
    }
    return 0;
}
