// Pictures of every format load through the runtime's own content loader, with or without
// a window, and pictures larger than the side limit are refused from their header, before
// their pixels are allocated, with an error naming the file.

#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // Binary mode keeps the bytes as they are; text mode on Windows would write each 0x0A as two
    // bytes and spoil the picture.
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Encodes a plain grey RGB picture with libpng's simplified API. The first write has no buffer and
// only yields the size; the second fills a buffer of that size. A failed write marks the test as
// failed but does not stop this function.
std::vector<std::uint8_t> png(std::uint32_t w, std::uint32_t h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(std::size_t(w) * h * 3, 90);
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::vector<std::uint8_t> bytes(size);
    EXPECT_TRUE(
        png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr));
    // size comes back as the number of bytes written, so any surplus in the buffer is cut off.
    bytes.resize(size);
    return bytes;
}

// The CRC-32 that PNG chunks use, worked out bit by bit: start with all ones, fold each byte into
// the low end, shift eight times, and invert at the end. With n = 0 it returns 0.
std::uint32_t crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) {
            // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial
            // is applied without a branch. It relies on unsigned wrap-around, which is well
            // defined.
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
    }
    return ~c;
}

// A small PNG whose header (with a valid checksum) claims another size: its data holds one
// pixel, so a decoder that trusts the header allocates for the claimed size first.
std::vector<std::uint8_t> pngClaiming(std::uint32_t w, std::uint32_t h) {
    auto bytes = png(1, 1);
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // PNG stores integers with the high byte first: shifts of 24, 16, 8 and 0 turn 4097
            // (0x1001) into 00 00 10 01.
            bytes[at + std::size_t(i)] = std::uint8_t(v >> (24 - 8 * i));
        }
    };
    // Signature (8), IHDR length (4), "IHDR" at 12, width at 16, height at 20, CRC at 29.
    put(16, w);
    put(20, h);
    // The checksum covers the chunk type and its 13 data bytes, 4 + 13 = 17 from offset 12 to 28,
    // so it must be taken after both sizes are in place. With a stale one a decoder could refuse
    // the file for its checksum, and the size check would go untested.
    put(29, crc32(&bytes[12], 17));
    return bytes;
}

// Encodes a picture of one grey with libjpeg. The error manager must be set before
// jpeg_create_compress, which may already report through it, and jpeg_set_defaults needs the input
// colour space set first. With the standard manager a fatal error ends the process.
std::vector<std::uint8_t> jpeg(int w, int h, std::uint8_t grey) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(std::size_t(w) * 3, grey);
    while (info.next_scanline < info.image_height) {
        // One row buffer serves for all lines; the write moves next_scanline on, which is what
        // ends the loop.
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest allocated out and destroying the compressor does not release it, so the bytes
    // are copied first and the buffer is freed here.
    std::free(out);
    return bytes;
}

class PictureLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(m_content / "textures"); }
    // The limit is static and outlives the engine, so without this reset a test that changes it
    // would affect later ones.
    void TearDown() override { rt::Texture::setSideLimit(rt::Texture::kDefaultSideLimit); }
    // A headless engine (no backend) on the content written so far.
    std::unique_ptr<rt::Engine> engine() {
        rt::EngineOptions o;
        o.contentRoot = m_content;
        return std::make_unique<rt::Engine>(o);
    }
    // Must stay above m_content, which is initialised from its path.
    testsupport::TempFolder m_folder{"picture-limits"};
    fs::path m_content = m_folder.path();
};

TEST_F(PictureLimitsTest, AJpegLoadsInAHeadlessRunAsAPngDoes) {
    writeBytes(m_content / "textures/photo.jpg", jpeg(16, 8, 200));
    writeBytes(m_content / "textures/photo2.JPEG", jpeg(4, 4, 30));
    writeBytes(m_content / "textures/plain.png", png(3, 2));
    auto e = engine();
    rt::ScopedLogCapture log;
    auto photo = e->assets()->load<rt::Texture>("textures/photo.jpg");
    ASSERT_NE(photo, nullptr) << ::testing::PrintToString(log.messages());
    EXPECT_EQ(photo->width(), 16u);
    EXPECT_EQ(photo->height(), 8u);
    // JPEG is lossy, so the grey may be off by up to 3; alpha, which the file does not hold, must
    // read as 255.
    EXPECT_NEAR(photo->pixel(5, 5).g, 200, 3);
    EXPECT_EQ(photo->pixel(5, 5).a, 255);
    EXPECT_NE(e->assets()->load<rt::Texture>("textures/photo2.JPEG"), nullptr);
    EXPECT_NE(e->assets()->load<rt::Texture>("textures/plain.png"), nullptr);
    EXPECT_EQ(log.count(rt::LogLevel::Error), 0u) << ::testing::PrintToString(log.messages());
}

TEST_F(PictureLimitsTest, APictureLargerThanTheSideLimitIsRefusedFromItsHeaderNamingTheFile) {
    struct Case {
        const char* file;
        std::vector<std::uint8_t> bytes;
        bool loads;
        const char* said; // in the error line, after the file's name
    };
    // A side of 4096 loads and one of 4097 is refused, in width and in height. claims.png holds
    // one pixel, but at three bytes each 16384 × 16384 pixels would take 805,306,368 bytes. A zero
    // side is refused too, and there only the file's name is looked for.
    const Case cases[] = {
        {"textures/claims.png", pngClaiming(16384, 16384), false,
         "a PNG of 16384 × 16384 pixels is larger than the limit of 4096 on a side"},
        {"textures/wide.png", png(4097, 1), false, "a PNG of 4097 × 1 pixels is larger"},
        {"textures/tall.jpg", jpeg(8, 4097, 10), false, "a JPEG of 8 × 4097 pixels is larger"},
        {"textures/edge.png", png(4096, 1), true, ""},
        {"textures/edge.jpg", jpeg(1, 4096, 10), true, ""},
        {"textures/empty.png", pngClaiming(0, 5), false, "textures/empty.png"},
    };
    for (const Case& c : cases) {
        writeBytes(m_content / c.file, c.bytes);
    }
    auto e = engine();
    for (const Case& c : cases) {
        rt::ScopedLogCapture log;
        auto picture = e->assets()->load<rt::Texture>(c.file);
        EXPECT_EQ(picture != nullptr, c.loads) << c.file;
        if (!c.loads) {
            EXPECT_EQ(log.count(rt::LogLevel::Error, std::string(c.file) + ": "), 1u)
                << ::testing::PrintToString(log.messages());
            EXPECT_TRUE(log.contains(c.said)) << ::testing::PrintToString(log.messages());
        }
    }
}

TEST_F(PictureLimitsTest, TheSideLimitIsASetting) {
    writeBytes(m_content / "textures/wide.png", png(4097, 1));
    writeBytes(m_content / "textures/small.jpg", jpeg(64, 8, 10));
    rt::Texture::setSideLimit(8192);
    auto e = engine();
    EXPECT_NE(e->assets()->load<rt::Texture>("textures/wide.png"), nullptr);
    // Lowered while the same engine is alive: the limit is applied when a picture loads. The width
    // of 64 is now too large, though the height of 8 would fit.
    rt::Texture::setSideLimit(32);
    rt::ScopedLogCapture log;
    EXPECT_EQ(e->assets()->load<rt::Texture>("textures/small.jpg"), nullptr);
    EXPECT_TRUE(log.contains("larger than the limit of 32 on a side"))
        << ::testing::PrintToString(log.messages());
}

} // namespace
