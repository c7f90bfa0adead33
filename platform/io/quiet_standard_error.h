// Standard error kept from a library's own messages while a call into it runs.
#pragma once

namespace kvor {

// While it lives, whatever the process writes to standard error goes nowhere: for a library
// that prints its failures there in its own words, about names the user never gave
// (libxlsxwriter names its temporary file), when the program reports them itself. Affects the
// whole process; lives only around such a call. Does nothing when standard error cannot be
// set aside.
class QuietStandardError {
  public:
    QuietStandardError() noexcept;
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;
    ~QuietStandardError();

  private:
    int saved_ = -1;  // a copy of standard error's descriptor, to put back
};

}  // namespace kvor
