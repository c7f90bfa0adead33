// Writes the statistics page of a generated list, and the same statistics as JSON, for the
// browser test: write_statistics_page FOLDER LIST_NAME makes FOLDER/page.html and page.json.
#include <fstream>
#include <iostream>

#include "lists/statistics.h"
#include "lists/statistics_html.h"
#include "lists/statistics_json.h"
#include "tests/lists/sample_numbers.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_statistics_page FOLDER LIST_NAME\n";
        return 2;
    }
    using namespace kvor;
    // Fewer of the old than of the young, as in a register, and a few born after the as-of
    // date.
    test_support::RandomNumbers keep;
    lists::StatisticsBuilder builder({2026, 12, 16});
    for (const auto& fields : test_support::RandomValidFields(60'000)) {
        const int age = 2026 - fields.year;
        const bool wanted = age < 0 ? keep(100) < 1 : keep(110) + static_cast<unsigned>(age) < 110;
        if (wanted) {
            builder.Add(test_support::MakeNumber(fields));
        }
    }
    const lists::Statistics statistics =
        builder.Finish({.entries = 20'000,
                        .distinct = 19'000,
                        .valid = 0,
                        .duplicates = 1'000,
                        .leading_zero_lost = 12,
                        .invalid = {{"check digit", 40}, {"date", 7}, {"length", 3}}});
    const std::string folder = argv[1];
    std::ofstream(folder + "/page.html", std::ios::binary)
        << lists::StatisticsHtml(statistics, argv[2]);
    std::ofstream(folder + "/page.json", std::ios::binary) << lists::StatisticsJson(statistics);
    return 0;
}
