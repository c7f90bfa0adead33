// A list read in blocks on several threads gives the entries, keys, lines and counts of the
// same list read entry by entry: at every place a block's edge can fall (blocks of a few bytes
// put one on every byte), whether each thread reads its own blocks or the caller cuts them, and
// with lines longer than a block. And the threads themselves: every job done once, failures
// passed on, pieces taken in order.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/citizen_number.h"
#include "lists/entry_sequence.h"
#include "lists/list_error.h"
#include "lists/sequence_reading.h"
#include "lists/work_shape.h"
#include "lists/worker_pool.h"
#include "tests/lists/list_files.h"
#include "tests/support/random_numbers.h"

namespace kvor::lists {
namespace {

// What either way of reading gives, in a form that can be compared. The three vectors run in
// parallel: index i is the same entry in each.
struct SequenceRead {
    std::vector<std::uint64_t> keys;
    std::vector<std::uint64_t> lines;
    std::vector<std::string> texts;
    ListTally tally;
};

// The reference: entry by entry, through ListReader::Next.
SequenceRead ReadSequenceOneByOne(const std::string& path, bool restore) {
    SequenceRead read;
    EntryKeys keys(restore);
    ListReader reader(path, {});
    read.tally.name = reader.Name();
    RawEntry entry;
    while (reader.Next(entry)) {
        const KeyedEntry keyed = keys.Key(entry);
        read.keys.push_back(keyed.key);
        read.lines.push_back(entry.line);
        // The text is asked of the EntryKeys that made the key, so the comparison also covers the
        // way back from a key to its entry.
        read.texts.push_back(keys.Text(keyed.key));
        ++read.tally.entries;
        // The flags are added as 0 or 1, so each tally counts the entries that have the flag set.
        read.tally.invalid += !keyed.valid;
        read.tally.leading_zero_lost += keyed.leading_zero_lost;
        read.tally.restored += keyed.restored;
    }
    // Asked for after the loop, when the reader has passed the whole list and its count of empty
    // entries is complete.
    read.tally.empty = reader.EmptyEntries();
    return read;
}

// The same reading through ReadSequence and a pool. The size of the blocks and who cuts them are
// not parameters: they come from the ScopedWorkShape that the calling test holds at the time.
SequenceRead ReadSequenceInBlocks(const std::string& path, bool restore, unsigned threads) {
    SequenceRead read;
    EntryKeys keys(restore);
    ListReader reader(path, {});
    EntrySequence sequence;
    WorkerPool pool(threads);
    ReadSequence(reader, keys, 0, read.tally, sequence, pool);
    EntrySequence::LineCursor cursor(sequence, 0);
    for (std::size_t i = 0; i < sequence.Size(); ++i) {
        read.keys.push_back(sequence.Key(i));
        read.lines.push_back(sequence.Line(i));
        // A cursor moving forward through the entries must give the same lines as a separate
        // lookup of each.
        EXPECT_EQ(cursor.Line(i), sequence.Line(i)) << "entry " << i;
        read.texts.push_back(keys.Text(sequence.Key(i)));
    }
    std::size_t in_blocks = 0;
    for (std::size_t block = 0; block < sequence.Blocks(); ++block) {
        // Blocks must follow one another without gap or overlap: each starts at the sum of the
        // sizes before it. Blocks of 3, 0 and 2 keys would start at 0, 3 and 3, and the sum of 5
        // must be the sequence's size.
        EXPECT_EQ(sequence.BlockStart(block), in_blocks);
        in_blocks += sequence.BlockKeys(block).size();
    }
    EXPECT_EQ(in_blocks, sequence.Size());
    return read;
}

// Compared field by field, so that a failure names the part that differs.
void ExpectSameSequence(const SequenceRead& found, const SequenceRead& expected) {
    EXPECT_EQ(found.keys, expected.keys);
    EXPECT_EQ(found.lines, expected.lines);
    EXPECT_EQ(found.texts, expected.texts);
    EXPECT_EQ(found.tally.name, expected.tally.name);
    EXPECT_EQ(found.tally.entries, expected.tally.entries);
    EXPECT_EQ(found.tally.empty, expected.tally.empty);
    EXPECT_EQ(found.tally.invalid, expected.tally.invalid);
    EXPECT_EQ(found.tally.leading_zero_lost, expected.tally.leading_zero_lost);
    EXPECT_EQ(found.tally.restored, expected.tally.restored);
}

// A valid number's 13 digits.
std::string RandomValidNumber(test_support::RandomNumbers& random) {
    for (;;) {
        char text[14];
        // Twelve digits and a 0 to be replaced, 13 characters and the closing zero. Days stop at
        // 28 so that the date exists in any month.
        std::snprintf(text, sizeof text, "%02u%02u9%02u71%03u0", random(28) + 1, random(12) + 1,
                      random(100), random(1000));
        // Tries each last digit until the check accepts the number. Where none of the ten fits,
        // the outer loop draws new digits.
        for (char digit = '0'; digit <= '9'; ++digit) {
            text[12] = digit;
            if (CheckCitizenNumber({text, 13})) {
                return {text, 13};
            }
        }
    }
}

// Lines of every kind a list holds, with every line end, empty lines, lines longer than an
// entry and than a block, and sometimes a byte-order mark, a last line without its end or a
// CR as the last byte.
std::string MakeMixedList(test_support::RandomNumbers& random, int lines) {
    std::string bytes = random(4) == 0 ? "\xEF\xBB\xBF" : "";
    const char* const ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; i < lines; ++i) {
        const std::uint32_t kind = random(20);
        std::string text;
        if (kind < 9) {
            text = RandomValidNumber(random);
        } else if (kind == 9) {
            text = RandomValidNumber(random);
            text[12] = text[12] == '9' ? '0' : static_cast<char>(text[12] + 1);  // check digit
        } else if (kind == 10) {
            text = RandomValidNumber(random);
            // Numbers that do not begin with 0 stay whole and valid, so this kind yields a
            // 12-digit entry just for days 01 to 09.
            if (text[0] == '0') {
                text.erase(0, 1);  // its leading zero lost
            }
        } else if (kind == 11) {
            text = "x;y " + std::to_string(random(50));
        } else if (kind == 12) {
            // Lengths from one below kMaxEntryBytes to two above it, to fall on both sides of the
            // limit.
            text = std::string(kMaxEntryBytes - 1 + random(4), '7');  // about the longest kept
        } else if (kind == 13) {
            text = std::string(300 + random(3000), static_cast<char>('a' + random(26)));
        } else if (kind == 14) {
            // Thirteen bytes, the length of a number, but the eighth is 0x80 or above and so not a
            // digit.
            text = "0101990" + std::string(1, static_cast<char>('\x80' + random(100))) + "00000";
        } else if (kind == 15) {
            text = std::to_string(random(1000000));
        }  // else an empty line
        bytes += text;
        // An empty line ended by "\n" after a line ended by "\r" joins with it into one "\r\n", so
        // the list can have fewer lines than asked for. The tests compare two readings of the same
        // bytes and do not rely on the count.
        bytes += ends[random(3)];
    }
    switch (random(4)) {
        case 0:
            bytes += RandomValidNumber(random);  // no line end after it
            break;
        case 1:
            bytes += "\r";
            break;
        default:
            break;
    }
    return bytes;
}

TEST(BlockReadingTest, GivesWhatReadingEntryByEntryGivesAtEveryBlockEdge) {
    test_support::RandomNumbers random;
    test_support::TempFolder folder;
    for (int round = 0; round < 8; ++round) {
        const std::string path =
            WriteList(folder, "list" + std::to_string(round) + ".txt", MakeMixedList(random, 60));
        for (const bool restore : {false, true}) {
            // One reference serves all the shapes tried on this list, so each of them is held to
            // the same reading.
            const SequenceRead expected = ReadSequenceOneByOne(path, restore);
            // A number with "\r\n" takes 15 bytes. Sizes around that move the edge slowly along
            // the lines, size 1 cuts between every two bytes, and 4096 holds many lines.
            for (const std::size_t block : {1, 2, 3, 5, 13, 14, 15, 16, 29, 64, 257, 300, 4096}) {
                for (const bool cut_in_caller : {false, true}) {
                    for (const unsigned threads : {1U, 2U, 5U}) {
                        SCOPED_TRACE(testing::Message()
                                     << "round " << round << " restore " << restore << " block "
                                     << block << " cut in caller " << cut_in_caller << " threads "
                                     << threads);
                        // Must be alive while the list is read, so it is declared before the call
                        // and ends with this round of the loop.
                        const ScopedWorkShape shape({.threads = threads,
                                                     .block_bytes = block,
                                                     .cut_in_caller = cut_in_caller});
                        ExpectSameSequence(ReadSequenceInBlocks(path, restore, threads), expected);
                    }
                }
            }
        }
    }
}

TEST(BlockReadingTest, EdgeCasesOfLineEnds) {
    const char* const lists[] = {
        "",
        "\r",
        "\n",
        "\r\n",
        "\xEF\xBB\xBF",
        "\xEF\xBB\xBF\r\n0101990000000",
        "0101990000000",
        "0101990000000\r",
        "0101990000000\r\r\n\n\r1505985710501",
        "\r\r\r\n\n\n",
        "a\rb\nc\r\nd",
    };
    test_support::TempFolder folder;
    int i = 0;
    for (const char* bytes : lists) {
        const std::string path = WriteList(folder, "edge" + std::to_string(i++) + ".txt", bytes);
        const SequenceRead expected = ReadSequenceOneByOne(path, false);
        for (const std::size_t block : {1, 2, 3, 14, 15, 1000}) {
            for (const bool cut_in_caller : {false, true}) {
                SCOPED_TRACE(testing::Message() << "list \"" << bytes << "\" block " << block
                                                << " cut in caller " << cut_in_caller);
                const ScopedWorkShape shape(
                    {.threads = 3, .block_bytes = block, .cut_in_caller = cut_in_caller});
                ExpectSameSequence(ReadSequenceInBlocks(path, false, 3), expected);
            }
        }
    }
}

TEST(BlockReadingTest, ALineLongerThanAnyListsIsRefusedByItsLine) {
    // The longest line still read and the shortest one refused. The line's end is not counted, as
    // the cases with "\r\n" and "\r" after the longest line show.
    const std::string most(kMaxLineBytes, '8');
    const std::string over(kMaxLineBytes + 1, '7');
    const struct {
        std::string bytes;
        std::uint64_t refused_line;  // 0: read
    } cases[] = {
        {"0101990000000\n" + most + "\r\n1505985710501\n", 0},
        {most, 0},
        {"0101990000000\n" + most + "\r", 0},
        {"0101990000000\n" + over + "\n1505985710501\n", 2},
        {"0101990000000\r\n" + over, 2},
        {"\n\n" + over + "\r" + over + "\n", 3},
        {"0101990000000\n" + std::string(kMaxEntryBytes + 5, '9') + "\n" + most + "x\n", 3},
    };
    test_support::TempFolder folder;
    int i = 0;
    for (const auto& c : cases) {
        const std::string path = WriteList(folder, "long" + std::to_string(i++) + ".txt", c.bytes);
        // The small block makes a long line run over about a thousand blocks; the large one is
        // about the size of the line itself. Both are written as std::size_t because the list in
        // braces needs a single type.
        for (const std::size_t block : {std::size_t{1000}, std::size_t{1} << 20}) {
            for (const bool cut_in_caller : {false, true}) {
                // The number i has already moved on, so "case 1" in a message belongs to the file
                // long0.txt.
                SCOPED_TRACE(testing::Message() << "case " << i << " block " << block
                                                << " cut in caller " << cut_in_caller);
                const ScopedWorkShape shape(
                    {.threads = 3, .block_bytes = block, .cut_in_caller = cut_in_caller});
                if (c.refused_line == 0) {
                    ExpectSameSequence(ReadSequenceInBlocks(path, false, 3),
                                       ReadSequenceOneByOne(path, false));
                    continue;
                }
                try {
                    ReadSequenceInBlocks(path, false, 3);
                    ADD_FAILURE() << "not refused";
                } catch (const ListError& error) {
                    EXPECT_EQ(std::string(error.what()),
                              "cannot read \"" + path + "\": line " +
                                  std::to_string(c.refused_line) +
                                  " is too long to be an entry of a list (over 1 MiB)");
                }
                // Reading entry by entry must refuse the list too; here the message is not
                // compared.
                try {
                    ReadSequenceOneByOne(path, false);
                    ADD_FAILURE() << "not refused one by one";
                } catch (const ListError&) {
                }
            }
        }
    }
}

// Hears the reading; throws once it has heard `stop_after` reports.
class StoppingWatch : public ReadingObserver {
  public:
    explicit StoppingWatch(int stop_after) : stop_after_(stop_after) {}
    void Read(std::uint64_t bytes) override {
        total += bytes;
        // Counts first and then compares, so a stop_after of 0 does not match and the watch just
        // listens. The report that throws is included in both sums. They are plain integers, so
        // calls of Read must not overlap.
        if (++reports == stop_after_) {
            throw std::runtime_error("stopped");
        }
    }
    std::uint64_t total = 0;
    int reports = 0;

  private:
    int stop_after_;
};

TEST(BlockReadingTest, TellsTheProgressAndStopsWhenTheObserverThrows) {
    test_support::RandomNumbers random;
    test_support::TempFolder folder;
    const std::string bytes = MakeMixedList(random, 3000);
    const std::string path = WriteList(folder, "list.txt", bytes);
    for (const bool cut_in_caller : {false, true}) {
        SCOPED_TRACE(cut_in_caller);
        const ScopedWorkShape shape(
            {.threads = 4, .block_bytes = 1000, .cut_in_caller = cut_in_caller});
        {
            StoppingWatch watch(0);
            ReadOptions options;
            options.observer = &watch;
            ListReader reader(path, options);
            EntryKeys keys(false);
            EntrySequence sequence;
            ListTally tally;
            WorkerPool pool(4);
            ReadSequence(reader, keys, 0, tally, sequence, pool);
            // The reports add up to the size of the file, with line ends, empty lines and any
            // byte-order mark included.
            EXPECT_EQ(watch.total, bytes.size());
            EXPECT_GT(watch.reports, 10);
        }
        {
            StoppingWatch watch(3);
            ReadOptions options;
            options.observer = &watch;
            ListReader reader(path, options);
            EntryKeys keys(false);
            EntrySequence sequence;
            ListTally tally;
            WorkerPool pool(4);
            EXPECT_THROW(ReadSequence(reader, keys, 0, tally, sequence, pool), std::runtime_error);
            // Once the observer has thrown, it must not be called again, even though blocks may
            // still be in work on other threads.
            EXPECT_EQ(watch.reports, 3);
            EXPECT_LT(watch.total, bytes.size());
        }
    }
}

TEST(WorkerPoolTest, DoesEachIndexOnceAndPassesOnAFailure) {
    for (const unsigned threads : {1U, 2U, 7U}) {
        SCOPED_TRACE(threads);
        WorkerPool pool(threads);
        EXPECT_EQ(pool.Threads(), threads);
        // Atomic because the jobs run on several threads; separate counters show an index done
        // twice or left out, which a common sum could hide.
        std::vector<std::atomic<int>> done(1000);
        pool.ForEach(done.size(), [&](std::size_t index, unsigned thread) {
            EXPECT_LT(thread, threads);
            done[index].fetch_add(1);
        });
        for (const std::atomic<int>& each : done) {
            EXPECT_EQ(each.load(), 1);
        }
        // An exception thrown in a job has to reach the caller of ForEach, on whichever thread the
        // job ran.
        EXPECT_THROW(pool.ForEach(100,
                                  [&](std::size_t index, unsigned) {
                                      if (index == 37) {
                                          throw std::runtime_error("37");
                                      }
                                  }),
                     std::runtime_error);
        // The pool works on after a failure.
        std::atomic<std::size_t> sum{0};
        pool.ForEach(10, [&](std::size_t index, unsigned) { sum += index; });
        // 0 + 1 + ... + 9 = 45, so all ten jobs were done.
        EXPECT_EQ(sum.load(), 45u);
    }
}

TEST(WorkerPoolTest, MakesPiecesOnAnyThreadAndTakesThemInOrder) {
    for (const unsigned threads : {1U, 3U, 8U}) {
        SCOPED_TRACE(threads);
        WorkerPool pool(threads);
        std::vector<std::size_t> taken;
        MakeInOrder<std::vector<std::size_t>>(
            pool, 500,
            [](std::size_t index, std::vector<std::size_t>& piece, unsigned) {
                // Every seventh piece is empty and must still be taken in its turn. assign
                // replaces whatever the piece held before.
                piece.assign(index % 7, index);
            },
            [&](std::size_t index, std::vector<std::size_t>& piece) {
                EXPECT_EQ(piece.size(), index % 7);
                // A plain vector without a lock: the taking must go on one piece at a time,
                // whichever threads make the pieces.
                taken.push_back(index);
            });
        ASSERT_EQ(taken.size(), 500u);
        for (std::size_t i = 0; i < taken.size(); ++i) {
            EXPECT_EQ(taken[i], i);
        }
        // Fails either while a piece is made or while one is taken; both must reach the caller.
        // The two calls share one pool, so the second also shows that the first failure left it
        // usable.
        const auto fail_at = [&](bool in_make) {
            MakeInOrder<int>(
                pool, 100,
                [&](std::size_t index, int&, unsigned) {
                    if (in_make && index == 50) {
                        throw std::runtime_error("make");
                    }
                },
                [&](std::size_t index, int&) {
                    if (!in_make && index == 20) {
                        throw std::runtime_error("take");
                    }
                });
        };
        EXPECT_THROW(fail_at(true), std::runtime_error);
        EXPECT_THROW(fail_at(false), std::runtime_error);
    }
}

}  // namespace
}  // namespace kvor::lists
