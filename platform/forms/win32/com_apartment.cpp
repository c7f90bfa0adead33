#include "platform/forms/win32/com_apartment.h"

#include <objbase.h>

#include "platform/forms/win32/win32_error.h"

namespace kvor::forms::win32 {

ComApartment::ComApartment() {
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (result == RPC_E_CHANGED_MODE) {
        return;  // the thread is in a multi-threaded apartment already, which serves as well
    }
    ThrowIfFailed(result, "CoInitializeEx");
    joined_ = true;  // S_OK and S_FALSE both count once
}

ComApartment::~ComApartment() {
    if (joined_) {
        CoUninitialize();
    }
}

}  // namespace kvor::forms::win32
