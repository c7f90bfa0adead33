// The backend behind a form, for a backend's own test seam (test_access.h in each backend
// folder) and nothing else: the program never reaches a form's window through the layer.
#pragma once

#include "platform/forms/form.h"

namespace kvor::forms {

struct BackendAccess {
    static FormBackend& Of(const TForm& form) { return *form.backend_; }
};

}  // namespace kvor::forms
