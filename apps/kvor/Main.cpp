#include "apps/kvor/Main.h"

#include "apps/kvor/Unit1.h"
#include "batch/batch_check.h"
#include "check/single_check.h"

TFreloForm* FreloForm = nullptr;

namespace {

// clang-format off
const auto kPublished = KVOR_PUBLISHED(TFreloForm,
    Edit1, Edit2, BOk, BConfirm, Image1, Label1, Label2, Button1, Button2,
    BOkClick, BConfirmClick, FormCreate, Button1Click, Button2Click);
// clang-format on

}  // namespace

TFreloForm::TFreloForm() : TForm("apps/kvor/Main.json") {
    Publish(kPublished);
}

void TFreloForm::BOkClick(kvor::forms::TObject*) {
    Close();
}

void TFreloForm::BConfirmClick(kvor::forms::TObject*) {
    const kvor::CheckResult result = kvor::RunSingleCheck(Edit1->Text());
    Edit2->SetColor(result.colour);
    Edit2->SetText(result.message);
}

void TFreloForm::FormCreate(kvor::forms::TObject*) {
    Edit1->SetText("");
    Edit2->SetText("Rezultat kontrole");
}

void TFreloForm::Button1Click(kvor::forms::TObject*) {
    Form1->Show();
}

void TFreloForm::Button2Click(kvor::forms::TObject*) {
    kvor::RunBatchCheck();
}
