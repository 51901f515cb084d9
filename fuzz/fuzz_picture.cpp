// Fuzzes the PNG and JPEG decoders with every input. No input may crash, leak or read
// outside its bytes; a refused input says why, and a decoded one is no larger than the
// side limit, with width × height × 4 bytes of pixels.

#include "FuzzFiles.h"

#include "platform/render/JpegTexture.h"
#include "platform/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    // Small enough that a search spends its time in the decoders, not in filling pixels.
    rt::Texture::setSideLimit(512);
    return 0;
}

namespace {
void check(const std::shared_ptr<rt::Texture>& t, const std::string& problem) {
    if (!t) {
        fuzz::require(!problem.empty(), "a refused picture says why");
        return;
    }
    fuzz::require(t->width() >= 1 && t->height() >= 1 && t->width() <= 512 && t->height() <= 512,
                  "a decoded picture is within the side limit");
    fuzz::require(t->pixels().size() == std::size_t(t->width()) * t->height() * 4,
                  "a decoded picture holds width × height × 4 bytes");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string problem;
    check(rt::Texture::decodePng("fuzz", "fuzz.png", bytes, problem), problem);
    problem.clear();
    check(rt::JpegTexture::decode("fuzz", "fuzz.jpg", bytes, problem), problem);
    return 0;
}
