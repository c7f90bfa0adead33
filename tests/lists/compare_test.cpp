// Double entry: a list against a second typing with known changes, each found where it was
// made, and later entries not thrown out of step.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "lists/compare_lists.h"
#include "lists/shortest_edit.h"
#include "lists/work_shape.h"
#include "tests/lists/list_files.h"
#include "tests/support/random_numbers.h"

namespace kvor::lists {
namespace {

struct Found {
    DifferenceKind kind;
    std::uint64_t first_line;  // 0 when absent
    std::uint64_t second_line;
    bool operator==(const Found&) const = default;
    friend void PrintTo(const Found& found, std::ostream* out) {
        *out << static_cast<int>(found.kind) << ":" << found.first_line << "/" << found.second_line;
    }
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

// One entry a line for each word of `words`.
std::string Lines(const std::string& words) {
    std::istringstream in(words);
    std::string list;
    for (std::string word; in >> word;) {
        list += word + "\n";
    }
    return list;
}

// `count` distinct entries starting with `prefix`, a line each.
std::string Distinct(const std::string& prefix, int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        list += prefix + std::to_string(i) + "\n";
    }
    return list;
}

TEST(CompareTest, ReAlignsAsDiffDoes) {
    constexpr auto kChanged = DifferenceKind::kChanged;
    constexpr auto kMissing = DifferenceKind::kMissing;
    constexpr auto kAdded = DifferenceKind::kAdded;
    const struct {
        const char* why;
        std::string first;
        std::string second;
        std::vector<Found> expected;
    } cases[] = {
        {"an entry added at the start", Lines("b c d"), Lines("x b c d"), {{kAdded, 0, 1}}},
        {"an entry added at the end", Lines("a b c"), Lines("a b c x"), {{kAdded, 0, 4}}},
        {"an entry left out", Lines("a b c d"), Lines("a c d"), {{kMissing, 2, 0}}},
        {"the last entry left out", Lines("a b c"), Lines("a b"), {{kMissing, 3, 0}}},
        {"an entry changed", Lines("a b c"), Lines("a x c"), {{kChanged, 2, 2}}},
        {"everything added", "", Lines("a b"), {{kAdded, 0, 1}, {kAdded, 0, 2}}},
        {"a block of two moved past four",
         Lines("a b c d e f g"),
         Lines("c d e f a b g"),
         {{kMissing, 1, 0}, {kMissing, 2, 0}, {kAdded, 0, 5}, {kAdded, 0, 6}}},
        {"repeated entries: the one left out is the only difference",
         Lines("a a b a a"),
         Lines("a a a a"),
         {{kMissing, 3, 0}}},
        {"repeated entries: the shortest script keeps the long run",
         Lines("x a a a a a y"),
         Lines("a a a a a x y"),
         {{kMissing, 1, 0}, {kAdded, 0, 6}}},
        {"the entry left over goes where the pair's texts are closest",
         Lines("a 1234 5678 z"),
         Lines("a 1243 z"),
         {{kChanged, 2, 2}, {kMissing, 3, 0}}},
        {"150 entries added, further apart than a short look ahead reaches",
         Distinct("a", 50) + Distinct("b", 50),
         Distinct("a", 50) + Distinct("new", 150) + Distinct("b", 50),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<Found> expected = c.expected;
        if (expected.empty()) {  // the 150 added entries
            for (std::uint64_t line = 51; line <= 200; ++line) {
                expected.push_back({kAdded, 0, line});
            }
        }
        EXPECT_EQ(Compare(c.first, c.second), expected);
    }
}

// The length of the longest common subsequence, by the textbook table.
std::size_t CommonLength(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::vector<std::size_t>> table(a.size() + 1,
                                                std::vector<std::size_t>(b.size() + 1, 0));
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                               : std::max(table[i - 1][j], table[i][j - 1]);
        }
    }
    return table[a.size()][b.size()];
}

TEST(CompareTest, KeepsAsManyEntriesAsTheLongestCommonSubsequence) {
    test_support::RandomNumbers random;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Few distinct texts, so that many scripts are possible and only some are shortest.
        const std::uint32_t kinds = 2 + random(5);
        const auto text = [&](char letter) {
            return std::string{letter, static_cast<char>('0' + random(kinds))};
        };
        std::vector<std::string> a;
        std::vector<std::string> b;
        for (std::uint32_t i = random(40); i > 0; --i) {
            a.push_back(text('t'));
        }
        for (const std::string& entry : a) {
            const std::uint32_t edit = random(6);
            if (edit == 0) {
                b.push_back(text('t'));
            } else if (edit == 1) {
                b.push_back(entry);
                b.push_back(text('u'));
            } else if (edit != 2) {
                b.push_back(entry);
            }
        }
        std::string first;
        std::string second;
        for (const std::string& entry : a) {
            first += entry + "\n";
        }
        for (const std::string& entry : b) {
            second += entry + "\n";
        }
        // The entries that no difference names are those kept: equal in order, as many as
        // the longest common subsequence, and each difference's lines in rising order.
        std::vector<bool> a_named(a.size() + 1);
        std::vector<bool> b_named(b.size() + 1);
        std::uint64_t last_first = 0;
        std::uint64_t last_second = 0;
        for (const Found& found : Compare(first, second)) {
            if (found.first_line != 0) {
                EXPECT_GT(found.first_line, last_first);
                last_first = found.first_line;
                a_named[found.first_line] = true;
            }
            if (found.second_line != 0) {
                EXPECT_GT(found.second_line, last_second);
                last_second = found.second_line;
                b_named[found.second_line] = true;
            }
            if (found.kind == DifferenceKind::kChanged) {
                EXPECT_NE(a[found.first_line - 1], b[found.second_line - 1]);
            }
        }
        std::vector<std::string> a_kept;
        std::vector<std::string> b_kept;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!a_named[i + 1]) {
                a_kept.push_back(a[i]);
            }
        }
        for (std::size_t j = 0; j < b.size(); ++j) {
            if (!b_named[j + 1]) {
                b_kept.push_back(b[j]);
            }
        }
        EXPECT_EQ(a_kept, b_kept);
        EXPECT_EQ(a_kept.size(), CommonLength(a, b));
    }
}

struct Runs : EqualRuns {
    std::vector<std::vector<std::size_t>> found;
    void Equal(std::size_t x, std::size_t y, std::size_t length) override {
        found.push_back({x, y, length});
    }
};

TEST(ShortestEditTest, OutOfWorkAlignsTheRestByPlace) {
    // b is a with three entries added in front and its last three left out.
    std::vector<std::uint64_t> a;
    std::vector<std::uint64_t> b{0, 0, 0};
    for (std::uint64_t i = 1; i <= 200; ++i) {
        a.push_back(i);
        if (i <= 197) {
            b.push_back(i);
        }
    }
    Runs searched;
    ShortestEdit(a, b, 1'000'000, searched);
    EXPECT_EQ(searched.found, (std::vector<std::vector<std::size_t>>{{0, 3, 197}}));
    // Cut short after its first round, the search pairs a[k] with b[k]: only the entry made
    // equal at 100 is kept.
    b[100] = a[100];
    Runs cut_short;
    ShortestEdit(a, b, 1, cut_short);
    EXPECT_EQ(cut_short.found, (std::vector<std::vector<std::size_t>>{{100, 100, 1}}));
}

TEST(ShortestEditTest, ABlockMovedFarIsLeftOutAndAddedNotChangedThroughout) {
    // b is a with its first 50 000 entries moved to its end: more rounds than the search takes
    // before it settles for the best place it has reached.
    constexpr std::uint64_t kCount = 200'000;
    constexpr std::uint64_t kMoved = 50'000;
    std::vector<std::uint64_t> a;
    std::vector<std::uint64_t> b;
    for (std::uint64_t i = 0; i < kCount; ++i) {
        a.push_back(i);
        b.push_back((i + kMoved) % kCount);
    }
    Runs runs;
    ShortestEdit(a, b, std::uint64_t{1} << 29, runs);
    std::size_t kept = 0;
    for (const auto& run : runs.found) {
        kept += run[2];
    }
    EXPECT_EQ(kept, kCount - kMoved);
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

// The whole report of a comparison, lines and keys, for reports that must be the same.
std::vector<std::vector<std::uint64_t>> FullReport(const std::string& first_path,
                                                   const std::string& second_path) {
    EntryKeys keys(false);
    ListReader a(first_path, {});
    ListReader b(second_path, {});
    std::vector<std::vector<std::uint64_t>> found;
    const CompareOutcome outcome = CompareLists(
        a, b, keys, [&](DifferenceKind kind, const DifferenceSide& x, const DifferenceSide& y) {
            found.push_back({static_cast<std::uint64_t>(kind), x.present, x.key, x.line, y.present,
                             y.key, y.line});
        });
    found.push_back({outcome.changed, outcome.missing, outcome.added, outcome.first.entries,
                     outcome.second.entries, outcome.first.invalid, outcome.second.invalid});
    return found;
}

TEST(CompareTest, TheSameHoweverTheWorkIsSplit) {
    // Repeated entries, so that the filters of the lists keep entries with no equal now and
    // then, and edits of every kind.
    test_support::RandomNumbers random;
    std::string first;
    std::string second;
    for (int i = 0; i < 20000; ++i) {
        const std::string number = Number(random(15000));
        first += number + "\r\n";
        const std::uint32_t edit = random(100);
        if (edit == 0) {
            second += Number(100000 + random(1000)) + "\n";
        } else if (edit == 1) {
            second += number + "\n" + Number(random(20000)) + "\n";
        } else if (edit == 2) {
            second += "\n";
        } else if (edit != 3) {
            second += number + "\n";
        }
    }
    test_support::TempFolder folder;
    const std::string a = WriteList(folder, "first.txt", first);
    const std::string b = WriteList(folder, "second.txt", second);
    std::vector<std::vector<std::uint64_t>> expected;
    {
        const ScopedWorkShape one({.threads = 1});
        expected = FullReport(a, b);
    }
    ASSERT_GT(expected.size(), 300u);
    for (const WorkShape work : {WorkShape{.threads = 4, .block_bytes = 7},
                                 WorkShape{.threads = 3, .block_bytes = 100, .cut_in_caller = true},
                                 WorkShape{.threads = 16}}) {
        SCOPED_TRACE(testing::Message()
                     << "threads " << work.threads << " block " << work.block_bytes);
        const ScopedWorkShape scoped(work);
        EXPECT_EQ(FullReport(a, b), expected);
    }
}

TEST(CompareTest, PositionsCountFromOneAndPastTheShorterText) {
    EXPECT_EQ(DifferingPositions("0101990000000", "0101990000001"), (std::vector<std::size_t>{13}));
    EXPECT_EQ(DifferingPositions("1234", "1334567"), (std::vector<std::size_t>{2, 5, 6, 7}));
}

}  // namespace
}  // namespace kvor::lists
