// PLACEHOLDER for packaging tests only: stands in for the window program until branch app
// lands; like a window program, it waits until it is stopped.
#include <chrono>
#include <thread>

int main() {
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
}
