// Unit Lists: the window of the list work, where a person picks an operation and its lists,
// runs it off the window's thread, and reads its summary, its pyramid and its files.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "apps/kvor-lists/list_job.h"
#include "platform/forms/button.h"
#include "platform/forms/combo_box.h"
#include "platform/forms/edit.h"
#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "platform/forms/memo.h"
#include "platform/forms/paint_box.h"
#include "platform/forms/progress_bar.h"

// The window. Everything it looks like is in Lists.json; here are its controls and handlers,
// which hand the work to the job layer (list_job.h).
class TListsForm : public kvor::forms::TForm {
  public:
    TListsForm();
    // Stops a run and waits for it, so that nothing it posts back finds the window gone.
    ~TListsForm() override;

    kvor::forms::TLabel* LOperation = nullptr;
    kvor::forms::TComboBox* COperation = nullptr;
    kvor::forms::TLabel* LList = nullptr;
    kvor::forms::TEdit* EList = nullptr;
    kvor::forms::TButton* BList = nullptr;
    kvor::forms::TLabel* LSheet = nullptr;
    kvor::forms::TComboBox* CSheet = nullptr;
    kvor::forms::TLabel* LColumn = nullptr;
    kvor::forms::TComboBox* CColumn = nullptr;
    kvor::forms::TLabel* LList2 = nullptr;
    kvor::forms::TEdit* EList2 = nullptr;
    kvor::forms::TButton* BList2 = nullptr;
    kvor::forms::TLabel* LSheet2 = nullptr;
    kvor::forms::TComboBox* CSheet2 = nullptr;
    kvor::forms::TLabel* LColumn2 = nullptr;
    kvor::forms::TComboBox* CColumn2 = nullptr;
    kvor::forms::TButton* BRun = nullptr;
    kvor::forms::TButton* BCancel = nullptr;
    kvor::forms::TProgressBar* ProgressBar = nullptr;
    kvor::forms::TMemo* MSummary = nullptr;
    kvor::forms::TPaintBox* PPyramid = nullptr;
    kvor::forms::TButton* BOpen = nullptr;
    kvor::forms::TButton* BOpenFolder = nullptr;
    kvor::forms::TButton* BHtml = nullptr;
    kvor::forms::TButton* BClose = nullptr;

    void FormCreate(kvor::forms::TObject* Sender);
    // Files dropped on the window: for an operation of one list, the first replaces the list;
    // for one of two lists, two files fill both, one fills the first list while it is empty
    // and the second after. Files beyond those are left out, and the summary says so.
    void FormDropFiles(kvor::forms::TObject* Sender);
    // The second list is asked for only where the operation needs it.
    void COperationChange(kvor::forms::TObject* Sender);
    // The file dialog; the chosen list's sheets and columns fill the drop-downs.
    void BListClick(kvor::forms::TObject* Sender);
    void BList2Click(kvor::forms::TObject* Sender);
    // Another sheet has other columns.
    void CSheetChange(kvor::forms::TObject* Sender);
    void CSheet2Change(kvor::forms::TObject* Sender);
    // Another column: the result shown is no longer the one it would give.
    void CColumnChange(kvor::forms::TObject* Sender);
    void CColumn2Change(kvor::forms::TObject* Sender);
    // Checks the inputs, asks before replacing a result, and starts the run.
    void BRunClick(kvor::forms::TObject* Sender);
    // Asks the run to stop; it ends as "Prekinuto." and leaves no file.
    void BCancelClick(kvor::forms::TObject* Sender);
    void BOpenClick(kvor::forms::TObject* Sender);
    void BOpenFolderClick(kvor::forms::TObject* Sender);
    void BHtmlClick(kvor::forms::TObject* Sender);
    void BCloseClick(kvor::forms::TObject* Sender);

  private:
    // One list's inputs: its path, and the sheet and column drop-downs with what they offer.
    struct ListInputs {
        kvor::forms::TEdit* path;
        kvor::forms::TLabel* sheet_label;
        kvor::forms::TComboBox* sheet;
        kvor::forms::TLabel* column_label;
        kvor::forms::TComboBox* column;
        std::string inspected;  // the path whose shape the drop-downs show
    };

    kvor::lists_window::Operation ChosenOperation() const;
    void ChooseList(ListInputs& list, const char* title);
    // Puts the list in its field and looks into it, then moves the focus on to what is likely
    // next: a column to choose where none holds numbers, a list still wanted, else Pokreni,
    // so that Enter runs.
    void SetList(ListInputs& list, const std::string& path);
    // Once anything is chosen anew, the result shown is of the old choice: its summary goes,
    // and with it what opens its files.
    void ForgetResult();
    // Reads the list's sheets and columns into its drop-downs; false after an error box.
    bool Inspect(ListInputs& list, const std::string& sheet);
    kvor::lists_window::ListSource Source(const ListInputs& list) const;
    bool Confirm(const std::string& message);
    void ShowError(const std::string& message);
    void StartRun(kvor::lists_window::JobRequest request);
    void SetRunning(bool running);
    void ShowProgress(kvor::lists_window::JobProgress progress);
    void ShowResult(const kvor::lists_window::JobResult& result);
    void ShowFailure(const std::string& summary, const std::string& message);

    ListInputs first_{};
    ListInputs second_{};
    std::string output_;
    std::string html_output_;
    // Posted work checks this before it touches the window: it runs only while the window
    // lives and only for the run that posted it.
    std::shared_ptr<int> run_token_ = std::make_shared<int>(0);
    bool running_ = false;
    std::jthread worker_;  // last, so that it stops and joins before the rest goes
};

extern TListsForm* ListsForm;
