// The I/O floor of a batch run: reads a file to its end and writes as many bytes as a report
// has to another, both in 256 KiB blocks, and does nothing else.
// Usage: kvor-io-floor INPUT OUTPUT BYTES
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr std::size_t kBlock = 256 * 1024;

bool WriteAll(int file, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t count = ::write(file, bytes, size);
        if (count <= 0) {
            return false;
        }
        bytes += count;
        size -= static_cast<std::size_t>(count);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: kvor-io-floor INPUT OUTPUT BYTES\n");
        return 2;
    }
    const int input = ::open(argv[1], O_RDONLY);
    const int output = ::open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (input < 0 || output < 0) {
        std::perror("kvor-io-floor");
        return 1;
    }
    unsigned long long left = std::strtoull(argv[3], nullptr, 10);
    const auto block = std::make_unique<char[]>(kBlock);
    for (ssize_t count = 0; (count = ::read(input, block.get(), kBlock)) > 0;) {
    }
    while (left > 0) {
        const std::size_t size = left < kBlock ? static_cast<std::size_t>(left) : kBlock;
        if (!WriteAll(output, block.get(), size)) {
            std::perror("kvor-io-floor");
            return 1;
        }
        left -= size;
    }
    return ::close(output) == 0 && ::close(input) == 0 ? 0 : 1;
}
