/*
 * Counts numbers in fixed tables and works out ages and groups only at the end. The constructor
 * marks the birthdays still to come on the as-of date; Add, in the header, uses that mark to pick
 * a cell of year, mark and sex. Merge sums builders that counted parts of one list, and Finish
 * turns each filled cell into totals.
 */
#include "lists/statistics.h"

#include <algorithm>

namespace kvor::lists {
namespace {

constexpr std::array<std::string_view, kAgeGroupCount> kAgeGroupNames = {
    "0-4",   "5-9",   "10-14", "15-19", "20-24", "25-29", "30-34",
    "35-39", "40-44", "45-49", "50-54", "55-59", "60-64", "65-69",
    "70-74", "75-79", "80-84", "85-89", "90-94", "95-99", "100+"};

// The full year of the three year digits, as the check reads them.
constexpr int FullYear(std::size_t year3) noexcept {
    const int digits = static_cast<int>(year3);
    // Digits 000 to 499 stand for 2000 to 2499 and 500 to 999 for 1500 to 1999: 985 gives 1985,
    // 012 gives 2012.
    return digits + (digits < 500 ? 2000 : 1000);
}

// Floor division, so that the decade of a year is right whatever the sign.
constexpr int DecadeOf(int year) noexcept {
    return (year >= 0 ? year : year - 9) / 10 * 10;
}

void AddTo(SexCounts& to, const std::array<std::uint64_t, 2>& by_sex) noexcept {
    to.male += by_sex[0];
    to.female += by_sex[1];
}

}  // namespace

std::string_view AgeGroupName(std::size_t group) noexcept {
    return group < kAgeGroupNames.size() ? kAgeGroupNames[group] : std::string_view{};
}

StatisticsBuilder::StatisticsBuilder(CalendarDate as_of) : as_of_(as_of) {
    // All 10,000 pairs are filled, not just real dates, since Add takes whatever four digits a
    // number has as the index. As of 15 June, 1506 holds 0 and 1606 holds 1.
    for (int day = 0; day < 100; ++day) {
        for (int month = 0; month < 100; ++month) {
            const bool not_yet = month > as_of.month || (month == as_of.month && day > as_of.day);
            not_yet_by_day_month_[static_cast<std::size_t>(day * 100 + month)] = not_yet ? 1 : 0;
        }
    }
}

void StatisticsBuilder::Merge(const StatisticsBuilder& other) noexcept {
    for (std::size_t year3 = 0; year3 < by_year_.size(); ++year3) {
        for (std::size_t not_yet = 0; not_yet < 2; ++not_yet) {
            for (std::size_t sex = 0; sex < 2; ++sex) {
                by_year_[year3][not_yet][sex] += other.by_year_[year3][not_yet][sex];
            }
        }
    }
    for (std::size_t code = 0; code < by_region_.size(); ++code) {
        by_region_[code] += other.by_region_[code];
    }
}

Statistics StatisticsBuilder::Finish(const ListCounts& counts) const {
    Statistics statistics{.counts = counts,
                          .as_of = as_of_,
                          .sex = {},
                          .age = {},
                          .born_after_as_of = {},
                          .decades = {},
                          .regions = {}};
    // The loop below meets 2000 to 2499 before 1500 to 1999; the map puts the decades in ascending
    // order.
    std::map<int, std::uint64_t> decades;
    for (std::size_t year3 = 0; year3 < by_year_.size(); ++year3) {
        const int year = FullYear(year3);
        for (std::size_t not_yet = 0; not_yet < 2; ++not_yet) {
            const auto& by_sex = by_year_[year3][not_yet];
            const std::uint64_t count = by_sex[0] + by_sex[1];
            if (count == 0) {
                continue;
            }
            AddTo(statistics.sex, by_sex);
            decades[DecadeOf(year)] += count;
            // As of 15 June 2024, a birth on 16 June 1985 gives 2024 - 1985 - 1 = 38. One on 16
            // June 2024 gives -1, so it counts as born after the date.
            const int age = as_of_.year - year - static_cast<int>(not_yet);
            if (age < 0) {
                AddTo(statistics.born_after_as_of, by_sex);
            } else {
                // Age 37 falls in group 7, "35-39"; age 112 would give 22 and is held to 20, the
                // open group.
                const auto group =
                    std::min<std::size_t>(static_cast<std::size_t>(age) / 5, kAgeGroupCount - 1);
                AddTo(statistics.age[group], by_sex);
            }
        }
    }
    for (const auto& [decade, count] : decades) {
        statistics.decades.push_back({decade, count});
    }
    for (std::size_t code = 0; code < by_region_.size(); ++code) {
        if (by_region_[code] != 0) {
            statistics.regions.push_back({static_cast<int>(code), by_region_[code]});
        }
    }
    statistics.counts.valid = statistics.sex.Total();
    return statistics;
}

}  // namespace kvor::lists
