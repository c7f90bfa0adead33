// The size of an Excel sheet, which both the reader and the writer keep to.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvor::xlsx {

inline constexpr std::uint32_t kMostRows = 1048576;  // rows 1 to 1048576
inline constexpr std::size_t kMostColumns = 16384;   // columns A to XFD

}  // namespace kvor::xlsx
