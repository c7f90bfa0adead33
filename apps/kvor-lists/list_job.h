// The list work of the window program kvor-lists, without any window: what each operation
// reads, where its result goes, and the run itself, with progress and a way to stop it. The
// work is kvor-list's own, so results, workbooks and messages are the command's; the summary
// says the same in the window's words.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "lists/statistics.h"

namespace kvor::lists_window {

enum class Operation {
    kCheck,
    kDuplicates,
    kCompare,
    kUnion,
    kIntersection,
    kDifference,
    kStatistics
};

// Whether the operation takes a second list (Dvostruki unos, Unija, Presek, Razlika).
bool NeedsSecondList(Operation operation);

// The operation's word in result file names: "provera", "duplikati", "dvostruki unos", ...
std::string OperationWord(Operation operation);

// A list to read (UTF-8 path); an empty sheet or column means the one the engine finds. The
// column is its number from 1, as kvor-list's --column N (a header's text may name two), or
// its header's text.
struct ListSource {
    std::string path;
    std::string sheet;
    std::string column;
};

// What InspectList found in a file.
struct ListShape {
    std::vector<std::string> sheets;   // Excel only, in the workbook's order
    int sheet = -1;                    // the sheet read
    std::vector<std::string> columns;  // CSV and Excel: header texts, or "1", "2", ...
    int column = -1;                   // the column read; -1 when none holds numbers
    // Why a run cannot read the list as it stands (no column of numbers, a sheet that does not
    // read), in the command's words (WindowWords); empty when it can.
    std::string problem;
};

// The sheets and columns of a CSV file or workbook, and those the engine reads; nothing for a
// plain list. Unlike kvor-list, which reads the first sheet, a workbook without a sheet asked
// for is read at its first sheet with a column of numbers. A sheet or table that a run cannot
// read still shows its sheets and columns, with the `problem`. Throws the engine's errors
// (ListError) for a file that does not open at all.
ListShape InspectList(const ListSource& source);

// The result's name beside the first list: "Radnici.xlsx" and kDuplicates give
// "Radnici - duplikati.xlsx", in the same folder.
std::string ResultPath(const std::string& first_list, Operation operation,
                       std::string_view extension = ".xlsx");

struct JobRequest {
    Operation operation = Operation::kCheck;
    ListSource first;
    ListSource second;        // for the operations that need it
    std::string output;       // the workbook (.xlsx)
    std::string html_output;  // Statistika only; may be empty
    std::string as_of;        // YYYY-MM-DD for Statistika; empty: today
};

// How far a run is: `done` of `total`, in bytes of the inputs. Reading them takes the first
// half. Writing the result's rows takes the next quarter, each row counted as an entry's line
// of a plain list (13 digits and a line end), so that a result of every entry of a plain list
// fills it and others fill less of it, never more. Putting the workbook together, which takes
// about as long as its rows and tells nothing on the way, is the last quarter, at the end.
struct JobProgress {
    std::uint64_t done = 0;
    std::uint64_t total = 0;
};

struct JobResult {
    // Lines for the window's memo, in its words (job_summary.h): each list's tally, a count,
    // the first differences or duplicates.
    std::vector<std::string> summary;
    bool found = false;  // something to report (the command's exit status 1)
    std::optional<lists::Statistics> statistics;  // Statistika: for the pyramid
};

// Thrown by RunJob when it was asked to stop.
struct JobCancelled : std::exception {
    const char* what() const noexcept override { return "cancelled"; }
};

// Runs the operation, writing `output` (and `html_output`) through a temporary file renamed when
// done; calls `progress` from the calling thread now and then; checks `stop` often and throws
// JobCancelled, leaving no file. Throws the command's errors otherwise (ListError, in the
// command's words but for its options' hints, WindowWords), leaving no file of the result
// either.
JobResult RunJob(const JobRequest& request, std::stop_token stop,
                 const std::function<void(JobProgress)>& progress);

}  // namespace kvor::lists_window
