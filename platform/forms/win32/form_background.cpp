#include "platform/forms/win32/form_background.h"

#include <algorithm>

#include "platform/forms/win32/control_resources.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/screen_dpi.h"
#include "platform/forms/win32/win32_error.h"

namespace kvor::forms::win32 {

FormBackground PaintFormBackground(const FormDefinition& form, int dpi, COLORREF colour) {
    const int width = Scaled(form.client_size.width, dpi);
    const int height = Scaled(form.client_size.height, dpi);
    const ScreenDc screen;
    FormBackground background;
    background.bitmap.reset(CreateCompatibleBitmap(screen.Get(), width, height));
    const MemoryDc canvas(screen.Get());
    if (!background.bitmap || canvas.Get() == nullptr) {
        ThrowLastError("CreateCompatibleBitmap (" + form.name + ")");
    }
    {
        const Selection selected(canvas.Get(), background.bitmap.get());
        const RECT all{0, 0, width, height};
        FillRect(canvas.Get(), &all, MakeSolidBrush(colour).get());
        for (const ControlDefinition& control : form.controls) {
            if (control.kind != ControlKind::kImage || !control.visible) {
                continue;
            }
            // Pictures keep their own pixels whatever the DPI.
            const RgbPicture picture = ControlPicture(form, control);
            const UniqueBitmap bitmap = MakeBitmap(picture);
            const Rect area = Scaled(control.geometry, dpi);
            const MemoryDc source(screen.Get());
            const Selection source_selected(source.Get(), bitmap.get());
            BitBlt(canvas.Get(), area.left, area.top, std::min(area.width, picture.width),
                   std::min(area.height, picture.height), source.Get(), 0, 0, SRCCOPY);
        }
    }
    background.brush.reset(CreatePatternBrush(background.bitmap.get()));
    if (!background.brush) {
        ThrowLastError("CreatePatternBrush (" + form.name + ")");
    }
    return background;
}

void DrawFormBackground(HDC dc, HBITMAP background) {
    BITMAP size;
    GetObjectW(background, sizeof size, &size);
    const MemoryDc source(dc);
    const Selection selected(source.Get(), background);
    BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source.Get(), 0, 0, SRCCOPY);
}

}  // namespace kvor::forms::win32
