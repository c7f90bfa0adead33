// Each operation against a plain reference written from the rules (std::map and std::set over
// the entries' texts), on generated lists with repeats, invalid entries, lost leading zeros and
// empty lines.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "check/citizen_number.h"
#include "lists/duplicates.h"
#include "lists/set_operations.h"
#include "lists/work_shape.h"
#include "tests/lists/list_files.h"
#include "tests/support/random_numbers.h"

namespace kvor::lists {
namespace {

struct Line {
    std::string text;
    std::uint64_t line;
};

// A list as the reference sees it: the non-empty lines, each with its number.
struct GeneratedList {
    std::string bytes;
    std::vector<Line> entries;
    std::uint64_t empty = 0;
};

// A pool of texts that the lists draw from: `numbers` valid numbers, their forms without the
// leading zero, and invalid texts.
std::vector<std::string> Pool(std::size_t numbers) {
    std::vector<std::string> pool;
    test_support::RandomNumbers random;
    while (pool.size() < 2 * numbers) {
        char text[14];
        std::snprintf(text, sizeof text, "%02u%02u9%02u71%03u0", random(9) + 1, random(12) + 1,
                      random(100), random(1000));
        for (char digit = '0'; digit <= '9'; ++digit) {
            text[12] = digit;
            if (CheckCitizenNumber({text, 13})) {
                pool.emplace_back(text, 13);
                pool.emplace_back(text + 1, 12);  // its leading zero lost
                break;
            }
        }
    }
    for (const char* invalid :
         {"1234567890123", "abc", "0101990000001", " 0101990000000", "01019900000000", "x;y",
          // 13 bytes with one just outside the digits, first, inside and last
          "/101990000000",
          "0101990\xC0"
          "000000",
          "010199000000:"}) {
        pool.emplace_back(invalid);
    }
    return pool;
}

GeneratedList Generate(const std::vector<std::string>& pool, test_support::RandomNumbers& random,
                       std::size_t lines) {
    GeneratedList list;
    const char* const ends[] = {"\r\n", "\n", "\r"};
    bool after_return = false;
    for (std::uint64_t line = 1; line <= lines; ++line) {
        if (random(10) == 0) {
            ++list.empty;
            if (after_return) {
                list.bytes += "\r";  // a lone LF would finish the CR before it
                continue;
            }
        } else {
            const std::string& text = pool[random(static_cast<std::uint32_t>(pool.size()))];
            list.bytes += text;
            list.entries.push_back({text, line});
        }
        const char* const end = ends[random(3)];
        list.bytes += end;
        after_return = std::string_view(end) == "\r";
    }
    return list;
}

// The text an entry counts as, by the rule of the leading zero.
std::string Counted(const std::string& text, bool restore) {
    const std::string with_zero = "0" + text;
    if (restore && text.size() == 12 && text.find_first_not_of("0123456789") == std::string::npos &&
        CheckCitizenNumber(with_zero)) {
        return with_zero;
    }
    return text;
}

struct Emitted {
    std::string text;
    int list;
    std::uint64_t line;
    bool operator==(const Emitted&) const = default;
    friend void PrintTo(const Emitted& emitted, std::ostream* out) {
        *out << emitted.text << " " << emitted.list << ":" << emitted.line;
    }
};

std::vector<Emitted> ReferenceSet(SetOperation operation, const GeneratedList& a,
                                  const GeneratedList& b, bool restore) {
    std::set<std::string> in_b;
    for (const Line& entry : b.entries) {
        in_b.insert(Counted(entry.text, restore));
    }
    std::vector<Emitted> result;
    std::set<std::string> out;
    const auto take = [&](const GeneratedList& list, int which, auto wanted) {
        for (const Line& entry : list.entries) {
            const std::string text = Counted(entry.text, restore);
            if (wanted(text) && out.insert(text).second) {
                result.push_back({text, which, entry.line});
            }
        }
    };
    switch (operation) {
        case SetOperation::kUnion:
            take(a, 0, [](const std::string&) { return true; });
            take(b, 1, [](const std::string&) { return true; });
            break;
        case SetOperation::kIntersection:
            take(a, 0, [&](const std::string& text) { return in_b.count(text) == 1; });
            break;
        case SetOperation::kDifference:
            take(a, 0, [&](const std::string& text) { return in_b.count(text) == 0; });
            break;
    }
    return result;
}

void ExpectTally(const ListTally& tally, const GeneratedList& list, bool restore) {
    std::set<std::string> distinct;
    std::uint64_t invalid = 0;
    std::uint64_t lost = 0;
    for (const Line& entry : list.entries) {
        const std::string text = Counted(entry.text, restore);
        distinct.insert(text);
        invalid += !CheckCitizenNumber(text);
        lost += Counted(entry.text, true) != entry.text;
    }
    EXPECT_EQ(tally.entries, list.entries.size());
    EXPECT_EQ(tally.distinct, distinct.size());
    EXPECT_EQ(tally.invalid, invalid);
    EXPECT_EQ(tally.leading_zero_lost, lost);
    EXPECT_EQ(tally.restored, restore ? lost : 0);
    EXPECT_EQ(tally.empty, list.empty);
}

// Lists short enough to read through, and lists of many different entries long enough that
// the engine splits their keys into several parts.
struct Shape {
    const char* what;
    std::size_t numbers;  // in the pool
    int set_rounds;
    std::uint32_t set_most_lines;
    int duplicate_rounds;
    std::uint32_t duplicate_most_lines;
};
constexpr Shape kShapes[] = {
    {"short lists", 12, 20, 60, 30, 80},
    {"lists split into parts", 4000, 2, 30000, 3, 30000},
};

// The ways the engine may split its work: one thread; several, with blocks of a few bytes
// (whose edges fall everywhere), read by each thread or cut by the caller; and duplicates
// with groups too many for a part's bits.
constexpr WorkShape kWorkShapes[] = {
    {.threads = 1},
    {.threads = 4, .block_bytes = 7},
    {.threads = 3, .block_bytes = 100, .cut_in_caller = true},
    {.threads = 2, .block_bytes = 1000, .part_repeats = 1},
    {.threads = 3, .block_bytes = 64, .part_repeats = 40},
};

void SetOperationsAgree(const Shape& shape, int rounds);
void DuplicatesAgree(const Shape& shape, int rounds);

TEST(OperationsTest, SetOperationsAgreeWithTheReference) {
    for (const Shape& shape : kShapes) {
        SetOperationsAgree(shape, shape.set_rounds);
    }
}

TEST(OperationsTest, SetOperationsAgreeHoweverTheWorkIsSplit) {
    for (const WorkShape& work : kWorkShapes) {
        SCOPED_TRACE(testing::Message() << "threads " << work.threads << " block "
                                        << work.block_bytes << " cut " << work.cut_in_caller);
        const ScopedWorkShape scoped(work);
        for (const Shape& shape : kShapes) {
            SetOperationsAgree(shape, (shape.set_rounds + 3) / 4);
        }
    }
}

void SetOperationsAgree(const Shape& shape, int rounds) {
    {
        SCOPED_TRACE(shape.what);
        const std::vector<std::string> pool = Pool(shape.numbers);
        test_support::RandomNumbers random;
        for (int round = 0; round < rounds; ++round) {
            const GeneratedList a = Generate(pool, random, random(shape.set_most_lines));
            const GeneratedList b = Generate(pool, random, random(shape.set_most_lines));
            test_support::TempFolder folder;
            const std::string a_path = WriteList(folder, "A.txt", a.bytes);
            const std::string b_path = WriteList(folder, "B.txt", b.bytes);
            for (const bool restore : {false, true}) {
                for (const SetOperation operation :
                     {SetOperation::kUnion, SetOperation::kIntersection,
                      SetOperation::kDifference}) {
                    SCOPED_TRACE(testing::Message()
                                 << "round " << round << " operation "
                                 << static_cast<int>(operation) << " restore " << restore);
                    EntryKeys keys(restore);
                    ListReader first(a_path, {});
                    ListReader second(b_path, {});
                    std::vector<Emitted> result;
                    const SetOutcome outcome =
                        RunSetOperation(operation, first, second, keys,
                                        [&](std::uint64_t key, int list, std::uint64_t line) {
                                            result.push_back({keys.Text(key), list, line});
                                        });
                    EXPECT_EQ(result, ReferenceSet(operation, a, b, restore));
                    EXPECT_EQ(outcome.result, result.size());
                    ExpectTally(outcome.first, a, restore);
                    ExpectTally(outcome.second, b, restore);
                }
            }
        }
    }
}

TEST(OperationsTest, DuplicatesAgreeWithTheReference) {
    for (const Shape& shape : kShapes) {
        DuplicatesAgree(shape, shape.duplicate_rounds);
    }
}

TEST(OperationsTest, DuplicatesAgreeHoweverTheWorkIsSplit) {
    for (const WorkShape& work : kWorkShapes) {
        SCOPED_TRACE(testing::Message()
                     << "threads " << work.threads << " block " << work.block_bytes
                     << " part repeats " << work.part_repeats);
        const ScopedWorkShape scoped(work);
        for (const Shape& shape : kShapes) {
            DuplicatesAgree(shape, (shape.duplicate_rounds + 3) / 4);
        }
    }
}

void DuplicatesAgree(const Shape& shape, int rounds) {
    {
        SCOPED_TRACE(shape.what);
        const std::vector<std::string> pool = Pool(shape.numbers);
        test_support::RandomNumbers random;
        for (int round = 0; round < rounds; ++round) {
            const GeneratedList list = Generate(pool, random, random(shape.duplicate_most_lines));
            test_support::TempFolder folder;
            const std::string path = WriteList(folder, "list.txt", list.bytes);
            for (const bool restore : {false, true}) {
                SCOPED_TRACE(testing::Message() << "round " << round << " restore " << restore);
                std::vector<std::string> order;
                std::map<std::string, std::vector<std::uint64_t>> lines;
                for (const Line& entry : list.entries) {
                    const std::string text = Counted(entry.text, restore);
                    if (lines.count(text) == 0) {
                        order.push_back(text);
                    }
                    lines[text].push_back(entry.line);
                }
                std::vector<std::pair<std::string, std::vector<std::uint64_t>>> expected;
                for (const std::string& text : order) {
                    if (lines[text].size() > 1) {
                        expected.emplace_back(text, lines[text]);
                    }
                }
                EntryKeys keys(restore);
                ListReader reader(path, {});
                const DuplicatesOutcome outcome = FindDuplicates(reader, keys);
                std::vector<std::pair<std::string, std::vector<std::uint64_t>>> found;
                for (const DuplicateGroup& group : outcome.groups) {
                    const std::span<const std::uint64_t> lines = outcome.Lines(group);
                    found.emplace_back(keys.Text(group.key),
                                       std::vector<std::uint64_t>(lines.begin(), lines.end()));
                }
                EXPECT_EQ(found, expected);
                ExpectTally(outcome.tally, list, restore);
            }
        }
    }
}

}  // namespace
}  // namespace kvor::lists
