/*
 * Brings file bytes into memory, turns them into UTF-8 and checks texts before they are stored.
 * readTextFile chains readFileBytes and decodeFileText; the latter returns unmarked, well-formed
 * UTF-8 as it came and leaves the rest to decodeToUtf8, which drops the mark and, where needed,
 * converts through UTF-16. Bad sequences start as TextDecodeError and become FormatError once the
 * path is known, while open and read failures are FileError. FileBytes is a separate reader that
 * does not decode, and isStorableText reports through its result instead of throwing.
 */
#include "localisation/TextEncoding.h"

#include "localisation/TranslationErrors.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace Velmora {

namespace {

// These are ICU's own names, because they are compared with the detected name and later passed to
// ucnv_open. A signature ICU knows but this list lacks is treated as no mark at all.
constexpr std::array<std::string_view, 5> kMarkedEncodings = {"UTF-8", "UTF-16LE", "UTF-16BE",
                                                              "UTF-32LE", "UTF-32BE"};

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// The encoding a byte-order mark names and the mark's length; UTF-8 and 0 without one.
std::pair<std::string_view, std::size_t> encodingOf(std::string_view bytes) {
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t markLength = 0;
    // Eight bytes cover the longest accepted mark, which has four: FF FE 00 00 is UTF-32LE,
    // although its first two bytes alone would mean UTF-16LE.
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

// True when the text is well-formed UTF-8 by the rules ICU's converter applies (no
// overlong forms, surrogates or code points above U+10FFFF, no cut sequences). Most
// files are, and for them this check replaces a round trip through UTF-16.
bool isWellFormedUtf8(std::string_view text) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    // Callers must have checked that the size fits in 32 bits; both do so earlier in the same
    // condition.
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t i = 0;
    while (i < length) {
        // Runs of ASCII, eight bytes at a time.
        while (i + 8 <= length) {
            std::uint64_t block;
            std::memcpy(&block, data + i, sizeof block);
            // The mask picks the top bit of each byte, so any non-ASCII byte ends the fast run.
            // U8_NEXT then decodes one code point and the fast run is tried again.
            if ((block & 0x8080808080808080ULL) != 0) {
                break;
            }
            i += 8;
        }
        if (i >= length) {
            break;
        }
        UChar32 c;
        U8_NEXT(data, i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string decodeToUtf8(std::string_view bytes) {
    const auto [encoding, markLength] = encodingOf(bytes);
    const std::string_view body = bytes.substr(markLength);
    // Ill-formed UTF-8 is not rejected here but goes on to the converter, which finds the position
    // for the error message.
    if (encoding == "UTF-8" && body.size() <= static_cast<std::size_t>(INT32_MAX) &&
        isWellFormedUtf8(body)) {
        return std::string(body);
    }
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
    // The true argument says that no more input follows, so a sequence cut off at the end is an
    // error rather than being held back. An earlier failure in status makes this call do nothing
    // and is caught by the check below.
    ucnv_toUnicode(converter.get(), &target, units.data() + units.size(), &source,
                   body.data() + body.size(), nullptr, true, &status);
    if (U_FAILURE(status)) {
        char invalid[32];
        // Goes in as the buffer's capacity and comes out as the number of invalid bytes.
        std::int8_t invalidLength = sizeof invalid;
        UErrorCode invalidStatus = U_ZERO_ERROR;
        ucnv_getInvalidChars(converter.get(), invalid, &invalidLength, &invalidStatus);
        const std::size_t consumed = static_cast<std::size_t>(source - body.data());
        const std::size_t badLength =
            U_SUCCESS(invalidStatus) ? static_cast<std::size_t>(invalidLength) : 0;
        // The converter has already consumed the bad bytes, so they are subtracted. For EF BB BF
        // 61 62 FF the mark is 3, consumed is 3 and badLength is 1, giving offset 5, the place of
        // FF in the file.
        const std::size_t offset = markLength + consumed - std::min(consumed, badLength);
        throw TextDecodeError(offset, "invalid " + std::string(encoding) + " sequence at byte " +
                                          std::to_string(offset));
    }

    std::string utf8;
    // This constructor borrows the buffer instead of copying it, so units must outlive the call.
    icu::UnicodeString(false, units.data(), static_cast<int32_t>(target - units.data()))
        .toUTF8String(utf8);
    return utf8;
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw FileError(path, std::string("cannot open: ") + std::strerror(errno));
    }
    // One sized read: a character-by-character copy costs more than the XML parse.
    std::string bytes;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) {
        in.clear(); // not seekable (a pipe): read it to its end below
    } else {
        in.seekg(0, std::ios::beg);
    }
    if (size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        in.read(bytes.data(), size);
        // Cuts the buffer to what really arrived, in case the file shrank after it was measured.
        bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
    // A file that grows while it is read, or whose size is unknown, is read to its end.
    std::array<char, 65536> chunk;
    while (in && in.peek() != std::char_traits<char>::eof()) {
        in.read(chunk.data(), chunk.size());
        bytes.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end also sets the fail flag, so only bad() tells a real read error.
    if (in.bad()) {
        throw FileError(path, "read failed");
    }
    return bytes;
}

FileBytes::FileBytes(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw FileError(path, std::string("cannot open: ") + std::strerror(errno));
    }
    struct stat info {};
    std::size_t capacity = 0;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        capacity = static_cast<std::size_t>(info.st_size);
    }
    // One extra byte shows whether the file grew since fstat; then it is read on in chunks.
    capacity += 1;
    m_data.reset(new char[capacity]);
    for (;;) {
        // Growing before the read keeps the requested length above zero; a zero-length read would
        // return 0 and look like the end. A 100-byte file gets capacity 101, so the read that
        // finds the end needs no growth.
        if (m_size == capacity) {
            const std::size_t grown = capacity * 2;
            std::unique_ptr<char[]> bigger(new char[grown]);
            std::memcpy(bigger.get(), m_data.get(), m_size);
            m_data = std::move(bigger);
            capacity = grown;
        }
        const ssize_t got = ::read(fd, m_data.get() + m_size, capacity - m_size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            // The message is taken before close, which may overwrite errno.
            const std::string why = std::strerror(errno);
            ::close(fd);
            throw FileError(path, "read failed: " + why);
        }
        if (got == 0) {
            break;
        }
        m_size += static_cast<std::size_t>(got);
    }
    ::close(fd);
}

std::string readTextFile(const std::filesystem::path& path) {
    return decodeFileText(path, readFileBytes(path));
}

std::string decodeFileText(const std::filesystem::path& path, std::string bytes) {
    // The usual case, UTF-8 without a mark, needs no copy.
    if (encodingOf(bytes).second == 0 && bytes.size() <= static_cast<std::size_t>(INT32_MAX) &&
        isWellFormedUtf8(bytes)) {
        return bytes;
    }
    try {
        return decodeToUtf8(bytes);
    } catch (const TextDecodeError& error) {
        // decodeToUtf8 does not know the path, so it is added here; the byte offset survives only
        // in the message.
        throw FormatError(path, 0, 0, error.what());
    }
}

bool isStorableText(std::string_view text, std::string& why) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = bytes[i];
        if (b == 0) {
            why = "holds U+0000 at byte " + std::to_string(i) + ", which a file cannot keep";
            return false;
        }
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t value = 0;
        // The smallest value that needs this many bytes, used to reject overlong forms: C0 AF
        // decodes to 0x2F, below 0x80.
        char32_t least = 0;
        if ((b & 0xE0) == 0xC0) {
            length = 2, value = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, value = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, value = b & 0x07, least = 0x10000;
        }
        // A length of 0 means the byte cannot start a sequence. Testing the end first keeps the
        // loop from reading past the text.
        bool valid = length != 0 && i + length <= n;
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (bytes[i + k] & 0xC0) == 0x80;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            value = (value << 6) | (bytes[i + k] & 0x3F);
        }
        valid =
            valid && value >= least && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF);
        if (!valid) {
            why = "is not valid UTF-8 at byte " + std::to_string(i);
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace Velmora
