// The error of a picture that its backend's decoder can't read.
#pragma once

#include <stdexcept>

namespace kvor::forms {

// A picture that the backend's decoder (libjpeg, WIC) can't decode; what() says why, in the
// decoder's words. The layer turns it into a DefinitionError naming the control.
class PictureError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kvor::forms
