// FIXME: stands in for the job layer (list_job.h) until it lands; deleted then.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "lists/statistics.h"

namespace kvor::lists_window {

enum class Operation {
    kCheck,
    kDuplicates,
    kCompare,
    kUnion,
    kIntersection,
    kDifference,
    kStatistics
};
bool NeedsSecondList(Operation);
std::string OperationWord(Operation);
struct ListSource {
    std::string path;
    std::string sheet;
    std::string column;
};
struct ListShape {
    std::vector<std::string> sheets;
    int sheet = -1;
    std::vector<std::string> columns;
    int column = -1;
};
ListShape InspectList(const ListSource&);
std::string ResultPath(const std::string& first_list, Operation,
                       std::string_view extension = ".xlsx");
struct JobRequest {
    Operation operation;
    ListSource first;
    ListSource second;
    std::string output;
    std::string html_output;
    std::string as_of;
};
struct JobProgress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};
struct JobResult {
    std::vector<std::string> summary;
    bool found = false;
    std::optional<lists::Statistics> statistics;
};
struct JobCancelled : std::exception {};
JobResult RunJob(const JobRequest&, std::stop_token stop,
                 const std::function<void(JobProgress)>& progress);

}  // namespace kvor::lists_window
