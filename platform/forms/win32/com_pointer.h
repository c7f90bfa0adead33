// Ownership of a COM interface pointer: released once, when it goes.
#pragma once

#include <memory>

#include <unknwn.h>

namespace kvor::forms::win32 {

struct ComReleaser {
    void operator()(IUnknown* object) const { object->Release(); }
};

template <class Interface>
using ComPointer = std::unique_ptr<Interface, ComReleaser>;

}  // namespace kvor::forms::win32
