/*
 * Checks what a run of a list operation hands back: the result file, the summary lines, the
 * progress reports and the errors, with kvor-list's verbs run on the same input as the yardstick
 * for results and messages. Lists are written to temporary folders, a JobRequest naming them goes
 * to RunJob with a stop token and a progress callback, and then the JobResult and the files on
 * disk are examined. The long lists are shared by several tests, which must leave their folder as
 * they found it. Other tests call the summary wording, the naming of results and the inspection of
 * a list directly.
 */
#include "apps/kvor-lists/list_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stop_token>
#include <string>
#include <vector>

#include "apps/kvor-list/verbs.h"
#include "apps/kvor-lists/command_words.h"
#include "apps/kvor-lists/summary_words.h"
#include "check/number_details.h"
#include "lists/list_error.h"
#include "lists/xlsx/sheet_reader.h"
#include "lists/xlsx/table_writer.h"
#include "tests/lists/sample_numbers.h"
#include "tests/support/temp_folder.h"

namespace kvor::lists_window {
namespace {

using test_support::TempFolder;

// A path as the window hands it on: UTF-8, whatever the system's code page.
std::string Utf8(const std::filesystem::path& path) {
    // u8string gives char8_t characters, a type that std::string does not accept, so the bytes are
    // copied one by one and stay unchanged.
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// The way back from Utf8. Going through char8_t makes the path read the bytes as UTF-8; a path
// built from a plain std::string would take them in the system's own encoding, which on Windows
// spoils Cyrillic names.
std::filesystem::path FromUtf8(const std::string& text) {
    return {std::u8string(text.begin(), text.end())};
}

// Must give the same numbers for the same count on each call: SetUp builds the lists from
// Numbers(20), and the summary test calls it again to know what those lists hold. The counts
// expected below also need the numbers to differ from one another.
std::vector<std::string> Numbers(std::size_t count) {
    std::vector<std::string> numbers;
    for (const auto& fields : test_support::RandomValidFields(count)) {
        numbers.push_back(test_support::MakeNumberText(fields));
    }
    return numbers;
}

// Every row of a workbook's first sheet, each with its number.
std::vector<std::pair<std::uint64_t, std::vector<std::string>>> SheetRows(const std::string& path) {
    // The row numbers are kept beside the cells, so a row that is shifted or left out makes two
    // sheets differ even when their texts agree.
    xlsx::SheetReader reader(path);
    std::vector<std::pair<std::uint64_t, std::vector<std::string>>> rows;
    std::vector<std::string> cells;
    while (const auto row = reader.NextRow(cells)) {
        rows.emplace_back(*row, cells);
    }
    return rows;
}

// The files in `folder`, by name.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(Utf8(entry.path().filename()));
    }
    // A directory iterator gives its entries in no particular order; sorted, two listings can be
    // compared directly.
    std::sort(names.begin(), names.end());
    return names;
}

// kvor-list run as the command runs it, on its arguments; returns its exit status.
int RunCommand(const list_command::Verb& verb, const std::vector<std::string>& arguments) {
    return list_command::RunVerb(verb, arguments);
}

// Two small lists that every operation finds something in: A a plain list with repeats, an
// invalid number and an empty line; B a CSV file with a header, partly A's numbers, one typed
// wrong.
class TwoLists : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::vector<std::string> n = Numbers(20);
        std::string a;
        for (const std::string& line :
             {n[0], n[1], n[2], n[3], n[4], n[3], std::string("1234567890123"), n[5], std::string(),
              n[6], n[7], n[3], n[1], n[8]}) {
            a += line + "\r\n";
        }
        first_ = Utf8(folder_.Path() / "Radnici.txt");
        test_support::WriteBytes(folder_.Path() / "Radnici.txt", a);
        std::string wrong = n[4];
        // Moves the check digit on by one, with 9 going to 0, so it differs from the right one
        // whatever it was. The other twelve digits stay, which makes this an n4 typed wrong and
        // the one invalid entry of B.
        wrong[12] = wrong[12] == '9' ? '0' : static_cast<char>(wrong[12] + 1);
        // The header takes row 1, so the first number of B is in row 2, and the numbers are in the
        // second column.
        std::string b = "Ime;JMBG\r\n";
        for (const std::string& number : {n[0], n[1], n[2], n[3], wrong, n[5], n[9], n[6], n[10]}) {
            b += "Ana;" + number + "\r\n";
        }
        second_ = Utf8(folder_.Path() / "Drugi.csv");
        test_support::WriteBytes(folder_.Path() / "Drugi.csv", b);
    }

    TempFolder folder_;
    std::string first_;
    std::string second_;
};

TEST_F(TwoLists, EveryOperationWritesWhatTheCommandWrites) {
    // The memo's first lines: each list's tally in the window's words, the first one's with
    // its repeats where the operation counts them, then the count.
    const std::string checked =
        "Lista \"Radnici.txt\": 13 unosa, 1 neispravan, 1 prazan red "
        "preskocen";
    // The three repeats are the 12 valid entries less the 9 different ones: n3 comes two more
    // times and n1 once more.
    const std::string keyed =
        "Lista \"Radnici.txt\": 13 unosa, 3 ponovljena, 1 neispravan, 1 "
        "prazan red preskocen";
    const std::string second = "Druga lista \"Drugi.csv\": 9 unosa, 1 neispravan";
    struct Case {
        Operation operation;
        const list_command::Verb& verb;
        std::vector<std::string> lines;
        int status;  // the command's
    };
    // The set operations count invalid entries as well. A has 10 different entries and B has 9,
    // with n0, n1, n2, n3, n5 and n6 in both: the intersection is 6, the difference 10 - 6 = 4,
    // the union 10 + 9 - 6 = 13. The comparison goes by order and keeps repeats: of A's 13 entries
    // 5 are missing in B, the other 8 are matched, 2 of them changed, and 1 added entry makes up
    // B's 9.
    const Case cases[] = {
        {Operation::kCheck, list_command::CheckVerb(), {checked, "Neispravni: 1"}, 1},
        {Operation::kDuplicates, list_command::DuplicatesVerb(), {keyed, "Duplikati: 2"}, 1},
        {Operation::kCompare,
         list_command::CompareVerb(),
         {checked, second, "Razlike: 8 (izmenjeno 2, nedostaje 5, dodato 1)"},
         1},
        {Operation::kUnion, list_command::UnionVerb(), {keyed, second, "Unija: 13"}, 1},
        {Operation::kIntersection,
         list_command::IntersectionVerb(),
         {keyed, second, "Presek: 6"},
         1},
        {Operation::kDifference, list_command::DifferenceVerb(), {keyed, second, "Razlika: 4"}, 1},
        {Operation::kStatistics,
         list_command::StatsVerb(),
         {keyed, "Ispravni razliciti brojevi: 9"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(OperationWord(c.operation));
        JobRequest request;
        request.operation = c.operation;
        request.first.path = first_;
        // Set for every operation, also for those that take one list. The progress total checked
        // at the end of the loop shows that a second list which is not needed is not counted.
        request.second.path = second_;
        request.output = ResultPath(first_, c.operation);
        request.as_of = "2026-12-18";
        std::vector<std::string> arguments = {first_};
        if (NeedsSecondList(c.operation)) {
            arguments.push_back(second_);
        }
        // Statistics have two results, a page and a workbook, while the command is given one
        // output at a time. It therefore runs twice, here for the page and below for the workbook.
        // The fixed date keeps ages the same in the command's run and in the job's, whatever day
        // the test runs.
        if (c.operation == Operation::kStatistics) {
            request.html_output = ResultPath(first_, c.operation, ".html");
            arguments.insert(arguments.begin(), {"--as-of", "2026-12-18"});
            arguments.insert(arguments.end(), {"-o", Utf8(folder_.Path() / "command.html")});
            // GoogleTest allows one capture of stderr at a time, so each capture is fetched before
            // the next one starts.
            testing::internal::CaptureStderr();
            EXPECT_EQ(RunCommand(c.verb, arguments), c.status);
            testing::internal::GetCapturedStderr();
            // Drops the "-o" and the page's path again, so that the lines after this block can add
            // the workbook's output as they do for the other operations.
            arguments.resize(arguments.size() - 2);
        }
        arguments.insert(arguments.end(), {"-o", Utf8(folder_.Path() / "command.xlsx")});
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunCommand(c.verb, arguments), c.status);
        testing::internal::GetCapturedStderr();

        std::vector<JobProgress> progress;
        const JobResult result =
            RunJob(request, {}, [&](JobProgress now) { progress.push_back(now); });

        // Workbooks are compared by their rows and cells, not by the bytes of the file; the
        // statistics page below has to agree byte for byte.
        EXPECT_EQ(SheetRows(request.output), SheetRows(Utf8(folder_.Path() / "command.xlsx")));
        if (c.operation == Operation::kStatistics) {
            EXPECT_EQ(test_support::ReadBytes(FromUtf8(request.html_output)),
                      test_support::ReadBytes(folder_.Path() / "command.html"));
            ASSERT_TRUE(result.statistics.has_value());
            EXPECT_EQ(result.statistics->counts.valid, 9u);
        } else {
            EXPECT_FALSE(result.statistics.has_value());
        }
        EXPECT_EQ(result.found, c.status == 1);
        // Must stop the test here if it fails: the next check builds a range of c.lines.size()
        // lines, which would run past the end of a shorter summary. More lines are allowed, since
        // the results found follow the counts.
        ASSERT_GE(result.summary.size(), c.lines.size());
        EXPECT_EQ(std::vector<std::string>(result.summary.begin(),
                                           result.summary.begin() + c.lines.size()),
                  c.lines);
        ASSERT_FALSE(progress.empty());
        EXPECT_EQ(progress.back().done, progress.back().total);
        // In bytes of the lists read (list_job.h).
        const std::uint64_t inputs =
            std::filesystem::file_size(FromUtf8(first_)) +
            (NeedsSecondList(c.operation) ? std::filesystem::file_size(FromUtf8(second_)) : 0);
        // Each byte read counts four times, which leaves room in the total for the work after the
        // reading. For lists of 300 and 200 bytes the total is 2000.
        EXPECT_EQ(progress.back().total, inputs * 4);
    }
}

TEST_F(TwoLists, SummaryShowsTheFirstResultsInTheWindowsWords) {
    JobRequest request;
    request.operation = Operation::kDuplicates;
    request.first.path = first_;
    request.output = ResultPath(first_, request.operation);
    // A default stop token can't ask for a stop, and an empty progress function is accepted, so a
    // caller may leave out both.
    const JobResult result = RunJob(request, {}, {});
    const std::vector<std::string> numbers = Numbers(20);
    // One tally line, one count line and one line for each of the two repeated numbers.
    ASSERT_EQ(result.summary.size(), 4u);
    EXPECT_EQ(result.summary[1], "Duplikati: 2");
    EXPECT_EQ(result.summary[2], numbers[1] + ": 2 puta, redovi 2, 13");
    EXPECT_EQ(result.summary[3], numbers[3] + ": 3 puta, redovi 4, 6, 12");

    request.operation = Operation::kCheck;
    request.output = ResultPath(first_, request.operation);
    const JobResult check = RunJob(request, {}, {});
    ASSERT_EQ(check.summary.size(), 3u);
    // The entry has the full 13 digits, so the reason given is its check digit and not its length.
    EXPECT_EQ(check.summary[2], "red 7: 1234567890123 (kontrolna cifra)");
}

TEST_F(TwoLists, EachListReadsItsOwnColumn) {
    // The second list's numbers are in its column "JMBG"; naming the first's "Ime" would fail.
    JobRequest request;
    request.operation = Operation::kIntersection;
    request.first.path = second_;
    // A column can be named by its number, counted from 1; here "2" is the one headed "JMBG". The
    // plain list given as the second has no columns, and its own column field stays empty.
    request.first.column = "2";
    request.second.path = first_;
    request.output = Utf8(folder_.Path() / "presek.xlsx");
    const JobResult result = RunJob(request, {}, {});
    // Two tallies, the count, and one line for each of the six common numbers.
    ASSERT_EQ(result.summary.size(), 9u);
    EXPECT_EQ(result.summary[2], "Presek: 6");
    // Each result with the list it is taken from, as the fields name them.
    EXPECT_TRUE(result.summary[3].ends_with(" (lista, red 2)")) << result.summary[3];
}

TEST(RunJob, ErrorsAreTheCommandsMessages) {
    TempFolder folder;
    test_support::WriteBytes(folder.Path() / "Imena.csv", "Ime;Grad\r\nAna;Novi Sad\r\n");
    test_support::WriteBytes(folder.Path() / "Lista.txt", "0101990710006\r\n");
    struct Case {
        const char* reason;
        std::string list;
    };
    const Case cases[] = {
        {"a list that is not there", Utf8(folder.Path() / "Nema.txt")},
        {"a CSV file without numbers", Utf8(folder.Path() / "Imena.csv")},
        {"a folder", Utf8(folder.Path())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        std::string command_message;
        try {
            const list_command::Verb& verb = list_command::DuplicatesVerb();
            list_command::VerbOptions options =
                list_command::ParseVerbOptions(verb.shape, {c.list, "-o", "x.xlsx"});
            // Runs the verb directly and not through RunVerb, so the ListError comes out as an
            // exception whose message can be kept; RunVerb gives back an exit status and writes
            // the message to stderr.
            verb.run(options);
        } catch (const lists::ListError& error) {
            command_message = error.what();
        }
        // Without this check, a command that raised no error would leave an empty text to compare
        // with, and the case would say nothing about the command's message.
        ASSERT_FALSE(command_message.empty());
        JobRequest request;
        request.operation = Operation::kDuplicates;
        request.first.path = c.list;
        request.output = Utf8(folder.Path() / "rezultat.xlsx");
        try {
            RunJob(request, {}, {});
            ADD_FAILURE() << "no error";
        } catch (const lists::ListError& error) {
            // The message is the command's after WindowWords has put it in the window's terms, so
            // a change of wording in the engine has to pass through that function as well.
            EXPECT_EQ(error.what(), WindowWords(command_message));
        }
        // A run that fails must not leave a result behind, not even an empty one.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "rezultat.xlsx"));
    }
    // A refused name is said as the command says it too, before anything is read.
    JobRequest request;
    request.operation = Operation::kDuplicates;
    request.first.path = Utf8(folder.Path() / "Lista.txt");
    // The result would replace the list it is made from. The check after the refusal makes sure
    // that the list still has its bytes.
    request.output = request.first.path;
    EXPECT_THROW(RunJob(request, {}, {}), lists::ListError);
    EXPECT_EQ(test_support::ReadBytes(folder.Path() / "Lista.txt"), "0101990710006\r\n");
}

// A list long enough that the reading reports before its end.
class LongLists : public ::testing::Test {
  protected:
    // Built once for the suite because the lists are large: 150 rounds of 1000 numbers at 15 bytes
    // a line make 2,250,000 bytes of text, and the workbook gets 70,000 rows. The tests share the
    // folder and must not change these two files.
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        const std::vector<std::string> numbers = Numbers(1000);
        std::string text;
        for (int round = 0; round < 150; ++round) {
            for (const std::string& number : numbers) {
                text += number + "\r\n";
            }
        }
        test_support::WriteBytes(folder_->Path() / "Dugi.txt", text);
        xlsx::TableWriter writer(Utf8(folder_->Path() / "Dugi.xlsx"), "Radnici", {"JMBG"});
        for (int round = 0; round < 70; ++round) {
            for (const std::string& number : numbers) {
                writer.AddRow({std::string_view(number)});
            }
        }
        // The workbook must be closed before a test reads it.
        writer.Close();
    }
    static void TearDownTestSuite() {
        // The folder is held by a plain static pointer, which nothing else frees; it is set to
        // null so that no stale pointer remains.
        delete folder_;
        folder_ = nullptr;
    }
    static TempFolder* folder_;  // NOLINT: written once for the suite's tests
};

TempFolder* LongLists::folder_ = nullptr;

TEST_F(LongLists, AStopLeavesNoFile) {
    struct Case {
        Operation operation;
        const char* list;
    };
    const Case cases[] = {
        {Operation::kDuplicates, "Dugi.txt"},  {Operation::kCheck, "Dugi.txt"},
        {Operation::kCompare, "Dugi.txt"},     {Operation::kDifference, "Dugi.xlsx"},
        {Operation::kStatistics, "Dugi.xlsx"},
    };
    // Taken before the first run, so any file left by a stopped one, a half-written or temporary
    // file included, shows as a difference.
    const std::vector<std::string> before = FilesIn(folder_->Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(OperationWord(c.operation));
        JobRequest request;
        request.operation = c.operation;
        request.first.path = Utf8(folder_->Path() / c.list);
        request.second.path = request.first.path;
        request.output = ResultPath(request.first.path, c.operation);
        request.html_output = ResultPath(request.first.path, c.operation, ".html");
        // A stop that has been requested can't be taken back, so each case needs a source of its
        // own.
        std::stop_source stop;
        std::vector<JobProgress> progress;
        EXPECT_THROW(RunJob(request, stop.get_token(),
                            [&](JobProgress now) {
                                progress.push_back(now);
                                // The first report has done at 0 and marks the start. Asking for
                                // the stop at the first report above 0 places it in the middle of
                                // the reading.
                                if (now.done > 0) {
                                    stop.request_stop();
                                }
                            }),
                     JobCancelled);
        EXPECT_EQ(FilesIn(folder_->Path()), before);
        // Stopped at the first report after the start, well before the end.
        ASSERT_EQ(progress.size(), 2u);
        EXPECT_GT(progress[1].done, 0u);
        EXPECT_LT(progress[1].done, progress[1].total);
    }
    // Stopped while the rows of a long result are written, after the reading.
    JobRequest request;
    request.operation = Operation::kCheck;
    request.first.path = Utf8(folder_->Path() / "Dugi.xlsx");
    request.output = ResultPath(request.first.path, request.operation);
    std::stop_source stop;
    std::uint64_t stopped_at = 0;
    EXPECT_THROW(RunJob(request, stop.get_token(),
                        [&](JobProgress now) {
                            // Above half of the total the reading is over, so the stop falls into
                            // the writing. Testing stop_requested keeps stopped_at at the report
                            // that first asked for it.
                            if (now.done > now.total / 2 && !stop.stop_requested()) {
                                stopped_at = now.done;
                                stop.request_stop();
                            }
                        }),
                 JobCancelled);
    // Shows that the run was cancelled by the stop asked for past the halfway mark.
    EXPECT_GT(stopped_at, 0u);
    EXPECT_EQ(FilesIn(folder_->Path()), before);
}

// Reading is the first half of a run, writing the result's rows the next quarter, and putting
// the workbook together the rest, at the end: the bar never runs ahead of the work.
TEST_F(LongLists, ProgressCoversTheReadingAndTheWriting) {
    struct Case {
        const char* list;
        Operation operation;
        std::uint64_t before_the_end;  // quarters of the whole, at the last report before it
    };
    const Case cases[] = {
        // Few rows: the writing's share is hardly begun when the run ends.
        {"Dugi.txt", Operation::kDuplicates, 2},
        {"Dugi.xlsx", Operation::kDuplicates, 2},
        // A row for every line of a plain list, written as it is read: its share is full.
        {"Dugi.txt", Operation::kCheck, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + ", " + OperationWord(c.operation));
        JobRequest request;
        request.operation = c.operation;
        request.first.path = Utf8(folder_->Path() / c.list);
        request.output = Utf8(folder_->Path() / "rezultat.xlsx");
        std::vector<JobProgress> progress;
        RunJob(request, {}, [&](JobProgress now) { progress.push_back(now); });
        // Besides the start and the end there must be at least one report between them; the index
        // of the last but one report below relies on this.
        ASSERT_GT(progress.size(), 2u);
        const std::uint64_t total = 4 * std::filesystem::file_size(FromUtf8(request.first.path));
        EXPECT_EQ(progress.front().done, 0u);
        EXPECT_EQ(progress.back().done, total);
        EXPECT_EQ(progress.back().total, total);
        // Equal neighbours are allowed; a report that goes back is not.
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end(),
                                   [](JobProgress a, JobProgress b) { return a.done < b.done; }));
        const std::uint64_t before = progress[progress.size() - 2].done;
        // The last report before the end must lie within one quarter of the total. For the text
        // list the total is 9,000,000 and a quarter 2,250,000: the duplicates must be at 4,500,000
        // or more but below 6,750,000, and the check at 6,750,000 or more but below 9,000,000.
        EXPECT_GE(before, total / 4 * c.before_the_end);
        EXPECT_LT(before, total / 4 * (c.before_the_end + 1));
        // Leaves the shared folder with just its two lists for the next case and the other tests.
        std::filesystem::remove(FromUtf8(request.output));
    }
}

TEST(RunJob, AStopBeforeTheStartReadsNothing) {
    TempFolder folder;
    test_support::WriteBytes(folder.Path() / "Lista.txt", "0101990710006\r\n");
    JobRequest request;
    request.operation = Operation::kUnion;
    request.first.path = request.second.path = Utf8(folder.Path() / "Lista.txt");
    request.output = Utf8(folder.Path() / "unija.xlsx");
    std::stop_source stop;
    // Requested before RunJob is called, so the token is already stopped on entry. The run must
    // still end with JobCancelled, not with an empty result, and no output file may appear.
    stop.request_stop();
    EXPECT_THROW(RunJob(request, stop.get_token(), {}), JobCancelled);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"Lista.txt"});
}

TEST(SummaryWords, EveryReasonOfTheCheckHasAWord) {
    const std::vector<std::string> words = {"duzina", "kontrolna cifra", "datum", "godina",
                                            "region"};
    std::vector<std::string> given;
    for (const FailedRule rule : {FailedRule::kLength, FailedRule::kCheckDigit, FailedRule::kDate,
                                  FailedRule::kYear, FailedRule::kRegion}) {
        // The words are looked up by the engine's own rule names, so a rule renamed there without
        // a change in ReasonWord comes back untranslated and fails here.
        given.push_back(ReasonWord(FailedRuleName(rule)));
    }
    EXPECT_EQ(given, words);
    EXPECT_EQ(ReasonWord("something new"), "something new") << "kept as the engine says it";
}

// The form goes by the last digits: the first for numbers ending in 1 but not 11, the second for 2
// to 4 but not 12 to 14, the third for the rest. So 101 takes the first, while 111 and 1012 take
// the third. In the table the second and third forms are the same word; the checks after the loop
// use three different ones.
TEST(SummaryWords, CountsTakeTheFormThatTheirNumberWants) {
    const struct {
        std::uint64_t count;
        const char* text;
    } cases[] = {
        {0, "0 unosa"},       {1, "1 unos"},    {2, "2 unosa"},     {4, "4 unosa"},
        {5, "5 unosa"},       {11, "11 unosa"}, {12, "12 unosa"},   {14, "14 unosa"},
        {21, "21 unos"},      {22, "22 unosa"}, {111, "111 unosa"}, {101, "101 unos"},
        {1012, "1012 unosa"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(Counted(c.count, "unos", "unosa", "unosa"), c.text);
    }
    EXPECT_EQ(Counted(3, "neispravan", "neispravna", "neispravnih"), "3 neispravna");
    EXPECT_EQ(Counted(13, "neispravan", "neispravna", "neispravnih"), "13 neispravnih");
    EXPECT_EQ(Counted(31, "neispravan", "neispravna", "neispravnih"), "31 neispravan");
}

TEST(SummaryWords, ATallyNamesItsListByItsFileNameAndLeavesOutWhatIsNone) {
    lists::ListTally tally;
    tally.name = "/home/ana/Spiskovi/Radnici.csv";
    tally.entries = 25;
    // While distinct is not set the tally says nothing about repeats, as for operations that do
    // not count them.
    EXPECT_EQ(TallyWords("Lista", tally), "Lista \"Radnici.csv\": 25 unosa");
    // Repeats are worked out as entries less distinct: 25 - 22 = 3. The number restored is not a
    // part of its own but stands in brackets after the zeros lost.
    tally.distinct = 22;
    tally.invalid = 2;
    tally.leading_zero_lost = 5;
    tally.restored = 1;
    tally.empty = 2;
    EXPECT_EQ(TallyWords("Druga lista", tally),
              "Druga lista \"Radnici.csv\": 25 unosa, 3 ponovljena, 2 neispravna, 5 izgubljenih "
              "vodecih nula (1 vracena), 2 prazna reda preskocena");
}

TEST(ResultPath, NamesTheResultAfterTheListAndTheOperation) {
    struct Case {
        std::string list;
        Operation operation;
        std::string extension;
        std::string result;
    };
    // Just the last extension of the file name is taken off: "Radnici.2024.csv" keeps ".2024", and
    // the dot in the folder "ana.b" does not count as one. Both kinds of path separator are kept
    // as they are.
    const Case cases[] = {
        {"/home/ana/Radnici.xlsx", Operation::kDuplicates, ".xlsx",
         "/home/ana/Radnici - duplikati.xlsx"},
        {"C:\\Liste\\Radnici.csv", Operation::kCompare, ".xlsx",
         "C:\\Liste\\Radnici - dvostruki unos.xlsx"},
        {"/home/ana/Радници.txt", Operation::kStatistics, ".html",
         "/home/ana/Радници - statistika.html"},
        {"/home/ana.b/spisak", Operation::kCheck, ".xlsx", "/home/ana.b/spisak - provera.xlsx"},
        {"Radnici.2024.csv", Operation::kUnion, ".xlsx", "Radnici.2024 - unija.xlsx"},
        {"A.txt", Operation::kIntersection, ".xlsx", "A - presek.xlsx"},
        {"A.txt", Operation::kDifference, ".xlsx", "A - razlika.xlsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(ResultPath(c.list, c.operation, c.extension), c.result);
    }
}

TEST(RunJob, ListsWithCyrillicNames) {
    TempFolder folder;
    // The Cyrillic name passes through both conversions and through ResultPath, and the result is
    // then looked for under its exact name.
    const std::filesystem::path list = folder.Path() / FromUtf8("Радници.txt");
    test_support::WriteBytes(list, "0101990710006\r\n0101990710006\r\n");
    JobRequest request;
    request.operation = Operation::kDuplicates;
    request.first.path = Utf8(list);
    request.output = ResultPath(request.first.path, request.operation);
    const JobResult result = RunJob(request, {}, {});
    EXPECT_TRUE(result.found);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / FromUtf8("Радници - duplikati.xlsx")));
    EXPECT_EQ(SheetRows(request.output).size(), 2u);
}

TEST(InspectList, FindsTheColumnsAndSheets) {
    TempFolder folder;
    test_support::WriteBytes(folder.Path() / "Radnici.csv",
                             "Ime;JMBG;Grad\r\nAna;0101990710006;Novi Sad\r\n");
    test_support::WriteBytes(folder.Path() / "Bez zaglavlja.csv",
                             "Ana,0101990710006\r\nBora,1501985710013,x\r\n");
    test_support::WriteBytes(folder.Path() / "Imena.csv", "Ime;Grad\r\nAna;Novi Sad\r\n");
    test_support::WriteBytes(folder.Path() / "Lista.txt", "0101990710006\r\n");
    struct Case {
        const char* reason;
        ListSource source;
        ListShape shape;  // its problem: a part of it, naming the file
    };
    const std::string fixtures = KVOR_XLSX_FIXTURES;
    const std::string workbook = fixtures + "/list.xlsx";
    const std::string notes_first = fixtures + "/notes-first.xlsx";
    // A source is the path, the sheet and the column, where an empty text leaves the choice to
    // InspectList. A shape is the sheets, the index of the one read, the columns, the index of the
    // column read, and the problem. Both indexes count from 0, and -1 means none: in
    // "Ime;JMBG;Grad" the numbers are in column 1. Columns without a header get names counted from
    // 1, so there index 1 is the column named "2".
    const Case cases[] = {
        {"a header names the columns",
         {Utf8(folder.Path() / "Radnici.csv"), "", ""},
         {{}, -1, {"Ime", "JMBG", "Grad"}, 1, ""}},
        {"a column asked for is the one read",
         {Utf8(folder.Path() / "Radnici.csv"), "", "Grad"},
         {{}, -1, {"Ime", "JMBG", "Grad"}, 2, ""}},
        {"without a header the columns are numbered, as wide as the widest row",
         {Utf8(folder.Path() / "Bez zaglavlja.csv"), "", ""},
         {{}, -1, {"1", "2", "3"}, 1, ""}},
        {"a CSV file without numbers offers its columns, and says why none is read",
         {Utf8(folder.Path() / "Imena.csv"), "", ""},
         {{},
          -1,
          {"Ime", "Grad"},
          -1,
          "\"" + Utf8(folder.Path() / "Imena.csv") + "\" has no column of numbers"}},
        {"a workbook's sheets, the first with cells read",
         {workbook, "", ""},
         {{"Radnici", "Drugi"}, 0, {"JMBG", "Ime", "Broj"}, 0, ""}},
        {"a sheet without numbers asked for: its columns, the sheets, and why none is read",
         {workbook, "Drugi", ""},
         {{"Radnici", "Drugi"}, 1, {"1", "druga lista"}, -1, "list.xlsx\" has no column"}},
        {"notes on the first sheet: the first sheet with numbers is read",
         {notes_first, "", ""},
         {{"Napomene", "Spisak"}, 1, {"Ime", "JMBG"}, 1, ""}},
        {"the notes asked for: their columns to choose from",
         {notes_first, "Napomene", ""},
         {{"Napomene", "Spisak"}, 0, {"Spisak radnika", "mart"}, -1, "notes-first.xlsx"}},
        {"a plain list has no columns", {Utf8(folder.Path() / "Lista.txt"), "", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        const ListShape shape = InspectList(c.source);
        EXPECT_EQ(shape.sheets, c.shape.sheets);
        EXPECT_EQ(shape.sheet, c.shape.sheet);
        EXPECT_EQ(shape.columns, c.shape.columns);
        EXPECT_EQ(shape.column, c.shape.column);
        // An empty text is found in any text, so the cases without a problem need an exact
        // comparison; a search would pass whatever message came back.
        if (c.shape.problem.empty()) {
            EXPECT_EQ(shape.problem, "");
        } else {
            EXPECT_NE(shape.problem.find(c.shape.problem), std::string::npos) << shape.problem;
            // The window's words for what to do, not the command line's.
            EXPECT_NE(shape.problem.find("; izaberite kolonu"), std::string::npos) << shape.problem;
            EXPECT_EQ(shape.problem.find("--"), std::string::npos) << shape.problem;
        }
    }
    // kvor-list itself still reads the first sheet unless told another.
    testing::internal::CaptureStderr();
    // The same workbook is read by InspectList above from its second sheet. The command stays with
    // the first sheet, finds no numbers there and fails with its own advice.
    EXPECT_EQ(RunCommand(list_command::DuplicatesVerb(), {notes_first}), list_command::kError);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("name one with --column"),
              std::string::npos);
    // A file that does not open at all offers nothing: the engine's message.
    EXPECT_THROW(InspectList({fixtures + "/truncated.xlsx", "", ""}), lists::ListError);
    EXPECT_THROW(InspectList({Utf8(folder.Path() / "Nema.csv"), "", ""}), lists::ListError);
}

}  // namespace
}  // namespace kvor::lists_window
