// The window layer's backend for this program: Win32.
#include "platform/forms/backend.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/win32_application.h"

namespace kvor::forms {

// The title comes from the executable's own path as Windows knows it (GetModuleFileName),
// whatever argv[0] says.
std::unique_ptr<ApplicationBackend> MakeApplicationBackend(const char*) {
    return std::make_unique<win32::Win32Application>();
}

std::unique_ptr<FormBackend> MakeFormBackend(TForm& form) {
    return std::make_unique<win32::FormWindow>(form);
}

}  // namespace kvor::forms
