// The statistics' counting of 20 million distinct valid numbers, against only reading them (the
// floor) and against decoding each number's text (what a plain program would do).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "check/number_details.h"
#include "lists/statistics.h"

namespace {

constexpr std::size_t kNumbers = 20'000'000;

// Valid numbers of every year, region and serial, made digit by digit with their check digit.
const std::vector<std::uint64_t>& Numbers() {
    static const std::vector<std::uint64_t> numbers = [] {
        std::vector<std::uint64_t> made;
        made.reserve(kNumbers);
        std::uint64_t state = 0x9E3779B97F4A7C15ULL;
        const auto random = [&state](std::uint64_t bound) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return (state >> 32) % bound;
        };
        constexpr std::array<std::uint64_t, 12> kWeights = {7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2};
        while (made.size() < kNumbers) {
            const std::uint64_t year = 1880 + random(321);
            const std::uint64_t region = random(100);
            if (region / 10 == 6) {
                continue;
            }
            const std::uint64_t day_month = (1 + random(28)) * 100 + 1 + random(12);
            const std::uint64_t first12 =
                day_month * 100'000'000 + year % 1000 * 100'000 + region * 1000 + random(1000);
            std::uint64_t sum = 0;
            std::uint64_t rest = first12;
            for (std::size_t i = 12; i-- > 0;) {
                sum += rest % 10 * kWeights[i];
                rest /= 10;
            }
            const std::uint64_t remainder = sum % 11;
            made.push_back(first12 * 10 + (remainder <= 1 ? 0 : 11 - remainder));
        }
        return made;
    }();
    return numbers;
}

void BM_StatisticsAdd(benchmark::State& state) {
    const auto& numbers = Numbers();
    for (auto _ : state) {
        kvor::lists::StatisticsBuilder builder({2026, 12, 16});
        for (const std::uint64_t number : numbers) {
            builder.Add(number);
        }
        benchmark::DoNotOptimize(builder.Finish({}).sex.male);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * numbers.size()));
}

void BM_ReadOnly(benchmark::State& state) {
    const auto& numbers = Numbers();
    for (auto _ : state) {
        std::uint64_t sum = 0;
        for (const std::uint64_t number : numbers) {
            sum += number;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * numbers.size()));
}

// Each number back to its text, decoded by the check's explanation, counted in maps.
void BM_DecodeEachText(benchmark::State& state) {
    const auto& numbers = Numbers();
    for (auto _ : state) {
        std::map<std::string, std::uint64_t> regions;
        std::map<int, std::uint64_t> years;
        std::uint64_t female = 0;
        for (const std::uint64_t number : numbers) {
            std::string text = std::to_string(number);
            text.insert(0, 13 - text.size(), '0');
            const kvor::NumberDetails details = kvor::ExplainCitizenNumber(text);
            ++regions[std::string(details.region)];
            ++years[details.year];
            female += details.serial[0] >= '5';
        }
        benchmark::DoNotOptimize(female);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * numbers.size()));
}

BENCHMARK(BM_StatisticsAdd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeEachText)->Unit(benchmark::kMillisecond)->Iterations(1);

// Prints the usual table, then the counting's time for the 20 million and its ratios.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            // With --benchmark_repetitions, the mean stands for the runs.
            if (!run.aggregate_name.empty() && run.aggregate_name != "mean") {
                continue;
            }
            const auto rate = run.counters.find("items_per_second");
            if (rate != run.counters.end()) {
                rates_[run.run_name.function_name] = rate->second.value;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double add = rates_["BM_StatisticsAdd"];
        const double floor = rates_["BM_ReadOnly"];
        const double decode = rates_["BM_DecodeEachText"];
        if (add > 0 && floor > 0 && decode > 0) {
            std::printf(
                "StatisticsBuilder: %.0f million numbers/s, %.0f ms for 20 million; "
                "%.1fx the time of only reading them, %.0fx faster than decoding each "
                "number's text\n",
                add / 1e6, kNumbers / add * 1e3, floor / add, add / decode);
        }
    }

  private:
    std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
