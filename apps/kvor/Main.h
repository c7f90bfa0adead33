// Unit Main: the main window, where a number is typed, checked and its result shown.
#pragma once

#include "platform/forms/button.h"
#include "platform/forms/edit.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"

// The main window. Everything it looks like is in Main.json; here are its controls and its
// handlers, which hand all logic to the check and the batch check.
class TFreloForm : public kvor::forms::TForm {
  public:
    TFreloForm();

    kvor::forms::TEdit* Edit1 = nullptr;  // the entry field
    kvor::forms::TEdit* Edit2 = nullptr;  // the result field, read-only
    kvor::forms::TButton* BOk = nullptr;
    kvor::forms::TButton* BConfirm = nullptr;
    kvor::forms::TImage* Image1 = nullptr;
    kvor::forms::TLabel* Label1 = nullptr;
    kvor::forms::TLabel* Label2 = nullptr;
    kvor::forms::TButton* Button1 = nullptr;
    kvor::forms::TButton* Button2 = nullptr;  // hidden: bound to the batch check

    // Closes the window, which ends the program.
    void BOkClick(kvor::forms::TObject* Sender);
    // Checks Edit1's text; Edit2 takes the result's colour, then its message.
    void BConfirmClick(kvor::forms::TObject* Sender);
    void FormCreate(kvor::forms::TObject* Sender);
    // Shows the info window, or brings it to the front.
    void Button1Click(kvor::forms::TObject* Sender);
    // Runs the batch check; its I/O errors go to the default exception handler.
    void Button2Click(kvor::forms::TObject* Sender);
};

extern TFreloForm* FreloForm;
