#include "lists/statistics_json.h"

#include <nlohmann/json.hpp>

#include "lists/statistics_rows.h"

namespace kvor::lists {

std::string StatisticsJson(const Statistics& statistics) {
    using Object = nlohmann::ordered_json;
    const ListCounts& counts = statistics.counts;
    Object invalid = Object::object();
    for (const auto& [reason, count] : InvalidByReason(counts)) {
        invalid[reason] = count;
    }
    Object age = Object::object();
    for (std::size_t group = 0; group < kAgeGroupCount; ++group) {
        age[std::string(AgeGroupName(group))] = statistics.age[group].Total();
    }
    Object decade = Object::object();
    for (const DecadeCount& entry : statistics.decades) {
        decade[std::to_string(entry.decade)] = entry.count;
    }
    Object region = Object::object();
    for (const RegionCount& entry : statistics.regions) {
        region[RegionCode(entry.code)] = entry.count;
    }
    Object json = Object::object();
    json["entries"] = counts.entries;
    json["distinct"] = counts.distinct;
    json["valid"] = counts.valid;
    json["invalid"] = std::move(invalid);
    json["duplicates"] = counts.duplicates;
    json["leading_zero_lost"] = counts.leading_zero_lost;
    json["sex"] = Object{{"male", statistics.sex.male}, {"female", statistics.sex.female}};
    json["age"] = std::move(age);
    json["decade"] = std::move(decade);
    json["region"] = std::move(region);
    json["born_after_as_of"] = statistics.born_after_as_of.Total();
    // Reason names from a file's engine are plain ASCII; replace rather than throw on anything
    // else.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace kvor::lists
