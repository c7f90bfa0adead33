// Double entry: a list against a second typing with known changes, each found where it was
// made, and later entries not thrown out of step.
#include <gtest/gtest.h>

#include "lists/compare_lists.h"
#include "tests/lists/list_files.h"
#include "tests/support/random_numbers.h"

namespace kvor::lists {
namespace {

struct Found {
    DifferenceKind kind;
    std::uint64_t first_line;  // 0 when absent
    std::uint64_t second_line;
    bool operator==(const Found&) const = default;
};

std::string Number(std::uint32_t value) {
    char text[14];
    std::snprintf(text, sizeof text, "%013u", value);
    return text;
}

std::vector<Found> Compare(const std::string& first, const std::string& second,
                           CompareOutcome* outcome = nullptr) {
    test_support::TempFolder folder;
    EntryKeys keys(false);
    ListReader a(WriteList(folder, "first.txt", first), {});
    ListReader b(WriteList(folder, "second.txt", second), {});
    std::vector<Found> found;
    const CompareOutcome result = CompareLists(
        a, b, keys, [&](DifferenceKind kind, const DifferenceSide& x, const DifferenceSide& y) {
            found.push_back({kind, x.present ? x.line : 0, y.present ? y.line : 0});
        });
    if (outcome != nullptr) {
        *outcome = result;
    }
    return found;
}

TEST(CompareTest, FindsEachEditWhereItWasMade) {
    test_support::RandomNumbers random;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Distinct entries, edits at least six entries apart: each edit is the nearest way
        // back into step, so the differences are exactly the edits.
        std::string first;
        std::string second;
        std::vector<Found> expected;
        std::uint64_t first_line = 0;
        std::uint64_t second_line = 0;
        std::uint32_t next = 1000;
        std::uint32_t quiet = 6;
        for (int i = 0; i < 200; ++i) {
            const std::string number = Number(next++);
            const std::uint32_t edit = quiet >= 6 ? random(12) : 99;
            quiet = edit < 3 ? 0 : quiet + 1;
            if (edit == 0) {  // changed in one digit
                std::string typo = number;
                typo[random(13)] = 'x';
                first += number + "\n";
                second += typo + "\n";
                expected.push_back({DifferenceKind::kChanged, ++first_line, ++second_line});
            } else if (edit == 1) {  // left out of the second typing
                first += number + "\n";
                expected.push_back({DifferenceKind::kMissing, ++first_line, 0});
            } else if (edit == 2) {  // added in the second typing
                second += Number(900000 + next) + "\n";
                expected.push_back({DifferenceKind::kAdded, 0, ++second_line});
                first += number + "\n";
                second += number + "\n";
                ++first_line;
                ++second_line;
            } else {
                first += number + "\n";
                second += number + "\n";
                ++first_line;
                ++second_line;
            }
        }
        EXPECT_EQ(Compare(first, second), expected);
    }
}

TEST(CompareTest, ListsThatAgreeHaveNoDifferences) {
    CompareOutcome outcome;
    EXPECT_TRUE(
        Compare("0101990000000\r\n\r\n1505985710501\r\n", "0101990000000\n1505985710501", &outcome)
            .empty());
    EXPECT_EQ(outcome.first.empty, 1u);
}

TEST(CompareTest, UnrelatedListsArePairedAndTheRestMissingOrAdded) {
    std::string first;
    std::string second;
    for (std::uint32_t i = 0; i < 3000; ++i) {
        first += Number(i) + "\n";
        if (i < 2000) {
            second += Number(1000000 + i) + "\n";
        }
    }
    CompareOutcome outcome;
    Compare(first, second, &outcome);
    EXPECT_EQ(outcome.changed, 2000u);
    EXPECT_EQ(outcome.missing, 1000u);
    EXPECT_EQ(outcome.added, 0u);
}

TEST(CompareTest, PositionsCountFromOneAndPastTheShorterText) {
    EXPECT_EQ(DifferingPositions("0101990000000", "0101990000001"), (std::vector<std::size_t>{13}));
    EXPECT_EQ(DifferingPositions("1234", "1334567"), (std::vector<std::size_t>{2, 5, 6, 7}));
}

}  // namespace
}  // namespace kvor::lists
