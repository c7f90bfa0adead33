#include "platform/forms/qt/picture_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <string>

#include <jpeglib.h>

namespace kvor::forms::qt {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. C++ exceptions
// must not unwind through libjpeg's C frames, so error_exit longjmps back to the setjmp of
// the step below that called into libjpeg, and that step returns false. The steps hold only
// plain locals, so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr pub;  // first, so that libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void ExitWithMessage(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Level -1 is a warning about corrupt data (a cut-off file, a bad Huffman code) that libjpeg
// would paper over; a broken picture is an error here. Higher levels are trace messages.
void FailOnWarning(j_common_ptr info, int level) {
    if (level < 0) {
        ExitWithMessage(info);
    }
}

bool CreateStep(jpeg_decompress_struct* info, ErrorManager* errors) {
    if (setjmp(errors->jump) != 0) {
        return false;
    }
    jpeg_create_decompress(info);
    return true;
}

bool StartStep(jpeg_decompress_struct* info, ErrorManager* errors, const unsigned char* data,
               unsigned long size) {
    if (setjmp(errors->jump) != 0) {
        return false;
    }
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    info->out_color_space = JCS_RGB;
    jpeg_start_decompress(info);
    return true;
}

bool ReadRowsStep(jpeg_decompress_struct* info, ErrorManager* errors, unsigned char* first_row,
                  std::size_t stride) {
    if (setjmp(errors->jump) != 0) {
        return false;
    }
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = first_row + std::size_t{info->output_scanline} * stride;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

// Owns one libjpeg decompressor and frees it on every way out.
class Decompressor {
  public:
    Decompressor() {
        info_.err = jpeg_std_error(&errors_.pub);
        errors_.pub.error_exit = ExitWithMessage;
        errors_.pub.emit_message = FailOnWarning;
        created_ = CreateStep(&info_, &errors_);
        if (!created_) {
            Fail();
        }
    }
    ~Decompressor() {
        if (created_) {
            jpeg_destroy_decompress(&info_);
        }
    }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    jpeg_decompress_struct& info() { return info_; }
    ErrorManager& errors() { return errors_; }

    [[noreturn]] void Fail() const {
        throw PictureError(std::string("JPEG picture: ") + errors_.message);
    }

  private:
    jpeg_decompress_struct info_{};
    ErrorManager errors_{};
    bool created_ = false;
};

}  // namespace

QImage DecodePicture(QByteArrayView bytes) {
    Decompressor decompressor;
    auto& info = decompressor.info();
    if (!StartStep(&info, &decompressor.errors(),
                   reinterpret_cast<const unsigned char*>(bytes.data()),
                   static_cast<unsigned long>(bytes.size()))) {
        decompressor.Fail();
    }
    if (info.output_components != 3) {
        throw PictureError("JPEG picture: decodes to " + std::to_string(info.output_components) +
                           " components, not 3");
    }
    QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                 QImage::Format_RGB888);
    if (image.isNull()) {
        throw PictureError("JPEG picture: no memory for " + std::to_string(info.output_width) +
                           " x " + std::to_string(info.output_height) + " pixels");
    }
    if (!ReadRowsStep(&info, &decompressor.errors(), image.bits(),
                      static_cast<std::size_t>(image.bytesPerLine()))) {
        decompressor.Fail();
    }
    return image;
}

}  // namespace kvor::forms::qt
