// Lists written to files for the tests, and the engine's entries read back.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "lists/list_reader.h"
#include "tests/support/temp_folder.h"

namespace kvor::lists {

// Writes `bytes` to `name` in `folder` and returns its path.
inline std::string WriteList(const test_support::TempFolder& folder, const std::string& name,
                             const std::string& bytes) {
    const std::string path = (folder.Path() / name).string();
    test_support::WriteBytes(path, bytes);
    return path;
}

// Every entry of the list `path` as (text, line), and how many empty ones were skipped.
inline std::vector<std::pair<std::string, std::uint64_t>> ReadEntries(
    const std::string& path, const ReadOptions& options = {}, std::uint64_t* empty = nullptr) {
    ListReader reader(path, options);
    std::vector<std::pair<std::string, std::uint64_t>> entries;
    RawEntry entry;
    while (reader.Next(entry)) {
        entries.emplace_back(std::string(entry.text) + (entry.too_long ? "..." : ""), entry.line);
    }
    if (empty != nullptr) {
        *empty = reader.EmptyEntries();
    }
    reader.Close();
    return entries;
}

}  // namespace kvor::lists
