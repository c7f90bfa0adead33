#include "platform/forms/win32/paint_box_control.h"

#include <algorithm>

#include "platform/forms/paint_box.h"
#include "platform/forms/win32/controls.h"
#include "platform/forms/win32/form_window.h"
#include "platform/forms/win32/gdi_resources.h"
#include "platform/forms/win32/screen_dpi.h"
#include "platform/forms/win32/wide_text.h"
#include "platform/forms/win32/win32_error.h"
#include "platform/forms/win32/window_class.h"

namespace kvor::forms::win32 {
namespace {

constexpr wchar_t kPaintBoxClass[] = L"KvorPaintBox";

// Edges scaled one by one, so that boxes that touch at 96 dpi still touch when scaled.
RECT ScaledBox(const Rect& box, int dpi) {
    return {Scaled(box.left, dpi), Scaled(box.top, dpi), Scaled(box.left + box.width, dpi),
            Scaled(box.top + box.height, dpi)};
}

struct ShapeDrawer {
    HDC dc;
    int dpi;
    const std::string& font_family;

    void operator()(const FilledBox& shape) const {
        const RECT box = ScaledBox(shape.box, dpi);
        const UniqueBrush brush = MakeSolidBrush(ToColorRef(shape.fill));
        FillRect(dc, &box, brush.get());
    }

    void operator()(const LineShape& shape) const {
        const UniquePen pen(
            CreatePen(PS_SOLID, std::max(1, Scaled(1, dpi)), ToColorRef(shape.colour)));
        if (pen == nullptr) {
            ThrowLastError("CreatePen");
        }
        const Selection selected(dc, pen.get());
        MoveToEx(dc, Scaled(shape.from.left, dpi), Scaled(shape.from.top, dpi), nullptr);
        LineTo(dc, Scaled(shape.to.left, dpi), Scaled(shape.to.top, dpi));
    }

    void operator()(const TextShape& shape) const {
        const UniqueFont font = MakeFont({font_family, shape.height, shape.bold, {}}, dpi);
        const Selection selected(dc, font.get());
        SetTextColor(dc, ToColorRef(shape.colour));
        SetBkMode(dc, TRANSPARENT);
        RECT box = ScaledBox(shape.box, dpi);
        const UINT alignment = shape.alignment == Alignment::kCentre  ? DT_CENTER
                               : shape.alignment == Alignment::kRight ? DT_RIGHT
                                                                      : DT_LEFT;
        DrawTextW(dc, Widen(shape.text).c_str(), -1, &box,
                  alignment | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
};

void Paint(HWND window, FormWindow& form, const ControlWindow& control) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    // Drawn whole in memory first, so that a redraw never flickers.
    const MemoryDc memory(dc);
    const UniqueBitmap bitmap(CreateCompatibleBitmap(dc, client.right, client.bottom));
    if (memory.Get() != nullptr && bitmap != nullptr) {
        const Selection selected(memory.Get(), bitmap.get());
        const ControlDefinition& definition = control.control->Definition();
        try {
            DrawPicture(memory.Get(), client,
                        definition.colour ? ToColorRef(*definition.colour) : form.Colour(),
                        static_cast<const TPaintBox&>(*control.control).Picture(), form.Dpi(),
                        form.Form().Definition().font.family);
            BitBlt(dc, 0, 0, client.right, client.bottom, memory.Get(), 0, 0, SRCCOPY);
        } catch (const Win32Error&) {
            // GDI out of objects: the picture stays as it was until the next paint; a box
            // here would come back with every paint.
        }
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK PaintBoxProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* form = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const ControlWindow* control = form != nullptr ? form->FindControl(window) : nullptr;
    switch (message) {
        case WM_ERASEBKGND:
            return 1;  // painted whole in WM_PAINT
        case WM_PAINT:
            if (control != nullptr) {
                Paint(window, *form, *control);
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace

HWND MakePaintBox(FormWindow& window, ControlWindow& control) {
    RegisterWindowClass(kPaintBoxClass, &PaintBoxProcedure);
    const HWND made = MakeControlWindow(window, control, kPaintBoxClass, 0, 0, {});
    SetWindowLongPtrW(made, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window));
    return made;
}

void DrawPicture(HDC dc, const RECT& area, COLORREF background, const Drawing& picture, int dpi,
                 const std::string& font_family) {
    const UniqueBrush brush = MakeSolidBrush(background);
    FillRect(dc, &area, brush.get());
    const ShapeDrawer drawer{dc, dpi, font_family};
    for (const Shape& shape : picture.shapes) {
        std::visit(drawer, shape);
    }
}

}  // namespace kvor::forms::win32
