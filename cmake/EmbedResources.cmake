# Builds files into a program as C++ byte arrays, found at run time by name through
# kvor::forms::LookUpResource (platform/forms/resources.h). Needs no toolkit, so every backend
# and every target platform gets the same resources.
#
#   kvor_embed_resources(TARGET NAME1 FILE1 [NAME2 FILE2 ...])
#
# makes the object library TARGET holding the table of every NAME with the bytes of its FILE.
# The table is made again whenever one of the files changes. An object library, linked
# straight into each executable that needs it: the window layer that looks resources up comes
# after it on the link line.
set(KVOR_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_resources_script.cmake)

function(kvor_embed_resources target)
    set(pairs ${ARGN})
    list(LENGTH pairs count)
    math(EXPR odd "${count} % 2")
    if(count EQUAL 0 OR odd)
        message(FATAL_ERROR "kvor_embed_resources: give NAME FILE pairs")
    endif()
    set(files)
    foreach(index RANGE 1 ${count} 2)
        list(GET pairs ${index} file)
        list(APPEND files ${file})
    endforeach()
    # Semicolons would split the list on the command line; the script splits at "|" instead.
    string(REPLACE ";" "|" joined "${pairs}")
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_table.cpp)
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${output}" "-DPAIRS=${joined}" -P ${KVOR_EMBED_SCRIPT}
        DEPENDS ${files} ${KVOR_EMBED_SCRIPT}
        COMMENT "Building the resources of ${target} into the program"
        VERBATIM)
    add_library(${target} OBJECT ${output})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
