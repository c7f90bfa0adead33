# Windows: version information and manifest in each program, install rules, and the zip and
# NSIS installer (CPack) of one architecture. Included by Packaging.cmake in a Windows cross
# build, after every program target is defined.
set(kvor_windows_dir ${PROJECT_SOURCE_DIR}/packaging/windows)
set(kvor_windows_out ${PROJECT_BINARY_DIR}/packaging)
set(KVOR_PUBLISHER "KVOR developers")
set(KVOR_ICON_FILE ${PROJECT_SOURCE_DIR}/resources/icon/kvor.ico)

if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(KVOR_WINDOWS_ARCH win64)
    set(KVOR_WINDOWS_ARCH_TEXT "64-bit Windows (x64)")
    set(KVOR_WINDOWS_INSTALL_DIR "C:\\Program Files\\KVOR")
    set(KVOR_WINDOWS_INSTALL_DIR_NOTE "")
    set(kvor_nsis_target amd64-unicode)
    set(kvor_nsis_program_files "$PROGRAMFILES64")
    set(kvor_nsis_registry_view 64)
else()
    set(KVOR_WINDOWS_ARCH win32)
    set(KVOR_WINDOWS_ARCH_TEXT "32-bit Windows (x86); it runs on 64-bit Windows as well")
    set(KVOR_WINDOWS_INSTALL_DIR "C:\\Program Files (x86)\\KVOR")
    set(KVOR_WINDOWS_INSTALL_DIR_NOTE " (C:\\Program Files\\KVOR on 32-bit Windows)")
    set(kvor_nsis_target x86-unicode)
    set(kvor_nsis_program_files "$PROGRAMFILES32")
    set(kvor_nsis_registry_view 32)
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
if(TARGET kvor)
    kvor_add_version_resource(kvor "KVOR citizen number check" WINDOWS)
    install(TARGETS kvor RUNTIME DESTINATION .)
    list(APPEND kvor_installed_programs kvor.exe)
endif()
list(JOIN kvor_installed_programs "\n" kvor_program_lines)
file(WRITE ${kvor_windows_out}/installed-programs.txt "${kvor_program_lines}\n")

# README.txt, with Windows line ends. The "#if kvor.exe" part describes the window program
# and goes in only with it.
file(READ ${kvor_windows_dir}/README.txt.in kvor_readme)
if(TARGET kvor)
    string(REGEX REPLACE "#(if kvor\\.exe|endif)\n" "" kvor_readme "${kvor_readme}")
    set(KVOR_README_START_MENU " and adds \"KVOR\" to the Start menu")
else()
    string(REGEX REPLACE "#if kvor\\.exe\n.*#endif\n" "" kvor_readme "${kvor_readme}")
    set(KVOR_README_START_MENU "")
endif()
file(CONFIGURE OUTPUT ${kvor_windows_out}/README.txt CONTENT "${kvor_readme}" @ONLY
     NEWLINE_STYLE CRLF)
install(FILES ${kvor_windows_out}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME kvor)
set(CPACK_PACKAGE_VENDOR ${KVOR_PUBLISHER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "checker for 13-digit Yugoslav citizen numbers")
set(CPACK_SYSTEM_NAME ${KVOR_WINDOWS_ARCH})
set(CPACK_PACKAGE_FILE_NAME kvor-${PROJECT_VERSION}-${KVOR_WINDOWS_ARCH})
set(CPACK_PACKAGE_INSTALL_DIRECTORY KVOR)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY KVOR)
set(CPACK_STRIP_FILES ON)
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
set(CPACK_KVOR_VERSION_QUAD ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
# The Start-menu shortcut starts the window program, so it comes only with kvor.exe.
if(TARGET kvor)
    set(CPACK_KVOR_NSIS_SHORTCUT 1)
else()
    set(CPACK_KVOR_NSIS_SHORTCUT 0)
endif()

include(CPack)
