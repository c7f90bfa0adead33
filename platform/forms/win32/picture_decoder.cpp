#include "platform/forms/win32/picture_decoder.h"

#include <limits>
#include <string>

#include <wincodec.h>
#include <windows.h>
#include <wrl/client.h>

#include "platform/forms/win32/win32_error.h"

namespace kvor::forms::win32 {
namespace {

using Microsoft::WRL::ComPtr;

void Check(HRESULT result, const char* what) {
    if (FAILED(result)) {
        throw PictureError(Win32Error(what, result).what());
    }
}

}  // namespace

RgbPicture DecodePicture(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > std::numeric_limits<DWORD>::max()) {
        throw PictureError("picture too large to decode");
    }
    ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_PPV_ARGS(&factory)),
          "creating the WIC imaging factory");
    ComPtr<IWICStream> stream;
    Check(factory->CreateStream(&stream), "creating a WIC stream");
    // WIC only reads through the stream; the cast drops a const that it never uses.
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                       static_cast<DWORD>(bytes.size())),
          "reading the picture from memory");
    ComPtr<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                           &decoder),
          "recognising the picture's format");
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, &frame), "reading the picture's first frame");
    ComPtr<IWICFormatConverter> converter;
    Check(factory->CreateFormatConverter(&converter), "creating a WIC format converter");
    Check(converter->Initialize(frame.Get(), GUID_WICPixelFormat24bppRGB, WICBitmapDitherTypeNone,
                                nullptr, 0.0, WICBitmapPaletteTypeCustom),
          "converting the picture to RGB");
    UINT width = 0;
    UINT height = 0;
    Check(converter->GetSize(&width, &height), "reading the picture's size");
    if (width == 0 || height == 0 || width > 65535 || height > 65535) {
        throw PictureError("picture of " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels can't be shown");
    }

    RgbPicture picture;
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    const UINT stride = width * 3;
    picture.rgb.resize(std::size_t{stride} * height);
    // Decoding happens here: a cut-off or damaged picture fails now, as a whole.
    Check(converter->CopyPixels(nullptr, stride, static_cast<UINT>(picture.rgb.size()),
                                picture.rgb.data()),
          "decoding the picture");
    return picture;
}

}  // namespace kvor::forms::win32
