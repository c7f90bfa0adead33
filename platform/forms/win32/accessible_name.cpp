#include "platform/forms/win32/accessible_name.h"

#include <oleacc.h>

#include "platform/forms/win32/com_pointer.h"

namespace kvor::forms::win32 {
namespace {

// The annotation service's class and interface and the name property, as oleacc.h declares
// them; defined here under names of our own, since the import library defines only some of
// oleacc.h's GUIDs and defining them all would clash with it.
constexpr CLSID kAccPropServices{
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kIAccPropServices{
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kAccName{
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};

ComPointer<IAccPropServices> PropertyServices() {
    IAccPropServices* services = nullptr;
    if (FAILED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, kIAccPropServices,
                                reinterpret_cast<void**>(&services)))) {
        return nullptr;
    }
    return ComPointer<IAccPropServices>(services);
}

}  // namespace

bool SetAccessibleName(HWND window, const std::wstring& name) {
    const auto services = PropertyServices();
    if (services == nullptr ||
        FAILED(services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                        kAccName, name.c_str()))) {
        return false;
    }
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
    return true;
}

void ClearAccessibleName(HWND window) {
    if (const auto services = PropertyServices()) {
        MSAAPROPID name = kAccName;
        services->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
    }
}

}  // namespace kvor::forms::win32
