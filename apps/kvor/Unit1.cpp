#include "apps/kvor/Unit1.h"

TForm1* Form1 = nullptr;

namespace {

const auto kPublished = KVOR_PUBLISHED(TForm1, Memo1);

}  // namespace

TForm1::TForm1() : TForm("apps/kvor/Unit1.json") {
    Publish(kPublished);
}
