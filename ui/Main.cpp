#include "ui/Main.h"

#include <QColor>

#include "batch/batch_check.h"
#include "check/single_check.h"
#include "ui/Unit1.h"

TFreloForm* FreloForm = nullptr;

namespace {

const kvor::forms::Published<TFreloForm> kPublished{
    "TFreloForm",
    {
        {"Edit1", &TFreloForm::Edit1},
        {"Edit2", &TFreloForm::Edit2},
        {"BOk", &TFreloForm::BOk},
        {"BConfirm", &TFreloForm::BConfirm},
        {"Image1", &TFreloForm::Image1},
        {"Label1", &TFreloForm::Label1},
        {"Label2", &TFreloForm::Label2},
        {"Button1", &TFreloForm::Button1},
        {"Button2", &TFreloForm::Button2},
    },
    {
        {"BOkClick", &TFreloForm::BOkClick},
        {"BConfirmClick", &TFreloForm::BConfirmClick},
        {"FormCreate", &TFreloForm::FormCreate},
        {"Button1Click", &TFreloForm::Button1Click},
        {"Button2Click", &TFreloForm::Button2Click},
    },
};

QColor ToQColor(kvor::Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

}  // namespace

TFreloForm::TFreloForm() : TForm(QStringLiteral(":/kvor/ui/Main.json")) {
    Publish(kPublished);
}

void TFreloForm::BOkClick(QObject*) {
    close();
}

void TFreloForm::BConfirmClick(QObject*) {
    const kvor::CheckResult result = kvor::RunSingleCheck(Edit1->Text());
    Edit2->SetColor(ToQColor(result.colour));
    Edit2->SetText(result.message);
}

void TFreloForm::FormCreate(QObject*) {
    Edit1->SetText("");
    Edit2->SetText("Rezultat kontrole");
}

void TFreloForm::Button1Click(QObject*) {
    Form1->Show();
}

void TFreloForm::Button2Click(QObject*) {
    kvor::RunBatchCheck();
}
