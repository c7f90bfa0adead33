// The base of every form and control, and the sender that each event handler receives.
//
// A backend needs nothing here.
#pragma once

#include <string>

namespace kvor::forms {

// A thing of the window layer with the name that its window definition gives it.
class TObject {
  public:
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    const std::string& Name() const { return name_; }

  protected:
    explicit TObject(std::string name) : name_(std::move(name)) {}

  private:
    std::string name_;
};

}  // namespace kvor::forms
