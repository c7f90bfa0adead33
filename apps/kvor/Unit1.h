// Unit Unit1: the info window with the help text.
#pragma once

#include "platform/forms/form.h"
#include "platform/forms/memo.h"

// The info window: created hidden, shown by the main window's "Info" button; its close box
// hides it. Everything it shows is in Unit1.json and the help text.
class TForm1 : public kvor::forms::TForm {
  public:
    TForm1();

    kvor::forms::TMemo* Memo1 = nullptr;
};

extern TForm1* Form1;
