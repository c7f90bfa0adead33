#include "apps/kvor-batch/report_name.h"

namespace kvor {
namespace {

#if defined(_WIN32)
constexpr std::string_view kFolderEnds = "/\\:";
#else
constexpr std::string_view kFolderEnds = "/";
#endif

}  // namespace

std::string ReportNameBeside(std::string_view input) {
    const std::size_t folder_end = input.find_last_of(kFolderEnds);
    const std::size_t name_start = folder_end == std::string_view::npos ? 0 : folder_end + 1;
    std::size_t stem_end = input.rfind('.');
    if (stem_end == std::string_view::npos || stem_end <= name_start) {
        stem_end = input.size();
    }
    std::string report(input.substr(0, stem_end));
    report += 'r';
    report += input.substr(stem_end);
    return report;
}

}  // namespace kvor
