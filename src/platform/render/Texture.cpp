/*
 * Decodes pictures into RGBA bytes and builds their mipmap chains on the CPU. The registered
 * loader picks a decoder by file ending, logs a failure, and makes the chain before handing the
 * texture out. The PNG decoder passes the header's size through checkSize() before allocating.
 * That check reads one side limit shared by the whole process, so a new limit affects later
 * decodes only.
 */
#include "platform/render/Texture.h"

#include "platform/content/AssetDatabase.h"
#include "platform/core/Log.h"
#include "platform/render/JpegTexture.h"

#include <png.h>

#include <algorithm>
#include <cassert>
#include <cctype>

namespace rt {

Texture::Texture(std::string name, std::string path, std::uint32_t width, std::uint32_t height,
                 std::vector<std::uint8_t> rgba)
    : Asset(std::move(name), std::move(path)), m_width(width), m_height(height),
      m_pixels(std::move(rgba)) {
    // Widened before multiplying, as 40000 × 40000 × 4 does not fit in 32 bits.
    assert(m_pixels.size() == std::size_t{m_width} * m_height * 4 &&
           "a texture's pixels are width × height × 4 bytes");
}

glm::u8vec4 Texture::pixel(std::uint32_t x, std::uint32_t y) const {
    assert(x < m_width && y < m_height && "pixel outside the texture");
    // Rows lie end to end: in a picture 4 wide, the pixel at x = 1, y = 2 starts at byte (2 * 4 +
    // 1) * 4 = 36.
    const std::size_t i = (std::size_t{y} * m_width + x) * 4;
    return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2], m_pixels[i + 3]};
}

namespace {

// The next level of a chain: each pixel averages the block of `src` it covers.
Texture::MipLevel halve(std::uint32_t sw, std::uint32_t sh, const std::uint8_t* src) {
    Texture::MipLevel d;
    // A side already at 1 stays there while the other goes on shrinking.
    d.width = std::max<std::uint32_t>(1, sw / 2);
    d.height = std::max<std::uint32_t>(1, sh / 2);
    d.rgba.resize(std::size_t{d.width} * d.height * 4);
    for (std::uint32_t y = 0; y < d.height; ++y) {
        // Block edges come from integer scaling, so neighbouring blocks meet with no gap or
        // overlap. Five rows halved to two give rows 0 to 1 and rows 2 to 4, which leaves no odd
        // last row out.
        const std::uint32_t y0 = y * sh / d.height;
        const std::uint32_t y1 = (y + 1) * sh / d.height;
        for (std::uint32_t x = 0; x < d.width; ++x) {
            const std::uint32_t x0 = x * sw / d.width;
            const std::uint32_t x1 = (x + 1) * sw / d.width;
            std::uint32_t sum[4] = {0, 0, 0, 0};
            for (std::uint32_t sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = src + (std::size_t{sy} * sw + x0) * 4;
                for (std::uint32_t sx = x0; sx < x1; ++sx, row += 4) {
                    sum[0] += row[0];
                    sum[1] += row[1];
                    sum[2] += row[2];
                    sum[3] += row[3];
                }
            }
            const std::uint32_t n = (x1 - x0) * (y1 - y0);
            std::uint8_t* out = &d.rgba[(std::size_t{y} * d.width + x) * 4];
            for (int c = 0; c < 4; ++c) {
                // Adding n / 2 rounds to nearest instead of down: a sum of 10 over 4 pixels gives
                // 12 / 4 = 3.
                out[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
            }
        }
    }
    return d;
}

} // namespace

const std::vector<Texture::MipLevel>& Texture::mipmaps() const {
    // A flag rather than a test for an empty list, since the finished chain of a 1 × 1 picture is
    // empty.
    if (m_mipmapsMade) {
        return m_mipmaps;
    }
    m_mipmapsMade = true;
    std::uint32_t w = m_width;
    std::uint32_t h = m_height;
    const std::uint8_t* src = m_pixels.data();
    // Each level is made from the one before, not from the full picture: 5 × 3 gives 2 × 1, then 1
    // × 1.
    while (w > 1 || h > 1) {
        m_mipmaps.push_back(halve(w, h, src));
        w = m_mipmaps.back().width;
        h = m_mipmaps.back().height;
        // Taken afresh from the stored level, whose buffer lives as long as the chain does.
        src = m_mipmaps.back().rgba.data();
    }
    return m_mipmaps;
}

std::shared_ptr<Texture> Texture::decodePng(std::string name, std::string path,
                                            const std::vector<std::uint8_t>& bytes,
                                            std::string& problem) {
    // libpng's simplified API converts every colour type, bit depth and palette to the
    // one layout asked for, and reports errors in image.message instead of longjmp.
    png_image image{};
    // libpng checks the version when reading begins, so it must be set first.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        problem = std::string("not a readable PNG file (") + image.message + ")";
        return nullptr;
    }
    // Only the header has been read: a picture too large is refused before its pixels are
    // allocated.
    if (std::string tooLarge = checkSize("PNG", image.width, image.height); !tooLarge.empty()) {
        problem = std::move(tooLarge);
        // libpng holds its read state from a successful begin until the read is finished, so
        // leaving early must free it here.
        png_image_free(&image);
        return nullptr;
    }
    // Beginning the read filled in the file's own format; replacing it before the finish is what
    // asks for the conversion.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(std::size_t{image.width} * image.height * 4);
    // A row stride of 0 means rows packed without padding, top row first, which is the layout
    // pixel() indexes.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        problem = std::string("a damaged PNG file (") + image.message + ")";
        png_image_free(&image);
        return nullptr;
    }
    return std::make_shared<Texture>(std::move(name), std::move(path), image.width, image.height,
                                     std::move(rgba));
}

namespace {
std::uint32_t g_sideLimit = Texture::kDefaultSideLimit;

bool isPngPath(const std::string& path) {
    // A shorter path would make size() - 4 wrap around below.
    if (path.size() < 4) {
        return false;
    }
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return ext == ".png";
}
} // namespace

std::uint32_t Texture::sideLimit() {
    return g_sideLimit;
}

void Texture::setSideLimit(std::uint32_t side) {
    // A limit of 0 would refuse every picture, so it becomes 1.
    g_sideLimit = std::max<std::uint32_t>(side, 1);
}

std::string Texture::checkSize(const char* format, std::uint32_t width, std::uint32_t height) {
    const std::string size = std::to_string(width) + " × " + std::to_string(height);
    if (width == 0 || height == 0) {
        return std::string("a ") + format + " of " + size + " pixels, which is empty";
    }
    // Each side is tested alone, and the limit itself is allowed: at 4096, a 4096 × 4096 picture
    // passes and a 5000 × 10 one does not.
    if (width > g_sideLimit || height > g_sideLimit) {
        return std::string("a ") + format + " of " + size + " pixels is larger than the limit of " +
               std::to_string(g_sideLimit) + " on a side; scale it down";
    }
    return {};
}

void registerTextureLoader(AssetDatabase& database) {
    // The database keeps one loader per kind: this one reads PNG and JPEG files alike.
    database.registerLoader(
        AssetKinds::kTexture, {".png", ".jpg", ".jpeg"},
        [](const AssetSource& source) -> std::shared_ptr<Asset> {
            std::string problem;
            // The ending decides, not the bytes: a JPEG named .png goes to the PNG decoder and is
            // reported as unreadable.
            const bool png = isPngPath(source.relativePath);
            auto texture =
                png ? Texture::decodePng(source.name, source.relativePath, source.bytes, problem)
                    : JpegTexture::decode(source.name, source.relativePath, source.bytes, problem);
            if (!texture) {
                // The decoders only fill in `problem`; this is where it is logged, with the path
                // and the format to export to.
                Log::error("{}: {}; export the picture again as {}", source.relativePath, problem,
                           png ? "PNG" : "baseline JPEG or PNG");
                return nullptr;
            }
            texture->mipmaps(); // now, while the content loads, rather than at its first draw
            return texture;
        });
}

} // namespace rt
