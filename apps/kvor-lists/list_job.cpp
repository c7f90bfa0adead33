// A run of one operation: kvor-list's verb, heard by the window's summary and progress.
#include "apps/kvor-lists/list_job.h"

#include <filesystem>
#include <system_error>

#include "apps/kvor-list/result_output.h"
#include "apps/kvor-list/stats_verb.h"
#include "apps/kvor-list/verbs.h"
#include "apps/kvor-lists/command_words.h"
#include "apps/kvor-lists/job_summary.h"
#include "apps/kvor-lists/job_watch.h"
#include "apps/kvor-lists/list_source.h"
#include "lists/list_error.h"
#include "platform/io/file_size_limit.h"

namespace kvor::lists_window {
namespace {

using list_command::OutputFormat;
using list_command::ResultOutput;
using list_command::VerbOptions;

lists::ReadOptions Reading(const ListSource& source, lists::ReadingObserver& observer) {
    lists::ReadOptions options = ReadingOf(source);
    options.observer = &observer;
    return options;
}

const list_command::Verb& VerbOf(Operation operation) {
    switch (operation) {
        case Operation::kCheck:
            return list_command::CheckVerb();
        case Operation::kDuplicates:
            return list_command::DuplicatesVerb();
        case Operation::kCompare:
            return list_command::CompareVerb();
        case Operation::kUnion:
            return list_command::UnionVerb();
        case Operation::kIntersection:
            return list_command::IntersectionVerb();
        case Operation::kDifference:
            return list_command::DifferenceVerb();
        case Operation::kStatistics:
            break;
    }
    return list_command::StatsVerb();
}

// Hears a run for its summary and its progress.
class RunListener final : public list_command::VerbListener {
  public:
    RunListener(JobSummary& summary, JobWatch& watch) : summary_(summary), watch_(watch) {}

    void Say(const std::string& text) override { summary_.Say(text); }
    void Tallies(const std::vector<lists::ListTally>& tallies) override {
        summary_.Tallies(tallies);
    }
    void Row(const std::vector<list_command::Cell>& cells) override {
        summary_.Row(cells);
        watch_.Wrote();
    }

  private:
    JobSummary& summary_;
    JobWatch& watch_;
};

void RemoveFile(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(std::u8string(name.begin(), name.end())),
                            ignored);
}

// Statistika: one reading, then the workbook and, when asked for, the page. Both outputs are
// opened first, so that a name that is refused stops the run before the reading.
JobResult RunStatistics(const JobRequest& request, const VerbOptions& options, JobSummary& summary,
                        JobWatch& watch) {
    const lists::CalendarDate as_of = list_command::StatisticsDate(
        request.as_of.empty() ? std::nullopt : std::optional<std::string>(request.as_of));
    ResultOutput workbook(options, {OutputFormat::kXlsx});
    std::optional<ResultOutput> page;
    if (!request.html_output.empty()) {
        VerbOptions page_options = options;
        page_options.output = request.html_output;
        page.emplace(page_options, std::vector<OutputFormat>{OutputFormat::kHtml});
    }
    list_command::StatisticsRun run = list_command::ReadStatistics(options, as_of);
    watch.CheckStop();
    list_command::WriteStatistics(workbook, run.statistics, run.list_name);
    if (page) {
        list_command::WriteStatistics(*page, run.statistics, run.list_name);
    }
    watch.CheckStop();
    workbook.Finish();
    if (page) {
        try {
            page->Finish();
        } catch (...) {
            RemoveFile(request.output);  // both or neither
            throw;
        }
    }
    summary.Tallies({run.tally});
    JobResult result;
    result.found = !run.all_valid;
    result.summary = summary.Lines(run.statistics.counts.valid);
    result.statistics = std::move(run.statistics);
    return result;
}

}  // namespace

JobResult RunJob(const JobRequest& request, std::stop_token stop,
                 const std::function<void(JobProgress)>& progress) {
    if (request.output.empty()) {
        throw lists::ListError("no result file given");
    }
    // A workbook is written by the Excel library's own writes, past any of ours that would
    // set this: a result past the file-size limit must fail as a full disk does, not end the
    // program.
    ReportFileSizeLimitAsError();
    const bool two = NeedsSecondList(request.operation);
    VerbOptions options;
    options.lists.push_back(request.first.path);
    if (two) {
        options.lists.push_back(request.second.path);
    }
    JobWatch watch(options.lists, std::move(stop), progress);
    JobSummary summary(request.operation);
    options.output = request.output;
    options.reading = Reading(request.first, watch);
    if (two) {
        options.second_reading = Reading(request.second, watch);
    }
    RunListener listener(summary, watch);
    options.listener = &listener;
    try {
        if (request.operation == Operation::kStatistics) {
            JobResult result = RunStatistics(request, options, summary, watch);
            watch.Finish();
            return result;
        }
        const int status = VerbOf(request.operation).run(options);
        watch.Finish();
        return {summary.Lines(), status == list_command::kSomethingToReport, std::nullopt};
    } catch (const list_command::UsageError& error) {
        // The window makes no usage errors but for a date or a file's name: say them as files'.
        throw lists::ListError(error.what());
    } catch (const lists::ListError& error) {
        throw lists::ListError(WindowWords(error.what()));
    }
}

}  // namespace kvor::lists_window
