// FIXME: stands in for the job layer until it lands; deleted then.
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "apps/kvor-lists/list_job_stub.h"
#include "apps/kvor-lists/utf8_path.h"

namespace kvor::lists_window {

bool NeedsSecondList(Operation operation) {
    return operation == Operation::kCompare || operation == Operation::kUnion ||
           operation == Operation::kIntersection || operation == Operation::kDifference;
}

std::string OperationWord(Operation operation) {
    static const char* const kWords[] = {"provera", "duplikati", "dvostruki unos", "unija",
                                         "presek",  "razlika",   "statistika"};
    return kWords[static_cast<int>(operation)];
}

ListShape InspectList(const ListSource& source) {
    if (!std::filesystem::exists(PathFromUtf8(source.path))) {
        throw std::runtime_error("cannot read \"" + source.path + "\": no such file");
    }
    return {};
}

std::string ResultPath(const std::string& first_list, Operation operation,
                       std::string_view extension) {
    const auto path = PathFromUtf8(first_list);
    const auto name =
        Utf8FromPath(path.stem()) + " - " + OperationWord(operation) + std::string(extension);
    return Utf8FromPath(path.parent_path() / PathFromUtf8(name));
}

JobResult RunJob(const JobRequest& request, std::stop_token stop,
                 const std::function<void(JobProgress)>& progress) {
    InspectList(request.first);
    progress({1, 2});
    if (stop.stop_requested()) {
        throw JobCancelled();
    }
    std::ofstream(PathFromUtf8(request.output)) << "stub";
    progress({2, 2});
    return {{"Unosa: 0"}, false, std::nullopt};
}

}  // namespace kvor::lists_window
