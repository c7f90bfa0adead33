/*
 * Turns the colours, fonts and pictures of a definition into GDI values and objects. The colour
 * functions only convert. The functions that make an object return it in an owning handle and
 * throw when Windows gives none, so callers never have to test for null.
 */
#include "platform/forms/win32/gdi_resources.h"

#include <cstdint>
#include <string>
#include <variant>

#include "platform/forms/win32/screen_dpi.h"
#include "platform/forms/win32/wide_text.h"
#include "platform/forms/win32/win32_error.h"

namespace kvor::forms::win32 {

// A COLORREF holds red in its lowest byte: red 0x10, green 0x20 and blue 0x30 give 0x00302010.
COLORREF ToColorRef(Rgb colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

Rgb ToRgb(COLORREF colour) {
    return Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

// A system colour is looked up at the time of the call. A caller that stores the result keeps that
// value even if the user changes the Windows colours later.
COLORREF ToColorRef(const Colour& colour) {
    if (const Rgb* rgb = std::get_if<Rgb>(&colour)) {
        return ToColorRef(*rgb);
    }
    switch (std::get<SystemColour>(colour)) {
        case SystemColour::kButtonFace:
            return GetSysColor(COLOR_BTNFACE);
        case SystemColour::kWindow:
            return GetSysColor(COLOR_WINDOW);
        case SystemColour::kWindowText:
            break;
    }
    return GetSysColor(COLOR_WINDOWTEXT);
}

UniqueFont MakeFont(const FontDefinition& font, int dpi) {
    std::wstring family = Widen(font.family);
    // LF_FACESIZE is 32 and counts the final null, so at most 31 characters are kept; a name of 40
    // loses its last 9.
    family.resize(std::min<std::size_t>(family.size(), LF_FACESIZE - 1));
    // The negative height asks for the height of the characters themselves; a positive one would
    // be matched against the whole cell, internal leading included, and give smaller letters.
    HFONT made =
        CreateFontW(-Scaled(font.height, dpi), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE,
                    FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, family.c_str());
    if (made == nullptr) {
        ThrowLastError("CreateFont (" + font.family + ")");
    }
    return UniqueFont(made);
}

UniqueBrush MakeSolidBrush(COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    if (brush == nullptr) {
        ThrowLastError("CreateSolidBrush");
    }
    return UniqueBrush(brush);
}

// `picture.rgb` must hold width * height * 3 bytes, its rows following each other without padding.
UniqueBitmap MakeBitmap(const RgbPicture& picture) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // negative: rows top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // `bits` points into memory that belongs to the bitmap and goes with it, so it is used only
    // here, while the pixels are filled in.
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) {
        ThrowLastError("CreateDIBSection");
    }
    // A DIB stores blue first, each row padded to four bytes.
    const std::size_t stride = (static_cast<std::size_t>(picture.width) * 3 + 3) / 4 * 4;
    // A width of 5 takes 15 bytes and gives a stride of 16, one byte unused; a width of 4 takes
    // exactly 12. Source and target rows therefore drift apart, and each row's start is computed
    // anew below.
    auto* rows = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* from = picture.rgb.data() + std::size_t(y) * picture.width * 3;
        std::uint8_t* to = rows + y * stride;
        for (int x = 0; x < picture.width; ++x, from += 3, to += 3) {
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    GdiFlush();
    return UniqueBitmap(bitmap);
}

}  // namespace kvor::forms::win32
