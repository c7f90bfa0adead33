#include "apps/kvor-lists/job_summary.h"

#include "apps/kvor-list/result_output.h"
#include "apps/kvor-lists/summary_words.h"

namespace kvor::lists_window {
namespace {

// The rows below are those that kvor-list's verbs write to a CSV file or workbook, a column
// for each of their header's names.

// check: line, number, valid, reason, ...; only the invalid ones are results.
std::string CheckLine(const std::vector<list_command::Cell>& row) {
    return "red " + row[0].text + ": " + row[1].text + " (" + ReasonWord(row[3].text) + ")";
}

// duplicates: number, count, lines.
std::string DuplicateLine(const std::vector<list_command::Cell>& row) {
    return row[0].text + ": " + row[1].text + " puta, redovi " + row[2].text;
}

// compare: kind, first line, second line, first, second, ...
std::string DifferenceLine(const std::vector<list_command::Cell>& row) {
    const auto side = [&](std::size_t text, std::size_t line) {
        return row[text].text + " (red " + row[line].text + ")";
    };
    if (row[0].text == "changed") {
        return "izmenjen: " + side(3, 1) + " / " + side(4, 2);
    }
    if (row[0].text == "missing") {
        return "nedostaje u drugoj: " + side(3, 1);
    }
    return "dodat u drugoj: " + side(4, 2);
}

// union, intersection, difference: number, list (A or B), line.
std::string SetLine(const std::vector<list_command::Cell>& row) {
    return row[0].text + " (" + (row[1].text == "A" ? "lista" : "druga lista") + ", red " +
           row[2].text + ")";
}

std::string CountLabel(Operation operation) {
    switch (operation) {
        case Operation::kCheck:
            return "Neispravni";
        case Operation::kDuplicates:
            return "Duplikati";
        case Operation::kCompare:
            return "Razlike";
        case Operation::kUnion:
            return "Unija";
        case Operation::kIntersection:
            return "Presek";
        case Operation::kDifference:
            return "Razlika";
        case Operation::kStatistics:
            return "Ispravni razliciti brojevi";
    }
    return {};
}

}  // namespace

void JobSummary::Row(const std::vector<list_command::Cell>& row) {
    std::string line;
    switch (operation_) {
        case Operation::kCheck:
            if (row.size() < 4 || row[2].text != "no") {
                return;
            }
            line = CheckLine(row);
            break;
        case Operation::kDuplicates:
            line = DuplicateLine(row);
            break;
        case Operation::kCompare:
            line = DifferenceLine(row);
            ++(row[0].text == "changed" ? changed_ : row[0].text == "missing" ? missing_ : added_);
            break;
        case Operation::kUnion:
        case Operation::kIntersection:
        case Operation::kDifference:
            line = SetLine(row);
            break;
        case Operation::kStatistics:
            return;  // the tables of the statistics: the window draws them
    }
    ++results_;
    if (shown_.size() < kShown) {
        shown_.push_back(std::move(line));
    }
}

std::vector<std::string> JobSummary::Lines(std::uint64_t valid) const {
    std::vector<std::string> lines;
    for (std::size_t list = 0; list < tallies_.size(); ++list) {
        // As the window's fields name them.
        lines.push_back(TallyWords(list == 0 ? "Lista" : "Druga lista", tallies_[list]));
    }
    const std::uint64_t count = operation_ == Operation::kStatistics ? valid : results_;
    std::string total = CountLabel(operation_) + ": " + std::to_string(count);
    if (operation_ == Operation::kCompare && count > 0) {
        total += " (izmenjeno " + std::to_string(changed_) + ", nedostaje " +
                 std::to_string(missing_) + ", dodato " + std::to_string(added_) + ")";
    }
    lines.push_back(std::move(total));
    lines.insert(lines.end(), shown_.begin(), shown_.end());
    if (results_ > shown_.size()) {
        lines.push_back("... i jos " + std::to_string(results_ - shown_.size()));
    }
    return lines;
}

}  // namespace kvor::lists_window
