# 64-bit Windows (x86-64) with Debian's mingw-w64 cross compiler.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KVOR_MINGW_TRIPLET x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)

# The batch check uses 256-bit registers where the processor has them. Windows keeps the stack
# aligned to 16 bytes only, and GCC does not realign it for 32-byte spills, which it would then
# move with aligned instructions: the assembler makes every such move an unaligned one.
set(CMAKE_CXX_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
set(CMAKE_C_FLAGS_INIT "-Wa,-muse-unaligned-vector-move")
