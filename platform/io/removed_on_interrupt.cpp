#include "platform/io/removed_on_interrupt.h"

#include <array>
#include <atomic>

#include "platform/io/interrupt_removal.h"

namespace kvor {
namespace {

using internal::NativeChar;

// The names held, each owned by its RemovedOnInterrupt until an interruption takes it: then
// kTaken is left in its place, and the name is never freed, since the interruption is still
// using it (on another thread, on Windows) or the program ends with it.
std::array<std::atomic<NativeChar*>, RemovedOnInterrupt::kMostFiles> held{};
NativeChar taken_mark;
NativeChar* const kTaken = &taken_mark;

static_assert(std::atomic<NativeChar*>::is_always_lock_free, "used in a signal handler");

}  // namespace

namespace internal {

void RemoveHeldFiles() noexcept {
    for (std::atomic<NativeChar*>& slot : held) {
        NativeChar* const name = slot.exchange(kTaken);
        if (name != nullptr && name != kTaken) {
            RemoveNow(name);
        }
    }
}

}  // namespace internal

RemovedOnInterrupt::RemovedOnInterrupt(const std::string& file_name) : slot_(kMostFiles) {
    std::unique_ptr<NativeChar[]> name = internal::NativeFileName(file_name);
    for (std::size_t slot = 0; slot < kMostFiles; ++slot) {
        NativeChar* empty = nullptr;
        if (held[slot].compare_exchange_strong(empty, name.get())) {
            name.release();
            slot_ = slot;
            break;
        }
    }
    internal::WatchInterrupts();
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
    if (slot_ == kMostFiles) {
        return;
    }
    NativeChar* const name = held[slot_].exchange(nullptr);
    if (name != kTaken) {
        delete[] name;
    }
}

}  // namespace kvor
