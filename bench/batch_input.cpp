// Writes a batch input for the benchmark: `count` citizen numbers, one per CR LF line, about one
// in ten failing (a wrong check digit); with "lf", each ended by a line feed alone, which makes
// the whole file one line. Usage: kvor-batch-input COUNT FILE [lf]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "check/internal/checksum.h"

namespace {

// xorshift64: fast enough that writing the file, not numbering it, takes the time.
struct Random {
    std::uint64_t state = 0x9E3779B97F4A7C15ULL;
    std::uint32_t operator()(std::uint32_t bound) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>((state >> 32) % bound);
    }
};

void PutDigits(char* out, std::uint32_t value, int digits) {
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool lf_ends = argc == 4 && std::string_view(argv[3]) == "lf";
    if (argc != 3 && !lf_ends) {
        std::fprintf(stderr, "usage: kvor-batch-input COUNT FILE [lf]\n");
        return 2;
    }
    const long long count = std::atoll(argv[1]);
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr) {
        std::perror(argv[2]);
        return 1;
    }
    const std::size_t line_size = lf_ends ? 14 : 15;
    constexpr std::size_t kLinesPerChunk = 1 << 14;
    auto chunk = std::make_unique<char[]>(line_size * kLinesPerChunk);
    Random random;
    for (long long done = 0; done < count;) {
        std::size_t lines = 0;
        for (; lines < kLinesPerChunk && done < count; ++lines, ++done) {
            char* n = chunk.get() + lines * line_size;
            PutDigits(n, 1 + random(28), 2);
            PutDigits(n + 2, 1 + random(12), 2);
            const std::uint32_t year = random(321);  // 880..999 and 000..200: 1880..2200
            PutDigits(n + 4, year < 120 ? 880 + year : year - 120, 3);
            PutDigits(n + 7, random(100), 2);
            if (n[7] == '6') {
                n[7] = '7';
            }
            PutDigits(n + 9, random(1000), 3);
            unsigned check =
                kvor::internal::CheckValueOf(kvor::internal::WeightedSum(std::string_view(n, 12)));
            if (random(10) == 0) {
                check = (check + 1) % 10;
            }
            n[12] = static_cast<char>('0' + check);
            n[13] = lf_ends ? '\n' : '\r';
            n[line_size - 1] = '\n';
        }
        if (std::fwrite(chunk.get(), line_size, lines, file) != lines) {
            std::perror(argv[2]);
            return 1;
        }
    }
    if (std::fclose(file) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
