// The picture decoder: pixels come out top-down, red first, at the picture's own size, and
// bytes that are no whole picture give an error instead of a grey or partial picture.
#include "platform/forms/win32/picture_decoder.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/forms/win32/com_apartment.h"

namespace kvor::forms::win32 {
namespace {

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

struct Rgb {
    std::uint8_t r, g, b;
};

// A 24-bit BMP file of `width` x `pixels.size() / width` pixels, given top row first. BMP
// stores rows bottom-up, blue first, each padded to four bytes: everything the decoder must
// undo.
std::vector<std::uint8_t> Bmp(int width, const std::vector<Rgb>& pixels) {
    const int height = static_cast<int>(pixels.size()) / width;
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<std::uint8_t> out{'B', 'M'};
    PutLittleEndian(out, 54 + stride * height, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 54, 4);
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, width, 4);
    PutLittleEndian(out, height, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 24, 2);
    for (int i = 0; i < 6; ++i) {
        PutLittleEndian(out, 0, 4);
    }
    for (int row = height - 1; row >= 0; --row) {
        for (int column = 0; column < width; ++column) {
            const Rgb& p = pixels[row * width + column];
            out.insert(out.end(), {p.b, p.g, p.r});
        }
        out.resize(out.size() + stride - width * 3, 0);
    }
    return out;
}

class DecodePictureTest : public ::testing::Test {
    ComApartment com_;
};

TEST_F(DecodePictureTest, RowsTopDownRedFirstWithoutPadding) {
    // Three pixels a row: 9 bytes, which BMP pads to 12.
    const std::vector<Rgb> pixels{{255, 0, 0}, {0, 255, 0},  {0, 0, 255},
                                  {1, 2, 3},   {40, 50, 60}, {255, 255, 255}};
    const RgbPicture picture = DecodePicture(Bmp(3, pixels));
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 2);
    ASSERT_EQ(picture.rgb.size(), 18u);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(picture.rgb[3 * i], pixels[i].r);
        EXPECT_EQ(picture.rgb[3 * i + 1], pixels[i].g);
        EXPECT_EQ(picture.rgb[3 * i + 2], pixels[i].b);
    }
}

TEST_F(DecodePictureTest, BytesThatAreNoWholePictureFail) {
    std::vector<std::uint8_t> cut = Bmp(3, std::vector<Rgb>(6, Rgb{9, 9, 9}));
    cut.resize(cut.size() - 8);
    const struct {
        const char* reason;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"no bytes", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"a JPEG start marker and nothing more", {0xFF, 0xD8, 0xFF}},
        {"a picture cut short", cut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        EXPECT_THROW(DecodePicture(c.bytes), PictureError);
    }
}

}  // namespace
}  // namespace kvor::forms::win32
