#include "platform/forms/win32/form_background.h"

#include "platform/forms/control_resources.h"
#include "platform/forms/picture_scaling.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/picture_decoder.h"
#include "platform/forms/win32/screen_dpi.h"
#include "platform/forms/win32/win32_error.h"

namespace kvor::forms::win32 {
namespace {

RgbPicture DecodeBytes(std::string_view bytes) {
    return DecodePicture(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

}  // namespace

FormBackground PaintFormBackground(const FormDefinition& form, int dpi, COLORREF colour) {
    const int width = Scaled(form.client_size.width, dpi);
    const int height = Scaled(form.client_size.height, dpi);
    const double scale = dpi / 96.0;
    const ScreenDc screen;
    FormBackground background;
    background.size = {width, height};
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
            const PictureSource source = PictureFor(control, scale);
            const RgbPicture picture =
                ControlPicture(form, control, std::string(source.resource), DecodeBytes);
            const PicturePlacement placement =
                PlacePicture(control, form.client_size, {picture.width, picture.height},
                             source.pixels_per_unit, scale);
            const Rect& target = placement.target;
            if (target.width <= 0 || target.height <= 0) {
                continue;
            }
            const UniqueBitmap bitmap =
                MakeBitmap(ScalePicture(picture, placement.source, {target.width, target.height}));
            const MemoryDc source_dc(screen.Get());
            const Selection source_selected(source_dc.Get(), bitmap.get());
            BitBlt(canvas.Get(), target.left, target.top, target.width, target.height,
                   source_dc.Get(), 0, 0, SRCCOPY);
        }
    }
    background.brush.reset(CreatePatternBrush(background.bitmap.get()));
    if (!background.brush) {
        ThrowLastError("CreatePatternBrush (" + form.name + ")");
    }
    return background;
}

void DrawFormBackground(HDC dc, const FormBackground& background) {
    const MemoryDc source(dc);
    const Selection selected(source.Get(), background.bitmap.get());
    BitBlt(dc, 0, 0, background.size.width, background.size.height, source.Get(), 0, 0, SRCCOPY);
}

}  // namespace kvor::forms::win32
