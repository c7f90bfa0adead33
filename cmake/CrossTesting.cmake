# Tests of a cross build. Debian ships GoogleTest as sources for other systems, so it is built
# here with the cross compiler (it names its targets GTest::gtest and GTest::gtest_main).
# 64-bit Windows programs run under Wine, in a Wine prefix of this build tree; 32-bit ones under
# the 32-bit Wine of an emulated i386 chroot, inside tests/windows/i686/run.sh only; other
# targets are built and linked, and their tests are not run.
set(KVOR_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KVOR_GOOGLETEST_SOURCE_DIR} ${PROJECT_BINARY_DIR}/googletest
                 EXCLUDE_FROM_ALL SYSTEM)

if(WIN32 AND CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64" AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    find_program(KVOR_WINE64 wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
    if(KVOR_WINE64)
        set(KVOR_WINE_PREFIX ${PROJECT_BINARY_DIR}/wineprefix)
        configure_file(${PROJECT_SOURCE_DIR}/tests/windows/wine-run.sh.in
                       ${PROJECT_BINARY_DIR}/wine-run.sh @ONLY)
        set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run.sh)
    endif()
endif()

if(WIN32 AND CMAKE_SYSTEM_PROCESSOR STREQUAL "i686" AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/windows/i686/wine.sh)
    set(KVOR_TEST_TIME_FACTOR 3)  # QEMU runs each program a few times slower
endif()
