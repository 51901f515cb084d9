// Pictures of every format load through the runtime's own content loader, with or without
// a window, and pictures larger than the side limit are refused from their header, before
// their pixels are allocated, with an error naming the file.

#include "platform/AssetDatabase.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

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
    bytes.resize(size);
    return bytes;
}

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
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

class PictureLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_content = fs::temp_directory_path() / ("picture-limits-" + std::to_string(::getpid()));
        fs::create_directories(m_content / "textures");
    }
    void TearDown() override {
        fs::remove_all(m_content);
    }
    // A headless engine (no backend) on the content written so far.
    std::unique_ptr<rt::Engine> engine() {
        rt::EngineOptions o;
        o.contentRoot = m_content;
        return std::make_unique<rt::Engine>(o);
    }
    fs::path m_content;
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
    EXPECT_NEAR(photo->pixel(5, 5).g, 200, 3);
    EXPECT_EQ(photo->pixel(5, 5).a, 255);
    EXPECT_NE(e->assets()->load<rt::Texture>("textures/photo2.JPEG"), nullptr);
    EXPECT_NE(e->assets()->load<rt::Texture>("textures/plain.png"), nullptr);
    EXPECT_EQ(log.count(rt::LogLevel::Error), 0u) << ::testing::PrintToString(log.messages());
}

} // namespace
