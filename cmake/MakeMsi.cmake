# Makes the MSI package of a configured Windows Release build with wixl, from
# packaging/windows/kvor.wxs, and prints its path:
#   cmake -DBUILD_DIR=build/windows-x86_64 [-DVERSION=X.Y.Z] -P cmake/MakeMsi.cmake
# The package is BUILD_DIR/kvor-<version>-<win64|win32>.msi. VERSION (the project's when not
# given) names a package of another version from the same programs, for the upgrade test.
# The files are those of the install rules, stripped as in the zip, and signed with the package
# when a certificate is given (packaging/windows/sign-files.sh).
cmake_minimum_required(VERSION 3.25)

if(NOT BUILD_DIR)
    message(FATAL_ERROR "MakeMsi: give -DBUILD_DIR=<a Windows build folder>")
endif()
get_filename_component(BUILD_DIR ${BUILD_DIR} ABSOLUTE)
set(config ${BUILD_DIR}/packaging/msi-config.cmake)
if(NOT EXISTS ${config})
    message(FATAL_ERROR "MakeMsi: no ${config}; is ${BUILD_DIR} a Windows build of this tree?")
endif()
include(${config})
if(NOT VERSION)
    set(VERSION ${KVOR_MSI_VERSION})
endif()
if(NOT VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "MakeMsi: the version must be three numbers, not '${VERSION}'")
endif()

find_program(WIXL wixl)
if(NOT WIXL)
    message(FATAL_ERROR "MakeMsi: wixl is missing (Debian package wixl)")
endif()

# wixl takes its source files by relative paths only: everything goes into one folder.
set(work ${BUILD_DIR}/packaging/msi)
file(REMOVE_RECURSE ${work})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${work}/stage --strip
                OUTPUT_QUIET RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "MakeMsi: cmake --install ${BUILD_DIR} failed")
endif()
file(GLOB programs ${work}/stage/*.exe)
execute_process(COMMAND bash ${KVOR_SIGN_SCRIPT} KVOR ${KVOR_URL} ${programs}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "MakeMsi: signing the programs failed")
endif()
file(COPY_FILE ${KVOR_ICON_FILE} ${work}/kvor.ico)

# One product code for each version of each architecture, the same on every build.
string(UUID product_code NAMESPACE ${KVOR_MSI_UPGRADE_CODE} NAME "KVOR ${VERSION}" TYPE SHA1
       UPPER)
set(msi ${BUILD_DIR}/kvor-${VERSION}-${KVOR_MSI_NAME_ARCH}.msi)
file(REMOVE ${msi})
execute_process(
    COMMAND ${WIXL} --arch ${KVOR_MSI_ARCH} --output ${msi}
            -D Version=${VERSION} -D ProductCode=${product_code}
            -D UpgradeCode=${KVOR_MSI_UPGRADE_CODE} -D Arch=${KVOR_MSI_ARCH}
            -D StageDir=stage -D IconFile=kvor.ico -D WindowProgram=${KVOR_MSI_WINDOW_PROGRAM}
            -D ListProgram=${KVOR_MSI_LIST_PROGRAM}
            -D ListsWindowProgram=${KVOR_MSI_LISTS_WINDOW_PROGRAM}
            -D Url=${KVOR_URL} ${KVOR_MSI_SOURCE}
    WORKING_DIRECTORY ${work} RESULT_VARIABLE failed ERROR_VARIABLE wixl_errors)
if(failed OR NOT EXISTS ${msi})
    message(FATAL_ERROR "MakeMsi: wixl failed: ${wixl_errors}")
endif()
execute_process(COMMAND bash ${KVOR_SIGN_SCRIPT} "KVOR installer" ${KVOR_URL} ${msi}
                RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "MakeMsi: signing ${msi} failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E echo ${msi})
