# Windows: version information, icon and manifest in each program, install rules, the zip and
# NSIS installer (CPack), signing when a certificate is given, and what cmake/MakeMsi.cmake
# needs for the MSI package of one architecture. Included by Packaging.cmake in a Windows
# cross build, after every program target is defined.
set(kvor_windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
set(kvor_windows_out ${PROJECT_BINARY_DIR}/packaging)
set(KVOR_PUBLISHER "KVOR developers")
set(KVOR_ICON_FILE ${PROJECT_SOURCE_DIR}/resources/icon/kvor.ico)
set(KVOR_URL "https://example.org/kvor")
# Signs the programs, installers and MSI packages when a certificate is given.
set(kvor_sign_script ${kvor_windows_dir}/sign-files.sh)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(KVOR_WINDOWS_ARCH win64)
    set(KVOR_WINDOWS_ARCH_TEXT "64-bit Windows (x64)")
    set(KVOR_WINDOWS_INSTALL_DIR "C:\\Program Files\\KVOR")
    set(KVOR_WINDOWS_INSTALL_DIR_NOTE "")
    set(kvor_nsis_target amd64-unicode)
    set(kvor_nsis_program_files "$PROGRAMFILES64")
    set(kvor_nsis_registry_view 64)
    set(kvor_msi_arch x64)
    set(kvor_msi_upgrade_code 6C0F4E5B-3A0B-4F7E-9C61-2E4D8B7A1F30)
else()
    set(KVOR_WINDOWS_ARCH win32)
    set(KVOR_WINDOWS_ARCH_TEXT "32-bit Windows (x86); it runs on 64-bit Windows as well")
    set(KVOR_WINDOWS_INSTALL_DIR "C:\\Program Files (x86)\\KVOR")
    set(KVOR_WINDOWS_INSTALL_DIR_NOTE " (C:\\Program Files\\KVOR on 32-bit Windows)")
    set(kvor_nsis_target x86-unicode)
    set(kvor_nsis_program_files "$PROGRAMFILES32")
    set(kvor_nsis_registry_view 32)
    set(kvor_msi_arch x86)
    set(kvor_msi_upgrade_code 9D4B2A71-5E3C-4B8F-A0D6-7F1C3E9B2A54)
endif()

# Compiles a version resource with the program's icon and manifest into TARGET.
#   kvor_add_version_resource(TARGET DESCRIPTION [WINDOWS])
# Every manifest declares the same DPI awareness. WINDOWS marks a program with windows: its
# manifest also asks for the themed controls, which mean nothing to a console program.
function(kvor_add_version_resource target description)
    cmake_parse_arguments(PARSE_ARGV 2 arg "WINDOWS" "" "")
    set(KVOR_RC_TARGET ${target})
    set(KVOR_RC_FILE_NAME ${target}.exe)
    set(KVOR_RC_DESCRIPTION ${description})
    set(KVOR_RC_MANIFEST ${kvor_windows_out}/${target}.manifest)
    set(KVOR_MANIFEST_WINDOW_PART "")
    if(arg_WINDOWS)
        file(READ ${kvor_windows_dir}/window-program.manifest.part KVOR_MANIFEST_WINDOW_PART)
    endif()
    configure_file(${kvor_windows_dir}/app.manifest.in ${KVOR_RC_MANIFEST} @ONLY)
    configure_file(${kvor_windows_dir}/version.rc.in ${kvor_windows_out}/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${kvor_windows_out}/${target}.rc)
    # windres reads the manifest and the icon through the .rc; CMake does not see them.
    set_source_files_properties(${kvor_windows_out}/${target}.rc
        TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS "${KVOR_RC_MANIFEST};${KVOR_ICON_FILE}")
endfunction()

# Everything goes straight into the install folder: Program Files\KVOR, or the zip's folder.
# The list of installed programs tells the package test what to expect.
set(kvor_installed_programs)
if(TARGET kvor-batch)
    kvor_add_version_resource(kvor-batch "KVOR batch check of KVOR.txt")
    install(TARGETS kvor-batch RUNTIME DESTINATION .)
    list(APPEND kvor_installed_programs kvor-batch.exe)
endif()
if(TARGET kvor-check)
    kvor_add_version_resource(kvor-check "KVOR check of numbers, with the reasons")
    install(TARGETS kvor-check RUNTIME DESTINATION .)
    list(APPEND kvor_installed_programs kvor-check.exe)
endif()
if(TARGET kvor-list)
    kvor_add_version_resource(kvor-list "KVOR lists: duplicates, comparisons, statistics")
    install(TARGETS kvor-list RUNTIME DESTINATION .)
    list(APPEND kvor_installed_programs kvor-list.exe)
endif()
if(TARGET kvor)
    kvor_add_version_resource(kvor "KVOR citizen number check" WINDOWS)
    install(TARGETS kvor RUNTIME DESTINATION .)
    list(APPEND kvor_installed_programs kvor.exe)
endif()
if(TARGET kvor-lists)
    kvor_add_version_resource(kvor-lists "KVOR liste: lists checked, compared and counted in a window"
                              WINDOWS)
    install(TARGETS kvor-lists RUNTIME DESTINATION .)
    list(APPEND kvor_installed_programs kvor-lists.exe)
endif()
list(JOIN kvor_installed_programs "\n" kvor_program_lines)
file(WRITE ${kvor_windows_out}/installed-programs.txt "${kvor_program_lines}\n")

# README.txt, with Windows line ends. An "#if PROGRAM.exe" part describes that program and goes
# in only with it (the parts do not nest).
file(READ ${kvor_windows_dir}/README.txt.in kvor_readme)
foreach(program kvor kvor-list kvor-lists)
    string(REPLACE "." "\\." program_pattern "${program}.exe")
    if(TARGET ${program})
        string(REGEX REPLACE "#if ${program_pattern}\n([^#]*)#endif\n" "\\1" kvor_readme
               "${kvor_readme}")
    else()
        string(REGEX REPLACE "#if ${program_pattern}\n[^#]*#endif\n" "" kvor_readme
               "${kvor_readme}")
    endif()
endforeach()
# The Start-menu shortcuts, one for each window program.
set(kvor_start_menu_names)
if(TARGET kvor)
    list(APPEND kvor_start_menu_names "\"KVOR\"")
endif()
if(TARGET kvor-lists)
    list(APPEND kvor_start_menu_names "\"KVOR liste\"")
endif()
if(kvor_start_menu_names)
    list(JOIN kvor_start_menu_names " and " kvor_start_menu_names)
    set(KVOR_README_START_MENU " and adds ${kvor_start_menu_names} to the Start menu")
else()
    set(KVOR_README_START_MENU "")
endif()
file(CONFIGURE OUTPUT ${kvor_windows_out}/README.txt CONTENT "${kvor_readme}" @ONLY
     NEWLINE_STYLE CRLF)
install(FILES ${kvor_windows_out}/README.txt DESTINATION .)

# What cmake/MakeMsi.cmake needs to make the MSI package (scripts/package runs it after cpack).
# The upgrade codes never change: each architecture's packages are one product line, whose
# higher version replaces a lower one.
if(TARGET kvor)
    set(kvor_msi_window_program yes)
else()
    set(kvor_msi_window_program no)
endif()
if(TARGET kvor-list)
    set(kvor_msi_list_program yes)
else()
    set(kvor_msi_list_program no)
endif()
if(TARGET kvor-lists)
    set(kvor_msi_lists_window_program yes)
else()
    set(kvor_msi_lists_window_program no)
endif()
file(CONFIGURE OUTPUT ${kvor_windows_out}/msi-config.cmake CONTENT [[
set(KVOR_MSI_VERSION "@PROJECT_VERSION@")
set(KVOR_MSI_ARCH "@kvor_msi_arch@")
set(KVOR_MSI_NAME_ARCH "@KVOR_WINDOWS_ARCH@")
set(KVOR_MSI_UPGRADE_CODE "@kvor_msi_upgrade_code@")
set(KVOR_MSI_WINDOW_PROGRAM "@kvor_msi_window_program@")
set(KVOR_MSI_LIST_PROGRAM "@kvor_msi_list_program@")
set(KVOR_MSI_LISTS_WINDOW_PROGRAM "@kvor_msi_lists_window_program@")
set(KVOR_MSI_SOURCE "@kvor_windows_dir@/kvor.wxs")
set(KVOR_ICON_FILE "@KVOR_ICON_FILE@")
set(KVOR_URL "@KVOR_URL@")
set(KVOR_SIGN_SCRIPT "@kvor_sign_script@")
]] @ONLY)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME kvor)
set(CPACK_PACKAGE_VENDOR ${KVOR_PUBLISHER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "checker for 13-digit Yugoslav citizen numbers")
set(CPACK_SYSTEM_NAME ${KVOR_WINDOWS_ARCH})
set(CPACK_PACKAGE_FILE_NAME kvor-${PROJECT_VERSION}-${KVOR_WINDOWS_ARCH})
set(CPACK_PACKAGE_INSTALL_DIRECTORY KVOR)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY KVOR)
set(CPACK_STRIP_FILES ON)
# The programs are signed after stripping, before they are packed; the installer and its
# uninstaller by makensis (NSIS.template.in).
configure_file(${kvor_windows_dir}/SignStaged.cmake.in ${kvor_windows_out}/SignStaged.cmake @ONLY)
set(CPACK_PRE_BUILD_SCRIPTS ${kvor_windows_out}/SignStaged.cmake)
set(CPACK_KVOR_SIGN_SCRIPT ${kvor_sign_script})
set(CPACK_KVOR_URL ${KVOR_URL})
# The installer is named kvor-<version>-<arch>-setup.exe, next to the zip of the same name.
configure_file(${kvor_windows_dir}/CPackOptions.cmake.in ${kvor_windows_out}/CPackOptions.cmake
               @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${kvor_windows_out}/CPackOptions.cmake)

# The NSIS project comes from packaging/windows/NSIS.template.in, which CPack finds on its
# module path; the CPACK_KVOR_* values are filled into it.
set(CPACK_MODULE_PATH ${kvor_windows_dir})
set(CPACK_NSIS_PACKAGE_NAME KVOR)
set(CPACK_NSIS_DISPLAY_NAME KVOR)
set(CPACK_NSIS_INSTALL_ROOT ${kvor_nsis_program_files})
set(CPACK_NSIS_COMPRESSOR "/SOLID lzma")
set(CPACK_KVOR_NSIS_TARGET ${kvor_nsis_target})
set(CPACK_KVOR_NSIS_REGISTRY_VIEW ${kvor_nsis_registry_view})
set(CPACK_KVOR_MSI_UPGRADE_CODE ${kvor_msi_upgrade_code})  # the installer looks for the MSI's
set(CPACK_KVOR_ICON ${KVOR_ICON_FILE})
set(CPACK_KVOR_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
# A Start-menu shortcut starts a window program, so it comes only with its program: "KVOR"
# with kvor.exe, "KVOR liste" with kvor-lists.exe. The programs list shows the icon of
# kvor.exe, or of kvor-batch.exe without it.
if(TARGET kvor)
    set(CPACK_KVOR_NSIS_SHORTCUT 1)
    set(CPACK_KVOR_DISPLAY_ICON kvor.exe)
else()
    set(CPACK_KVOR_NSIS_SHORTCUT 0)
    set(CPACK_KVOR_DISPLAY_ICON kvor-batch.exe)
endif()
if(TARGET kvor-lists)
    set(CPACK_KVOR_NSIS_LISTS_SHORTCUT 1)
else()
    set(CPACK_KVOR_NSIS_LISTS_SHORTCUT 0)
endif()

include(CPack)
