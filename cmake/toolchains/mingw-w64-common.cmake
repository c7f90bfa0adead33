# Shared part of the Windows cross toolchains; the including file sets KVOR_MINGW_TRIPLET.
# Debian's "-posix" compilers have std::thread and std::mutex (the "-win32" ones do not), and
# everything is linked statically, so the programs need no DLL of the compiler's run-time.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${KVOR_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KVOR_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KVOR_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${KVOR_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${KVOR_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

# Libraries and headers come only from the cross sysroot and from the libraries that
# scripts/build-windows-deps cross-builds from Debian's sources, never from the build machine.
get_filename_component(KVOR_WINDOWS_DEPS_DIR
    ${CMAKE_CURRENT_LIST_DIR}/../../build/windows-deps-${CMAKE_SYSTEM_PROCESSOR} ABSOLUTE)
set(CMAKE_FIND_ROOT_PATH /usr/${KVOR_MINGW_TRIPLET} ${KVOR_WINDOWS_DEPS_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
