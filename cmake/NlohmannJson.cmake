# kvor_nlohmann_json: the header-only nlohmann-json for any target that reads or writes JSON.
# Its CMake package (and a plain include of /usr/include) would put the host's /usr/include on
# the search path, which breaks a cross build; a folder of our own holding only the library's
# headers does not.
include_guard(GLOBAL)
find_path(KVOR_NLOHMANN_JSON_DIR nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(kvor_json_include ${CMAKE_BINARY_DIR}/third_party/include)
file(MAKE_DIRECTORY ${kvor_json_include})
file(CREATE_LINK ${KVOR_NLOHMANN_JSON_DIR}/nlohmann ${kvor_json_include}/nlohmann SYMBOLIC)
add_library(kvor_nlohmann_json INTERFACE)
target_include_directories(kvor_nlohmann_json INTERFACE ${kvor_json_include})
