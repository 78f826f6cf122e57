// Decoding PNG and JPEG pictures straight into the engine's pixel layout
// (ARGB8888 rows, no padding), in one pass and without touching the pixels
// twice: libpng and libjpeg write the rows in their final byte order into
// memory that is not cleared first. Safe on any thread (the read-ahead
// workers decode here): no global state, errors through SDL_SetError, which
// SDL keeps per thread.
#include "internal.h"

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <new>

namespace mwt_engine {

namespace {

// Whether every chunk of a PNG lies inside the bytes, up to the closing IEND
// chunk. The PNG decoder is never asked to read past the end: at the end of
// the bytes it would go on reading stale data, and may never stop.
bool PngChunksInside(const std::vector<unsigned char>& bytes)
{
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const unsigned char* b = bytes.data() + at;
        uint32_t length = (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
        if (length > 0x7FFFFFFF || length > bytes.size() - at - 12)
            return false;
        if (memcmp(b + 4, "IEND", 4) == 0)
            return true;
        at += 12 + size_t(length);
    }
    return false;
}

// Pixel memory for w x h pixels, not cleared (every pixel is written by the
// decoder); null when there is none.
uint32_t* NewPixels(int w, int h)
{
    return new (std::nothrow) uint32_t[size_t(w) * size_t(h)];
}

// ------------------------------------------------------------------ PNG

struct PngSource {
    const unsigned char* data;
    size_t size, at;
};

void PngRead(png_structp png, png_bytep out, size_t count)
{
    auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > src->size - src->at)
        png_error(png, "read past the end");
    memcpy(out, src->data + src->at, count);
    src->at += count;
}

[[noreturn]] void PngFail(png_structp png, png_const_charp message)
{
    SDL_SetError("PNG: %s", message);
    longjmp(png_jmpbuf(png), 1);
}

void PngWarn(png_structp, png_const_charp) {}

// Gray, palette, 16-bit and alpha-less PNGs all come out as 8-bit B,G,R,A
// bytes, which is ARGB8888 in memory on this (little-endian) platform, or
// as R,G,B,A bytes (ABGR8888) when redFirst.
bool DecodePng(const std::vector<unsigned char>& bytes, int w, int h, uint32_t*& pixels, bool redFirst)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
    if (!png)
        return SDL_SetError("PNG: out of memory"), false;
    png_infop info = png_create_info_struct(png);
    png_bytep* volatile rows = nullptr;
    PngSource src{bytes.data(), bytes.size(), 0};
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!info)
            SDL_SetError("PNG: out of memory");
        delete[] pixels;
        pixels = nullptr;
        delete[] rows;
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &src, PngRead);
    png_set_user_limits(png, png_uint_32(w), png_uint_32(h));
    png_read_info(png, info);
    png_uint_32 pw = 0, ph = 0;
    int depth = 0, colour = 0;
    png_get_IHDR(png, info, &pw, &ph, &depth, &colour, nullptr, nullptr, nullptr);
    if (pw != png_uint_32(w) || ph != png_uint_32(h))
        png_error(png, "the size differs from the header's");
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (depth == 16)
        png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (!redFirst)
        png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(w) * 4)
        png_error(png, "unexpected row layout");
    pixels = NewPixels(w, h);
    rows = new (std::nothrow) png_bytep[size_t(h)];
    if (!pixels || !rows)
        png_error(png, "out of memory");
    for (int y = 0; y < h; y++)
        rows[y] = reinterpret_cast<png_bytep>(pixels + size_t(y) * size_t(w));
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    delete[] rows;
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ----------------------------------------------------------------- JPEG

struct JpegError {
    jpeg_error_mgr mgr;
    jmp_buf jump;
};

[[noreturn]] void JpegFail(j_common_ptr c)
{
    char text[JMSG_LENGTH_MAX];
    c->err->format_message(c, text);
    SDL_SetError("JPEG: %s", text);
    longjmp(reinterpret_cast<JpegError*>(c->err)->jump, 1);
}

// Warnings are passed over, but for a file that ends before its pixels do:
// libjpeg would fill the rest with grey, and a picture cut short is as
// broken as a PNG cut short.
void JpegWarn(j_common_ptr c, int level)
{
    if (level < 0 && c->err->msg_code == JWRN_JPEG_EOF)
        JpegFail(c);
}

bool DecodeJpeg(const std::vector<unsigned char>& bytes, int w, int h, uint32_t*& pixels, bool redFirst)
{
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = JpegFail;
    err.mgr.emit_message = JpegWarn;
    if (setjmp(err.jump)) {
        delete[] pixels;
        pixels = nullptr;
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        SDL_SetError("JPEG: CMYK pictures are not supported");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = redFirst ? JCS_EXT_RGBA : JCS_EXT_BGRA; // alpha bytes 0xFF
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != JDIMENSION(w) || cinfo.output_height != JDIMENSION(h) || cinfo.output_components != 4) {
        SDL_SetError("JPEG: the size differs from the header's");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    pixels = NewPixels(w, h);
    if (!pixels) {
        SDL_SetError("JPEG: out of memory");
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(pixels + size_t(cinfo.output_scanline) * size_t(w));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

bool PictureOpaque(const uint32_t* pixels, size_t count)
{
    uint32_t all = 0xFF000000u;
    for (size_t i = 0; i < count; i++)
        all &= pixels[i];
    return (all >> 24) == 0xFF;
}

bool DecodePicture(const std::vector<unsigned char>& bytes, int maxSide, Picture& out, bool redFirst)
{
    out = Picture{};
    int w = 0, h = 0;
    if (bytes.size() > size_t(INT32_MAX) || !PictureSize(bytes.data(), bytes.size(), w, h)) {
        SDL_SetError("not a PNG or JPEG picture");
        return false;
    }
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        SDL_SetError("a %dx%d picture (at most %d pixels a side)", w, h, maxSide);
        return false;
    }
    const bool png = bytes[0] == 0x89;
    if (png && !PngChunksInside(bytes)) {
        SDL_SetError("a PNG whose chunks run past its end");
        return false;
    }
    uint32_t* pixels = nullptr;
    // Only the decoder the header names: nothing else gets to guess at the bytes.
    if (!(png ? DecodePng(bytes, w, h, pixels, redFirst) : DecodeJpeg(bytes, w, h, pixels, redFirst)))
        return false;
    out.pixels.reset(pixels);
    out.width = w;
    out.height = h;
    out.redFirst = redFirst;
    out.opaque = !png || PictureOpaque(pixels, size_t(w) * size_t(h));
    return true;
}

} // namespace mwt_engine
