/*
 * Collects one or two list files with their sheet and column, turns them into a job request and
 * runs it on a worker thread. A new path, from the dialog or a drop, goes through SetList, which
 * discards the old result and lets Inspect refill the drop-downs; Run then checks the inputs and
 * hands over to StartRun. The worker touches the window's results only through work posted back to
 * the window's thread, and a run counter drops posts that come too late. SetRunning derives which
 * controls are usable from the running flag, the chosen operation and output_, so those must be up
 * to date before it is called.
 */
#include "apps/kvor-lists/Lists.h"

#include <chrono>
#include <exception>
#include <utility>
#include <vector>

#include "apps/kvor-lists/age_pyramid.h"
#include "apps/kvor-lists/utf8_path.h"
#include "platform/forms/application.h"
#include "platform/forms/error_box.h"

TListsForm* ListsForm = nullptr;

namespace {

namespace forms = kvor::forms;
namespace job = kvor::lists_window;

// clang-format off
const auto kPublished = KVOR_PUBLISHED(TListsForm,
    LOperation, COperation, LList, EList, BList, LSheet, CSheet, LColumn, CColumn,
    LList2, EList2, BList2, LSheet2, CSheet2, LColumn2, CColumn2,
    BRun, BCancel, ProgressBar, MSummary, PPyramid, BOpen, BOpenFolder, BHtml, BClose,
    FormCreate, FormDropFiles, COperationChange, BListClick, BList2Click, CSheetChange,
    CSheet2Change, CColumnChange, CColumn2Change, BRunClick, BCancelClick, BOpenClick,
    BOpenFolderClick, BHtmlClick, BCloseClick);
// clang-format on

// What the summary says while there is no result.
constexpr const char* kHint = "Izaberite operaciju i listu, pa Pokreni.";

// Progress is posted at most this often, and only when the bar would move: a fast reader must
// not flood the window's queue.
constexpr auto kProgressInterval = std::chrono::milliseconds(50);

forms::Application& App() {
    return *forms::Application::Instance();
}

std::string FileName(const std::string& path) {
    return job::Utf8FromPath(job::PathFromUtf8(path).filename());
}

forms::Size SizeOf(const forms::TControl& control) {
    return {control.Definition().geometry.width, control.Definition().geometry.height};
}

}  // namespace

TListsForm::TListsForm() : TForm("apps/kvor-lists/Lists.json") {
    Publish(kPublished);
}

// The join is done here, while every member still exists, because the worker's lambda uses this. A
// window that never ran anything has a thread that is not joinable, and joining that would throw.
TListsForm::~TListsForm() {
    worker_.request_stop();
    if (worker_.joinable()) {
        worker_.join();
    }
}

// Copies the control pointers into the two groups, in the field order of ListInputs, so the
// controls must already be in place when this runs.
void TListsForm::FormCreate(forms::TObject*) {
    first_ = {EList, LSheet, CSheet, LColumn, CColumn, {}};
    second_ = {EList2, LSheet2, CSheet2, LColumn2, CColumn2, {}};
    ForgetResult();
}

void TListsForm::FormDropFiles(forms::TObject*) {
    const std::vector<std::string>& files = DroppedFiles();
    if (running_ || files.empty()) {
        return;
    }
    const bool two = job::NeedsSecondList(ChosenOperation());
    if (two && files.size() >= 2) {
        SetList(first_, files[0]);
        SetList(second_, files[1]);
    } else {
        // With a two-list operation and EList already filled, a single dropped file goes to the
        // second list; dropping another replaces that second list again, not the first.
        SetList(two && !EList->Text().empty() ? second_ : first_, files.front());
    }
    // This has to come after SetList, whose ForgetResult would overwrite the notice with the plain
    // hint.
    if (files.size() > (two ? 2u : 1u)) {
        MSummary->SetLines({two ? "Operacija uzima dve liste: ostale prevucene datoteke su "
                                  "izostavljene."
                                : "Operacija uzima jednu listu: ostale prevucene datoteke su "
                                  "izostavljene.",
                            kHint});
    }
}

void TListsForm::COperationChange(forms::TObject*) {
    ForgetResult();
}

void TListsForm::BListClick(forms::TObject*) {
    ChooseList(first_, "Izaberite listu");
}

void TListsForm::BList2Click(forms::TObject*) {
    ChooseList(second_, "Izaberite drugu listu");
}

// Inspect gets the chosen sheet's name here, where SetList passes an empty one and takes the sheet
// that the inspection settles on.
void TListsForm::CSheetChange(forms::TObject*) {
    ForgetResult();
    Inspect(first_, CSheet->Text());
}

void TListsForm::CSheet2Change(forms::TObject*) {
    ForgetResult();
    Inspect(second_, CSheet2->Text());
}

void TListsForm::CColumnChange(forms::TObject*) {
    ForgetResult();
}

void TListsForm::CColumn2Change(forms::TObject*) {
    ForgetResult();
}

void TListsForm::BRunClick(forms::TObject*) {
    if (running_) {
        return;
    }
    const job::Operation operation = ChosenOperation();
    const bool two = job::NeedsSecondList(operation);
    if (EList->Text().empty()) {
        ShowError("Izaberite listu.");
        return;
    }
    if (two && EList2->Text().empty()) {
        ShowError("Izaberite drugu listu.");
        return;
    }
    // A path typed rather than chosen has not been looked into yet.
    for (ListInputs* list : {&first_, &second_}) {
        // Inspecting again would refill the drop-downs and lose a sheet or column picked by hand,
        // so it is done only when the path differs from the one they describe. The second list is
        // skipped when the operation does not use it, even if its field holds a path.
        if ((list == &first_ || two) && list->path->Text() != list->inspected &&
            !Inspect(*list, {})) {
            return;
        }
    }
    job::JobRequest request{operation,
                            Source(first_),
                            two ? Source(second_) : job::ListSource{},
                            job::ResultPath(EList->Text(), operation),
                            {},
                            {}};
    // Only statistics has a second output; for other operations html_output stays empty, and the
    // loop below passes over it.
    if (operation == job::Operation::kStatistics) {
        request.html_output = job::ResultPath(EList->Text(), operation, ".html");
    }
    // All questions are asked before anything starts, so one refusal leaves the window and the
    // files as they were.
    for (const std::string* output : {&request.output, &request.html_output}) {
        if (!output->empty() && std::filesystem::exists(job::PathFromUtf8(*output)) &&
            !Confirm("Datoteka \"" + FileName(*output) + "\" vec postoji. Zameniti je?")) {
            return;
        }
    }
    StartRun(std::move(request));
}

// Only asks: the window stays in its running state until the worker notices the request and its
// closing post arrives.
void TListsForm::BCancelClick(forms::TObject*) {
    worker_.request_stop();
}

void TListsForm::BOpenClick(forms::TObject*) {
    App().OpenWithSystem(output_);
}

void TListsForm::BOpenFolderClick(forms::TObject*) {
    App().OpenWithSystem(job::Utf8FromPath(job::PathFromUtf8(output_).parent_path()));
}

void TListsForm::BHtmlClick(forms::TObject*) {
    App().OpenWithSystem(html_output_);
}

void TListsForm::BCloseClick(forms::TObject*) {
    worker_.request_stop();
    Close();
}

// The item index is cast straight to the enum, so the items of COperation must stand in the order
// of the Operation values. A negative index, with nothing chosen, counts as the first operation.
job::Operation TListsForm::ChosenOperation() const {
    return static_cast<job::Operation>(std::max(0, COperation->ItemIndex()));
}

// The dialog starts in the folder of the current path, if there is one. Without a choice the list
// and the shown result both stay.
void TListsForm::ChooseList(ListInputs& list, const char* title) {
    // The names only: each backend shows the patterns after them, as its system writes them.
    forms::FileDialogRequest request{
        title, {{"Liste", {"*.txt", "*.csv", "*.xlsx"}}, {"Sve datoteke", {"*.*"}}}, {}};
    const std::string current = list.path->Text();
    if (!current.empty()) {
        request.folder = job::Utf8FromPath(job::PathFromUtf8(current).parent_path());
    }
    if (const auto chosen = App().ChooseFileToOpen(request)) {
        SetList(list, *chosen);
    }
}

void TListsForm::SetList(ListInputs& list, const std::string& path) {
    ForgetResult();
    list.path->SetText(path);
    if (!Inspect(list, {})) {
        if (list.column->Visible()) {
            list.column->SetFocus();
        }
        return;  // else on "...", for another file
    }
    // The first list can still be empty here, when the second was chosen before it.
    if (EList->Text().empty()) {
        BList->SetFocus();
    } else if (job::NeedsSecondList(ChosenOperation()) && EList2->Text().empty()) {
        BList2->SetFocus();
    } else {
        BRun->SetFocus();
    }
}

// The paths are cleared before SetRunning, which enables the open buttons by looking at output_.
// It also marks the window as idle, so it must not be called during a run; the controls that lead
// here are disabled then, and FormDropFiles checks running_ itself.
void TListsForm::ForgetResult() {
    output_.clear();
    html_output_.clear();
    MSummary->SetLines({kHint});
    PPyramid->SetPicture(job::DrawPyramidPlaceholder(SizeOf(*PPyramid)));
    BHtml->SetVisible(false);
    SetRunning(false);
}

bool TListsForm::Inspect(ListInputs& list, const std::string& sheet) {
    const std::string path = list.path->Text();
    job::ListShape shape;
    std::string problem;
    // A file that does not open is looked into again at the next run; one that opens keeps
    // what it offers, so that a sheet or column can be chosen where the one found does not do.
    list.inspected.clear();
    try {
        shape = job::InspectList({path, sheet, {}});
        problem = shape.problem;
        // Reached only if InspectList did not throw. A problem reported in the shape still counts
        // as inspected, so the next Run accepts the column that the person picked in answer to it.
        list.inspected = path;
    } catch (const std::exception& error) {
        problem = error.what();
    }
    list.sheet->SetItems(shape.sheets, shape.sheet);
    list.column->SetItems(shape.columns, shape.column);
    // A drop-down with nothing to offer is hidden, and Source relies on that: it reads a hidden
    // box as no choice.
    for (auto [label, box] :
         {std::pair{list.sheet_label, list.sheet}, std::pair{list.column_label, list.column}}) {
        label->SetVisible(!box->Items().empty());
        box->SetVisible(!box->Items().empty());
    }
    if (!problem.empty()) {
        ShowError(problem);
    }
    return problem.empty();
}

job::ListSource TListsForm::Source(const ListInputs& list) const {
    // The column by its number: two columns may have the same header.
    const int column = list.column->Visible() ? list.column->ItemIndex() : -1;
    // Column numbers in the request count from 1: item index 2 becomes "3". A hidden drop-down or
    // one without a selection gives an empty string.
    return {list.path->Text(), list.sheet->Visible() ? list.sheet->Text() : std::string(),
            column < 0 ? std::string() : std::to_string(column + 1)};
}

bool TListsForm::Confirm(const std::string& message) {
    return App().ShowMessage({forms::MessageKind::kQuestion, Definition().caption, message}) ==
           forms::MessageAnswer::kYes;
}

void TListsForm::ShowError(const std::string& message) {
    App().ShowMessage(
        {forms::MessageKind::kError, Definition().caption, forms::WithFullStop(message)});
}

void TListsForm::StartRun(job::JobRequest request) {
    // Copied now, because the request is moved into the worker below, while ShowResult and the
    // open buttons need the paths later.
    output_ = request.output;
    html_output_ = request.html_output;
    // Makes posts of earlier runs stale: one that was queued with 1 finds 2 here and does nothing.
    // The weak pointer covers the other case, a window destroyed while work is still queued.
    ++*run_token_;
    const std::weak_ptr<int> token = run_token_;
    const int run = *run_token_;
    // Runs `work` on the window's thread if the window and this run are still there.
    auto post = [token, run](auto work) {
        App().Post([token, run, work = std::move(work)] {
            if (const auto alive = token.lock(); alive && *alive == run) {
                work();
            }
        });
    };
    running_ = true;
    MSummary->SetLines({"Radi..."});
    ProgressBar->SetPosition(0);
    PPyramid->SetPicture(job::DrawPyramidPlaceholder(SizeOf(*PPyramid)));
    BHtml->SetVisible(false);
    SetRunning(true);
    // Started last, when the window already shows the running state. Assigning also joins the
    // previous run's thread, if there was one.
    worker_ = std::jthread([this, request = std::move(request), post](std::stop_token stop) {
        // Set one interval back, so that the first movement of the bar is not held up.
        auto last = std::chrono::steady_clock::now() - kProgressInterval;
        std::uint64_t shown = 0;
        const auto progress = [&](job::JobProgress now) {
            const int max = ProgressBar->Max();
            // Multiplied before dividing, as integer division would otherwise give 0 until the
            // end: 1500 of 6000 with a maximum of 100 gives 25.
            const std::uint64_t position = now.total == 0 ? 0 : now.done * max / now.total;
            const auto time = std::chrono::steady_clock::now();
            // A step that comes too early leaves shown unchanged, so a later call can still post
            // the movement.
            if (position != shown && time - last >= kProgressInterval) {
                shown = position;
                last = time;
                post([this, now] { ShowProgress(now); });
            }
        };
        try {
            // Held by a shared pointer, so that handing the posted lambda on never copies the
            // whole result.
            auto result = std::make_shared<job::JobResult>(job::RunJob(request, stop, progress));
            post([this, result] { ShowResult(*result); });
        } catch (const job::JobCancelled&) {
            // The empty message means no error box: the person asked for this end.
            post([this] { ShowFailure("Prekinuto.", {}); });
        } catch (const std::exception& error) {
            // The text is copied because the exception is gone by the time the posted work runs.
            post([this, message = std::string(error.what())] { ShowFailure("Greska.", message); });
        }
    });
}

void TListsForm::SetRunning(bool running) {
    running_ = running;
    const bool two = job::NeedsSecondList(ChosenOperation());
    for (forms::TControl* control :
         std::vector<forms::TControl*>{COperation, EList, BList, CSheet, CColumn, BRun}) {
        control->SetEnabled(!running);
    }
    for (forms::TControl* control : std::vector<forms::TControl*>{LList2, EList2, BList2, LSheet2,
                                                                  CSheet2, LColumn2, CColumn2}) {
        control->SetEnabled(!running && two);
    }
    BCancel->SetVisible(running);
    ProgressBar->SetVisible(running);
    // Both conditions are needed: StartRun fills output_ before the file is finished, so during a
    // run the path alone proves nothing.
    const bool finished = !running && !output_.empty();
    BOpen->SetEnabled(finished);
    BOpenFolder->SetEnabled(finished);
}

void TListsForm::ShowProgress(job::JobProgress progress) {
    if (progress.total > 0) {
        ProgressBar->SetPosition(
            static_cast<int>(progress.done * ProgressBar->Max() / progress.total));
    }
}

void TListsForm::ShowResult(const job::JobResult& result) {
    // The files first, where they are seen however long the summary.
    std::vector<std::string> lines = {"Rezultat: " + FileName(output_)};
    if (!html_output_.empty()) {
        lines.push_back("Izvestaj: " + FileName(html_output_));
    }
    lines.push_back({});
    lines.insert(lines.end(), result.summary.begin(), result.summary.end());
    MSummary->SetLines(std::move(lines));
    if (result.statistics) {
        PPyramid->SetPicture(job::DrawAgePyramid(*result.statistics, SizeOf(*PPyramid)));
        BHtml->SetVisible(!html_output_.empty());
    }
    // output_ still holds the path set by StartRun, so this call enables the open buttons.
    SetRunning(false);
}

// Clears the paths before SetRunning, so the open buttons stay disabled, and shows the error box
// last, when the window is already idle again.
void TListsForm::ShowFailure(const std::string& summary, const std::string& message) {
    output_.clear();
    html_output_.clear();
    MSummary->SetLines({summary});
    SetRunning(false);
    if (!message.empty()) {
        ShowError(message);
    }
}
