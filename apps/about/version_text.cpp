#include "apps/about/version_text.h"

namespace kvor {

std::string VersionText(std::string_view program) {
    return std::string(program) + " " KVOR_VERSION "\nCopyright " KVOR_COPYRIGHT_HOLDER "\n";
}

}  // namespace kvor
