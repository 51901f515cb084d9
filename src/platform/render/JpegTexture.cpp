/*
 * Decodes a JPEG held in memory with libjpeg, whose fatal errors arrive by longjmp and not as
 * return values. The jump target is therefore set before the decompressor is created, and both
 * failure paths destroy it before returning. Rows are decoded straight into one RGBA buffer, which
 * the texture then takes over.
 */
#include "platform/render/JpegTexture.h"

#include "platform/render/Texture.h"

#include <csetjmp>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace rt {

namespace {
// The library's struct must stay the first member: onError gets a pointer to it and casts that
// back to the whole.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr info) {
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}
} // namespace

std::shared_ptr<Texture> JpegTexture::decode(std::string name, std::string path,
                                             const std::vector<std::uint8_t>& bytes,
                                             std::string& problem) {
    jpeg_decompress_struct info{};
    ErrorManager err{};
    info.err = jpeg_std_error(&err.base);
    err.base.error_exit = onError;
    std::vector<std::uint8_t> rgba;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    if (setjmp(err.jump)) {
        problem = std::string("not a readable JPEG: ") + err.message;
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Only the header has been read: a picture too large is refused before the decoder
    // allocates its buffers.
    if (std::string tooLarge = Texture::checkSize("JPEG", info.image_width, info.image_height);
        !tooLarge.empty()) {
        problem = std::move(tooLarge);
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Must come after the header is read, which sets a default output format, and before
    // decompression starts; four bytes per pixel is what the buffer size below counts on.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    width = info.output_width;
    height = info.output_height;
    rgba.resize(std::size_t(width) * height * 4);
    while (info.output_scanline < info.output_height) {
        // Rows are packed without padding: at width 100, row 2 starts at byte 800.
        JSAMPROW row = rgba.data() + std::size_t(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return std::make_shared<Texture>(std::move(name), std::move(path), width, height,
                                     std::move(rgba));
}

} // namespace rt
