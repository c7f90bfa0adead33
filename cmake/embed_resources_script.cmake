# Run by kvor_embed_resources (EmbedResources.cmake) as
#   cmake -DOUTPUT=table.cpp "-DPAIRS=name1|file1|name2|file2" -P embed_resources_script.cmake
# Writes the C++ table of the named files' bytes.
string(REPLACE "|" ";" pairs "${PAIRS}")
list(LENGTH pairs count)
math(EXPR last "${count} - 1")

set(arrays "")
set(entries "")
set(index 0)
foreach(at RANGE 0 ${last} 2)
    list(GET pairs ${at} name)
    math(EXPR file_at "${at} + 1")
    list(GET pairs ${file_at} file)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR size "${digits} / 2")
    # Sixteen bytes a line; a trailing 0 keeps an empty file's array legal.
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")
    string(APPEND arrays "// ${name}\nconst unsigned char kBytes${index}[] = {\n    ${bytes}0};\n\n")
    string(APPEND entries
           "        {\"${name}\", {reinterpret_cast<const char*>(kBytes${index}), ${size}}},\n")
    math(EXPR index "${index} + 1")
endforeach()

file(WRITE ${OUTPUT}.new "// Made by cmake/embed_resources_script.cmake; do not edit.
#include \"platform/forms/resources.h\"

namespace {

${arrays}}  // namespace

namespace kvor::forms {

std::span<const Resource> EmbeddedResources() {
    static const Resource kResources[] = {
${entries}    };
    return kResources;
}

}  // namespace kvor::forms
")
file(RENAME ${OUTPUT}.new ${OUTPUT})
