// PLACEHOLDER for packaging tests only: stands in for the window program until branch app
// lands; like a window program, it waits until it is stopped, and on Windows it shows a window
// titled as the real one.
#ifdef _WIN32
#include <windows.h>

int main() {
    HWND window = CreateWindowW(L"STATIC", L"KVOR liste", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                CW_USEDEFAULT, CW_USEDEFAULT, 400, 300, nullptr, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) return 1;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
}
#else
#include <chrono>
#include <thread>

int main() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
#endif
