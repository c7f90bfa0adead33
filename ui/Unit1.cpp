#include "ui/Unit1.h"

TForm1* Form1 = nullptr;

namespace {

const kvor::forms::Published<TForm1> kPublished{
    "TForm1",
    {{"Memo1", &TForm1::Memo1}},
    {},
};

}  // namespace

TForm1::TForm1() : TForm(QStringLiteral(":/kvor/ui/Unit1.json")) {
    Publish(kPublished);
}
