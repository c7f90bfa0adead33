// Preloaded into kvor-batch by write_returns_zero_test.sh: every write() to a file the program
// opened itself (descriptor 3 and up) returns 0, as a device or a full network file system may,
// without an error. Standard output and standard error are left alone.
#include <dlfcn.h>
#include <unistd.h>

extern "C" ssize_t write(int descriptor, const void* bytes, size_t size) {
    if (descriptor >= 3) {
        return 0;
    }
    using Write = ssize_t (*)(int, const void*, size_t);
    static const auto real_write = reinterpret_cast<Write>(::dlsym(RTLD_NEXT, "write"));
    return real_write(descriptor, bytes, size);
}
