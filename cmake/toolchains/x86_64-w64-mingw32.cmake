# 64-bit Windows (x86-64) with Debian's mingw-w64 cross compiler.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KVOR_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# The unaligned vector moves that 64-bit Windows needs for 256-bit values are the check
# library's own compile options (check/CMakeLists.txt), so that any build of it keeps them.
