// Checks that no two PNG pictures of a folder show the same thing: two pictures of the same
// size are "the same" when fewer than a set share of their pixels differ visibly. A tour whose
// screenshots repeat each other shows nothing of what its picture names promise.
//
//   distinct_pictures FOLDER [MIN_SHARE]
//
// Exit status 0 when every pair differs, 1 when a pair is the same (both named), 2 on an
// unreadable picture or an empty folder.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::filesystem::path path;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

bool read(const std::filesystem::path& path, Picture& out, std::string& why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        why = image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.path = path;
    out.width = image.width;
    out.height = image.height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr) == 0) {
        why = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

// The share of pixels whose colour differs by more than a compression-noise threshold.
double differingShare(const Picture& a, const Picture& b) {
    constexpr int kVisible = 12;
    const std::size_t pixels = std::size_t(a.width) * a.height;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c])));
        }
        if (worst > kVisible) {
            ++differing;
        }
    }
    return pixels == 0 ? 0.0 : double(differing) / double(pixels);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: distinct_pictures FOLDER [MIN_SHARE]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const double minShare = argc == 3 ? std::atof(argv[2]) : 0.001;
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".png") {
            paths.push_back(entry.path());
        }
    }
    if (ec || paths.empty()) {
        std::cerr << "distinct_pictures: no PNG pictures in " << folder << '\n';
        return 2;
    }
    std::sort(paths.begin(), paths.end());
    std::vector<Picture> pictures(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        std::string why;
        if (!read(paths[i], pictures[i], why)) {
            std::cerr << "distinct_pictures: cannot read " << paths[i] << ": " << why << '\n';
            return 2;
        }
    }
    int status = 0;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        for (std::size_t j = i + 1; j < pictures.size(); ++j) {
            const Picture& a = pictures[i];
            const Picture& b = pictures[j];
            if (a.width != b.width || a.height != b.height) {
                continue;
            }
            const double share = differingShare(a, b);
            if (share < minShare) {
                std::cerr << "distinct_pictures: " << a.path.filename().string() << " and "
                          << b.path.filename().string() << " show the same picture (only "
                          << share * 100.0 << "% of their pixels differ)\n";
                status = 1;
            }
        }
    }
    if (status == 0) {
        std::cout << pictures.size() << " pictures, every two of them different\n";
    }
    return status;
}
