// Shared by the Win32 tests that open a modal box or dialog: answering it from inside the
// modal loop of the code that showed it.
#pragma once

#include <functional>
#include <string>

#include <windows.h>

namespace kvor::test_support {

// Answers the modal box or dialog that the thread shows next: once it is up, `answer` runs on
// the thread's own modal loop with the box's focused control.
class ModalAnswer {
  public:
    explicit ModalAnswer(std::function<void(HWND)> answer) {
        Answer() = std::move(answer);
        timer_ = SetTimer(nullptr, 0, 300, &Tick);
    }
    ~ModalAnswer() {
        KillTimer(nullptr, timer_);
        Answer() = nullptr;
    }

  private:
    static std::function<void(HWND)>& Answer() {
        static std::function<void(HWND)> answer;
        return answer;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        const HWND focus = GetFocus();
        if (Answer() && focus != nullptr && GetAncestor(focus, GA_ROOT) != nullptr) {
            char name[16] = {};
            GetClassNameA(GetAncestor(focus, GA_ROOT), name, sizeof name);
            if (std::string(name) == "#32770") {  // a dialog box's class
                const auto answer = std::move(Answer());
                Answer() = nullptr;
                answer(focus);
            }
        }
    }

    UINT_PTR timer_;
};

}  // namespace kvor::test_support
