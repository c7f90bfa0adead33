// COM for the calling thread, for as long as the object lives.
#pragma once

namespace kvor::forms::win32 {

// Joins the calling thread to a single-threaded COM apartment (the window thread's kind) and
// leaves it again on destruction. A thread that already has COM keeps its own apartment.
// Throws Win32Error when COM can't be set up.
class ComApartment {
  public:
    ComApartment();
    ~ComApartment();

    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    bool joined_ = false;  // CoInitializeEx succeeded, so CoUninitialize is owed
};

}  // namespace kvor::forms::win32
