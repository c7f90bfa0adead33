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

if(TARGET kvor-check)
    install(TARGETS kvor-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND kvor_installed_programs kvor-check)
endif()

if(TARGET kvor-list)
    install(TARGETS kvor-list RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND kvor_installed_programs kvor-list)
endif()

# Each window program's launcher starts it, so it goes in only together with the program.
if(TARGET kvor)
    install(TARGETS kvor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/kvor.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    list(APPEND kvor_installed_programs kvor)
elseif(KVOR_WITH_UI)
    message(STATUS "Packaging: no kvor target, so the package holds no KVOR window")
endif()
if(TARGET kvor-lists)
    install(TARGETS kvor-lists RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/kvor-lists.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    list(APPEND kvor_installed_programs kvor-lists)
elseif(KVOR_WITH_UI)
    message(STATUS "Packaging: no kvor-lists target, so the package holds no KVOR liste window")
endif()

# The launchers' icon, "kvor" in the desktop's icon theme: each drawn size and the drawing.
if(TARGET kvor OR TARGET kvor-lists)
    set(kvor_icon_dir ${PROJECT_SOURCE_DIR}/resources/icon)
    set(kvor_hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    foreach(size 16 24 32 48 64 128 256)
        install(FILES ${kvor_icon_dir}/kvor-${size}.png
                DESTINATION ${kvor_hicolor}/${size}x${size}/apps RENAME kvor.png)
    endforeach()
    install(FILES ${kvor_icon_dir}/kvor.svg DESTINATION ${kvor_hicolor}/scalable/apps)
endif()

# A manual page for each installed program, and the copyright and changelog that a Debian package
# carries, compressed as Debian wants them (gzip -9n: no name or time stamp inside).
if(UNIX)
    find_program(KVOR_GZIP gzip REQUIRED)
    set(kvor_gzipped)
    function(kvor_gzip source gzipped)
        add_custom_command(OUTPUT ${gzipped}
            COMMAND ${KVOR_GZIP} -9nc ${source} > ${gzipped}
            DEPENDS ${source} VERBATIM)
        set(kvor_gzipped ${kvor_gzipped} ${gzipped} PARENT_SCOPE)
    endfunction()
    set(kvor_packaging_dir ${PROJECT_BINARY_DIR}/packaging)
    foreach(program IN LISTS kvor_installed_programs)
        kvor_gzip(${PROJECT_SOURCE_DIR}/packaging/man/${program}.1
                  ${kvor_packaging_dir}/${program}.1.gz)
        install(FILES ${kvor_packaging_dir}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endforeach()
    kvor_gzip(${PROJECT_SOURCE_DIR}/packaging/changelog ${kvor_packaging_dir}/changelog.gz)
    add_custom_target(kvor_packaging_files ALL DEPENDS ${kvor_gzipped})
    set(kvor_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/kvor)
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${kvor_doc_dir})
    install(FILES ${kvor_packaging_dir}/changelog.gz DESTINATION ${kvor_doc_dir})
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
current folder, or in any file or standard input, and writes the numbered
report KVORr.txt or the one named. The command kvor-check says for each number
why it fails, or its date of birth, region, serial and sex, as text or JSON.
The command kvor-list works on whole lists from plain, CSV and Excel files:
each entry checked, duplicates, two typings compared, union, intersection and
difference of two lists, and statistics.")
if(TARGET kvor)
    string(APPEND CPACK_PACKAGE_DESCRIPTION
           "\nThe desktop program kvor checks one number at a time; it is in the\n"
           "application menu under Utilities as KVOR.")
endif()
if(TARGET kvor-lists)
    string(APPEND CPACK_PACKAGE_DESCRIPTION
           "\nThe desktop program kvor-lists does the work of kvor-list in a window;\n"
           "it is in the application menu under Utilities as KVOR liste.")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from the libraries the binaries link (dpkg-shlibdeps), not a list kept here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET kvor OR TARGET kvor-lists)
    # Window fonts such as "Times New Roman" are matched by fontconfig to these metric-compatible
    # fonts, so the texts fit their fixed fields. No binary links them: shlibdeps can't see it.
    set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
endif()

include(CPack)
