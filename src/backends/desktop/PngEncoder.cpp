/*
 * Turns a picture's RGBA bytes into a PNG in memory and, for files, saves those bytes in one go.
 * libpng pushes its output through appendBytes into a vector that lives in encode, and an empty
 * vector is the failure signal that write turns into a message.
 */
#include "backends/desktop/PngEncoder.h"

#include "platform/render/Texture.h"

#include <png.h>

#include <fstream>

namespace rt {

namespace {
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
// Passed because a null flush function makes libpng use its own, which treats the io pointer as a
// FILE.
void noFlush(png_structp) {}
} // namespace

std::vector<std::uint8_t> PngEncoder::encode(const Texture& picture) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return out;
    }
    png_infop info = png_create_info_struct(png);
    // libpng reports later errors by jumping back here, so this one branch frees both structs and
    // drops the partial output.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_IHDR(png, info, picture.width(), picture.height(), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::uint8_t* rows = picture.pixels().data();
    for (std::uint32_t y = 0; y < picture.height(); ++y) {
        // The row offset is counted in std::size_t bytes: at width 100, row 3 starts at 1200. The
        // pixels must hold width × height × 4 bytes.
        png_write_row(png, const_cast<png_bytep>(rows + std::size_t(y) * picture.width() * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool PngEncoder::write(const Texture& picture, const std::filesystem::path& file,
                       std::string& problem) {
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code is not examined: a folder that could not be made shows up as the failed
        // open below.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    auto bytes = encode(picture);
    if (bytes.empty()) {
        problem = "libpng could not encode the picture";
        return false;
    }
    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) {
        problem = "cannot write " + file.string() + "; check that the folder is writable";
        return false;
    }
    return true;
}

} // namespace rt
