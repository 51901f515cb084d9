#include "localisation/TextEncoding.h"

#include "localisation/TranslationErrors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

namespace Velmora {

namespace {

constexpr std::array<std::string_view, 5> kMarkedEncodings = {"UTF-8", "UTF-16LE", "UTF-16BE",
                                                              "UTF-32LE", "UTF-32BE"};

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The encoding a byte-order mark names and the mark's length; UTF-8 and 0 without one.
std::pair<std::string_view, std::size_t> encodingOf(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t markLength = 0;
    const int32_t probeLength = static_cast<int32_t>(std::min<std::size_t>(bytes.size(), 8));
    const char* name = ucnv_detectUnicodeSignature(bytes.data(), probeLength, &markLength, &status);
    if (U_SUCCESS(status) && name != nullptr) {
        for (std::string_view accepted : kMarkedEncodings) {
            if (accepted == name) {
                return {accepted, static_cast<std::size_t>(markLength)};
            }
        }
    }
    return {"UTF-8", 0};
}

} // namespace

std::string decodeToUtf8(std::string_view bytes) {
    const auto [encoding, markLength] = encodingOf(bytes);
    const std::string_view body = bytes.substr(markLength);
    if (body.size() > static_cast<std::size_t>(INT32_MAX / 2)) {
        throw TextDecodeError(0, "text too large to decode");
    }

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(
        ucnv_open(std::string(encoding).c_str(), &status));
    if (U_FAILURE(status)) {
        throw TextDecodeError(0, std::string("no converter for ") + std::string(encoding) + ": " +
                                     u_errorName(status));
    }
    // Stop at the first invalid sequence instead of substituting U+FFFD.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);

    // Every encoding accepted here needs at least one byte per UTF-16 unit.
    std::vector<UChar> units(body.size() + 1);
    UChar* target = units.data();
    const char* source = body.data();
    ucnv_toUnicode(converter.get(), &target, units.data() + units.size(), &source,
                   body.data() + body.size(), nullptr, true, &status);
    if (U_FAILURE(status)) {
        char invalid[32];
        std::int8_t invalidLength = sizeof invalid;
        UErrorCode invalidStatus = U_ZERO_ERROR;
        ucnv_getInvalidChars(converter.get(), invalid, &invalidLength, &invalidStatus);
        const std::size_t consumed = static_cast<std::size_t>(source - body.data());
        const std::size_t badLength =
            U_SUCCESS(invalidStatus) ? static_cast<std::size_t>(invalidLength) : 0;
        const std::size_t offset = markLength + consumed - std::min(consumed, badLength);
        throw TextDecodeError(offset, "invalid " + std::string(encoding) + " sequence at byte " +
                                          std::to_string(offset));
    }

    std::string utf8;
    icu::UnicodeString(false, units.data(), static_cast<int32_t>(target - units.data()))
        .toUTF8String(utf8);
    return utf8;
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError(path, std::string("cannot open: ") + std::strerror(errno));
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw FileError(path, "read failed");
    }
    return bytes;
}

std::string readTextFile(const std::filesystem::path& path) {
    const std::string bytes = readFileBytes(path);
    try {
        return decodeToUtf8(bytes);
    } catch (const TextDecodeError& error) {
        throw FormatError(path, 0, 0, error.what());
    }
}

} // namespace Velmora
