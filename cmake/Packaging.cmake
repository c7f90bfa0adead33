# Install rules and the Debian package (CPack).
# Included at the end of the top-level CMakeLists.txt, so that every program target is
# already defined: install(TARGETS) must come in or after the directory that makes it.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
    include(${CMAKE_CURRENT_LIST_DIR}/WindowsPackaging.cmake)
    return()
endif()

include(GNUInstallDirs)

# The programs this configuration installs; tests/package/run-package-test.sh reads the
# list to know what the package must hold.
set(kvor_installed_programs)

if(TARGET kvor-batch)
    install(TARGETS kvor-batch RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND kvor_installed_programs kvor-batch)
endif()

# The launcher starts kvor, so it goes in only together with the program.
if(TARGET kvor)
    install(TARGETS kvor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/kvor.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    list(APPEND kvor_installed_programs kvor)
elseif(KVOR_WITH_UI)
    message(STATUS "Packaging: no kvor target, so the package holds no window program")
endif()

list(JOIN kvor_installed_programs "\n" kvor_program_lines)
file(WRITE ${PROJECT_BINARY_DIR}/packaging/installed-programs.txt "${kvor_program_lines}\n")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvor)
set(CPACK_PACKAGE_VENDOR "KVOR developers")
set(CPACK_PACKAGE_CONTACT "KVOR developers <kvor@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "checker for 13-digit Yugoslav citizen numbers")
set(CPACK_PACKAGE_DESCRIPTION
    "KVOR decides whether a Unique Master Citizen Number of the former Yugoslav
federation (DDMMYYYRRBBBK) is well formed: its check digit, the date of birth,
the range of the year and the first region digit.
The command kvor-batch checks the numbers in KVOR.txt, one a line, in the
current folder and writes the numbered report KVORr.txt.")
if(TARGET kvor)
    string(APPEND CPACK_PACKAGE_DESCRIPTION
           "\nThe desktop program kvor checks one number at a time; it is in the\n"
           "application menu under Utilities as KVOR.")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the libraries the binaries link (dpkg-shlibdeps), not a list kept here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET kvor)
    # Window fonts such as "Times New Roman" are matched by fontconfig to these metric-compatible
    # fonts, so the texts fit their fixed fields. No binary links them: shlibdeps can't see it.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
endif()

include(CPack)
