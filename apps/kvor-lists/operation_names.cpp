// The operations' names, and the result files named after them.
#include "apps/kvor-lists/list_job.h"

namespace kvor::lists_window {

bool NeedsSecondList(Operation operation) {
    switch (operation) {
        case Operation::kCompare:
        case Operation::kUnion:
        case Operation::kIntersection:
        case Operation::kDifference:
            return true;
        case Operation::kCheck:
        case Operation::kDuplicates:
        case Operation::kStatistics:
            return false;
    }
    return false;
}

std::string OperationWord(Operation operation) {
    switch (operation) {
        case Operation::kCheck:
            return "provera";
        case Operation::kDuplicates:
            return "duplikati";
        case Operation::kCompare:
            return "dvostruki unos";
        case Operation::kUnion:
            return "unija";
        case Operation::kIntersection:
            return "presek";
        case Operation::kDifference:
            return "razlika";
        case Operation::kStatistics:
            return "statistika";
    }
    return {};
}

std::string ResultPath(const std::string& first_list, Operation operation,
                       std::string_view extension) {
    // Both separators: a Windows path may use either.
    const std::size_t slash = first_list.find_last_of("/\\");
    const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = first_list.find_last_of('.');
    if (dot == std::string::npos || dot <= name_start) {
        dot = first_list.size();  // no extension, or a name such as ".liste"
    }
    return first_list.substr(0, dot) + " - " + OperationWord(operation) + std::string(extension);
}

}  // namespace kvor::lists_window
