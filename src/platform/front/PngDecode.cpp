#include "platform/front/PngDecode.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace plat::front {

namespace {

struct TPngSource {
    const uint8_t* Data = nullptr;
    size_t Size = 0, At = 0;
};

void pngDecodeRead(png_structp png, png_bytep out, png_size_t n) {
    auto* src = static_cast<TPngSource*>(png_get_io_ptr(png));
    if (src->Size - src->At < n) png_error(png, "truncated");
    std::memcpy(out, src->Data + src->At, n);
    src->At += n;
}

// libpng's own handlers print to the standard error; a broken picture is
// reported by the caller instead.
void pngDecodeError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngDecodeWarning(png_structp, png_const_charp) {}

uint32_t pngDecodeBig32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint8_t(b[at + 3]);
}

}  // namespace

bool IsPlainRgbaPng(const std::string& bytes, int32_t& width, int32_t& height) {
    // Signature, then the header chunk: length, "IHDR", width, height,
    // depth, colour type, compression, filter, interlace.
    if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return false;
    const uint32_t w = pngDecodeBig32(bytes, 16), h = pngDecodeBig32(bytes, 20);
    if (w < 1 || h < 1 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return false;
    if (uint8_t(bytes[24]) != 8 || uint8_t(bytes[25]) != PNG_COLOR_TYPE_RGB_ALPHA ||
        uint8_t(bytes[28]) != PNG_INTERLACE_NONE)
        return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

bool DecodePlainRgbaPng(const std::string& bytes, std::vector<uint32_t>& pixels) {
    int32_t w = 0, h = 0;
    if (!IsPlainRgbaPng(bytes, w, h)) return false;
    pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::vector<png_bytep> rows(static_cast<size_t>(h));
    for (int32_t y = 0; y < h; ++y)
        rows[static_cast<size_t>(y)] =
            reinterpret_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * w);
    TPngSource src{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0};
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngDecodeError, pngDecodeWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Nothing with a destructor lives between here and the reads, which
    // come back here on an error.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, pngDecodeRead);
    png_read_info(png, info);
    if (png_get_image_width(png, info) != static_cast<png_uint_32>(w) ||
        png_get_image_height(png, info) != static_cast<png_uint_32>(h) ||
        png_get_bit_depth(png, info) != 8 ||
        png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB_ALPHA ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE)
        png_error(png, "not a plain RGBA picture");
    // Bytes B, G, R, A: the ARGB word on a little-endian machine.
    png_set_bgr(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4) png_error(png, "row size");
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace plat::front
