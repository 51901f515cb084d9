// Peak memory of loading a large picture through the content loader: a 16384 × 16384 PNG of
// under 1 MB (one colour) is written row by row, then loaded by a headless engine. At the
// default side limit it is refused from its header; with `--side-limit 16384` it is decoded,
// which shows what the limit saves. Prints the peak resident memory before and after the
// load; main() fails when the load adds more than twice the size of the largest picture the
// limit lets through (its decoded pixels and mipmaps are what a load keeps).

#include "platform/content/AssetDatabase.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Texture.h"

#include <png.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

long peakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

bool writeLargePng(const fs::path& file, std::uint32_t side) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(std::size_t(side) * 3);
    for (std::size_t x = 0; x < row.size(); x += 3) {
        row[x] = 90;
        row[x + 1] = 140;
        row[x + 2] = 200;
    }
    for (std::uint32_t y = 0; y < side; ++y) {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv) {
    std::uint32_t limit = rt::Texture::kDefaultSideLimit;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--side-limit") == 0 && i + 1 < argc) {
            limit = std::uint32_t(std::strtoul(argv[++i], nullptr, 10));
        } else {
            std::fprintf(stderr, "usage: %s [--side-limit N]\n", argv[0]);
            return 2;
        }
    }
    rt::Texture::setSideLimit(limit);
    const fs::path content =
        fs::temp_directory_path() / ("bench-picture-" + std::to_string(getpid()));
    fs::create_directories(content / "textures");
    constexpr std::uint32_t kSide = 16384;
    if (!writeLargePng(content / "textures/large.png", kSide)) {
        std::fprintf(stderr, "cannot write the picture\n");
        return 1;
    }
    rt::EngineOptions options;
    options.contentRoot = content;
    rt::Engine engine(options);
    const long before = peakKilobytes();
    auto picture = engine.assets()->load<rt::Texture>("textures/large.png");
    const long after = peakKilobytes();
    const double fileMb = double(fs::file_size(content / "textures/large.png")) / 1e6;
    fs::remove_all(content);
    const double addedMb = double(after - before) / 1024.0;
    const double largestKeptMb = double(limit) * limit * 4 * 4.0 / 3.0 / (1024.0 * 1024.0);
    std::printf("picture %u x %u (%.2f MB file), side limit %u: %s; peak resident %.1f MB before "
                "the load, %.1f MB after (+%.1f MB; the largest picture the limit lets through "
                "keeps %.1f MB)\n",
                kSide, kSide, fileMb, limit, picture ? "decoded" : "refused",
                double(before) / 1024.0, double(after) / 1024.0, addedMb, largestKeptMb);
    return addedMb <= 2.0 * largestKeptMb ? 0 : 1;
}
