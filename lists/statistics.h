// The statistics of a list: what its entries count, and sex, age, decade of birth and region of
// its distinct valid numbers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kvor::lists {

// What the list engine counts while it reads a list, beside the numbers it hands to the
// statistics.
struct ListCounts {
    std::uint64_t entries = 0, distinct = 0, valid = 0, duplicates = 0, leading_zero_lost = 0;
    // Keyed by the reason names of kvor-check (FailedRuleName: "length", "check digit", ...).
    std::map<std::string, std::uint64_t> invalid;
};

struct CalendarDate {
    int year, month, day;
};

// The five-year age groups "0-4" ... "95-99" and the open group "100+".
inline constexpr std::size_t kAgeGroupCount = 21;

// The name of age group `group` (0..kAgeGroupCount-1): "0-4", "5-9", ..., "95-99", "100+".
std::string_view AgeGroupName(std::size_t group) noexcept;

struct SexCounts {
    std::uint64_t male = 0, female = 0;
    std::uint64_t Total() const noexcept { return male + female; }
};

struct DecadeCount {
    int decade;  // the decade's first year: 1950 for 1950..1959
    std::uint64_t count;
};

struct RegionCount {
    int code;  // the two region digits, 0..99
    std::uint64_t count;
};

struct Statistics {
    // As the engine counted them; `valid` is the number of numbers the statistics cover.
    ListCounts counts;
    CalendarDate as_of;
    SexCounts sex;
    // By age group, for the numbers born on or before the as-of date.
    std::array<SexCounts, kAgeGroupCount> age;
    // Valid numbers whose date of birth lies after the as-of date (the check takes years up to
    // 2200): they have no age and are in no age group, but count in sex, decade and region.
    SexCounts born_after_as_of;
    // Only decades and regions that hold a number, in ascending order.
    std::vector<DecadeCount> decades;
    std::vector<RegionCount> regions;
};

// Counts distinct valid numbers as they come, in fixed tables: Add makes no allocation and no
// string. Age is in full years on the as-of date: a birthday is reached when the as-of month and
// day are not before the birth's. So the day 00 (which the check accepts) has its birthday on
// the first of its month, and 29 February on 1 March in a year without it.
class StatisticsBuilder {
  public:
    explicit StatisticsBuilder(CalendarDate as_of);

    // Counts one distinct valid number, its 13 digits as an integer. A number that is not valid
    // gives meaningless counts but never touches memory outside the tables.
    void Add(std::uint64_t number) noexcept {
        const std::uint64_t from_region = number / 10'000;  // DDMMYYYRR
        const std::uint64_t date = from_region / 100;       // DDMMYYY
        const std::uint64_t female = number / 10 % 1000 >= 500;
        const std::uint64_t not_yet = not_yet_by_day_month_[date / 1000 % 10'000];
        ++by_year_[date % 1000][not_yet][female];
        ++by_region_[from_region % 100];
    }

    // Adds the numbers that `other` (for the same as-of date) counted: the numbers of a list
    // may be counted in parts, each by a builder of its own.
    void Merge(const StatisticsBuilder& other) noexcept;

    // The statistics of every number added, with the engine's counts beside them; its
    // counts.valid is set to the number of numbers added.
    Statistics Finish(const ListCounts& counts) const;

  private:
    CalendarDate as_of_;
    // By DDMM: 1 where the birthday of that day and month is still to come in the as-of year.
    std::array<std::uint8_t, 10'000> not_yet_by_day_month_{};
    // By the three year digits, whether the birthday is still to come in the as-of year, and
    // sex (0 male, 1 female).
    std::array<std::array<std::array<std::uint64_t, 2>, 2>, 1000> by_year_{};
    std::array<std::uint64_t, 100> by_region_{};
};

}  // namespace kvor::lists
