// Throughput of the number check over a mixed set of valid and invalid numbers.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "check/citizen_number.h"

namespace {

// Plausible numbers: about half with a right check digit and a real date, the rest broken in
// the ways people break them (a wrong digit, a bad date, a stray character, a wrong length).
std::vector<std::string> MixedNumbers(std::size_t count) {
    constexpr std::array<int, 12> kWeights = {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
    std::mt19937 random(20261215);
    std::vector<std::string> numbers;
    numbers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int day = 1 + static_cast<int>(random() % 28);
        const int month = 1 + static_cast<int>(random() % 12);
        const int year = static_cast<int>(random() % 1000);
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%03d%02u%03u", day, month, year,
                      static_cast<unsigned>(random() % 100), static_cast<unsigned>(random() % 1000));
        int sum = 0;
        for (int k = 0; k < 12; ++k) {
            sum += (text[k] - '0') * kWeights[static_cast<std::size_t>(k)];
        }
        const int r = sum % 11;
        std::string number(text, 12);
        number += static_cast<char>('0' + (r <= 1 ? 0 : (11 - r) % 10));
        switch (random() % 8) {
            case 0: number[12] = static_cast<char>('0' + (number[12] - '0' + 1) % 10); break;
            case 1: number[0] = '3'; number[1] = '9'; break;
            case 2: number[3] = 'x'; break;
            case 3: number.pop_back(); break;
            default: break;
        }
        numbers.push_back(std::move(number));
    }
    return numbers;
}

void BM_CheckCitizenNumber(benchmark::State& state) {
    const auto numbers = MixedNumbers(1 << 16);
    std::size_t valid = 0;
    for (auto _ : state) {
        for (const auto& number : numbers) {
            valid += kvor::CheckCitizenNumber(number);
        }
    }
    benchmark::DoNotOptimize(valid);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * numbers.size()));
    state.counters["valid_share"] =
        static_cast<double>(valid) / static_cast<double>(state.iterations() * numbers.size());
}
BENCHMARK(BM_CheckCitizenNumber);

}  // namespace

BENCHMARK_MAIN();
