// Throughput of the number check over a mixed set of valid and invalid numbers.
#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "check/citizen_number.h"
#include "check/internal/check_paths.h"
#include "check/internal/checksum.h"
#include "check/internal/wide_check.h"

namespace {

// Plausible numbers: about half with a right check digit and a real date, the rest broken in
// the ways people break them (a wrong digit, a bad date, a stray character, a wrong length).
std::vector<std::string> MixedNumbers(std::size_t count) {
    std::mt19937 random(20261215);
    std::vector<std::string> numbers;
    numbers.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int day = 1 + static_cast<int>(random() % 28);
        const int month = 1 + static_cast<int>(random() % 12);
        const int year = static_cast<int>(random() % 1000);
        char text[16];
        std::snprintf(text, sizeof text, "%02d%02d%03d%02u%03u", day, month, year,
                      static_cast<unsigned>(random() % 100),
                      static_cast<unsigned>(random() % 1000));
        std::string number = kvor::internal::WithCheckDigit(text);
        switch (random() % 8) {
            case 0:
                number[12] = static_cast<char>('0' + (number[12] - '0' + 1) % 10);
                break;
            case 1:
                number[0] = '3';
                number[1] = '9';
                break;
            case 2:
                number[3] = 'x';
                break;
            case 3:
                number.pop_back();
                break;
            default:
                break;
        }
        numbers.push_back(std::move(number));
    }
    return numbers;
}

const std::vector<std::string>& Numbers() {
    static const auto numbers = MixedNumbers(1 << 16);
    return numbers;
}

void CountValid(benchmark::State& state, auto check) {
    const auto& numbers = Numbers();
    std::size_t valid = 0;
    for (auto _ : state) {
        for (const auto& number : numbers) {
            valid += check(number);
        }
    }
    benchmark::DoNotOptimize(valid);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * numbers.size()));
}

#if defined(KVOR_HAS_WIDE_CHECK)
// The batch check's way for lines of 13 digits: four numbers at once, their digit values laid
// out as its registers hold them, over the 13-digit numbers of the same mix.
KVOR_AVX2 std::size_t PassingInFours(const std::vector<std::uint8_t>& digits) {
    std::size_t passing = 0;
    for (std::size_t at = 0; at + 64 <= digits.size(); at += 64) {
        const auto* const four = reinterpret_cast<const __m256i*>(digits.data() + at);
        passing += static_cast<std::size_t>(std::popcount(kvor::internal::CheckFourInWideRegisters(
            _mm256_loadu_si256(four), _mm256_loadu_si256(four + 1))));
    }
    return passing;
}
void FourAtOnce(benchmark::State& state) {
    std::vector<std::uint8_t> digits;
    for (const auto& number : Numbers()) {
        if (number.size() == 13 && number.find_first_not_of("0123456789") == std::string::npos) {
            for (std::size_t i = 0; i < 16; ++i) {
                digits.push_back(i < 13 ? static_cast<std::uint8_t>(number[i] - '0') : 0);
            }
        }
    }
    std::size_t passing = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(digits.data());
        passing += PassingInFours(digits);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(passing);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * (digits.size() / 16)));
}
#endif

// Every path of the list (check_paths.h), each in the loop where it runs: the four-at-once
// path over numbers laid out as the batch's registers hold them, as its entry in the list puts
// one text among partners; the shipped check inline, as a batch check calls it; the others
// through their pointers, as they are out of line anyway.
void RegisterPaths() {
    using kvor::internal::CheckPath;
    for (const CheckPath& path : kvor::internal::CheckPaths()) {
        const auto run = [path](benchmark::State& state) {
            if (!path.runs_here()) {
                state.SkipWithError("not on this processor");
                return;
            }
            if (path.check == &kvor::internal::CheckOneInWideRegisters) {
#if defined(KVOR_HAS_WIDE_CHECK)
                FourAtOnce(state);
#endif
            } else if (path.check == &kvor::CheckCitizenNumber) {
                CountValid(state,
                           [](std::string_view text) { return kvor::CheckCitizenNumber(text); });
            } else {
                CountValid(state, path.check);
            }
        };
        benchmark::RegisterBenchmark(std::string(path.name).c_str(), run);
    }
}

// Prints the usual table, then the speed of the shipped check against the baseline.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            const auto rate = run.counters.find("items_per_second");
            if (rate != run.counters.end()) {
                rates_[run.benchmark_name()] = rate->second.value;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Each path against the one before it in the list, the next simpler; the shipped check
        // against the rules below.
        double before = 0;
        for (const auto& path : kvor::internal::CheckPaths()) {
            if (path.check == &kvor::CheckCitizenNumber) {
                continue;
            }
            const double rate = rates_[std::string(path.name)];
            if (rate > 0 && before > 0) {
                std::printf("%s: %.1f million checks/s, %.2fx the path before\n",
                            std::string(path.name).c_str(), rate / 1e6, rate / before);
            }
            before = rate > 0 ? rate : before;
        }
        const double shipped = rates_["shipped"];
        const double baseline = rates_["rule by rule"];
        if (shipped > 0 && baseline > 0) {
            std::printf("CheckCitizenNumber: %.1f million checks/s, %.2fx the rule-by-rule path\n",
                        shipped / 1e6, shipped / baseline);
        }
    }

  private:
    std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterPaths();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
