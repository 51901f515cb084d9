#pragma once
/// Reading text files whose encoding a byte-order mark may name. The translation files
/// are UTF-8, but editors on other systems save UTF-16 or UTF-32 with a mark.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Velmora {

/// Bytes that are not valid in the encoding they were read as.
class TextDecodeError : public std::runtime_error {
public:
    TextDecodeError(std::size_t byteOffset, const std::string& message)
        : std::runtime_error(message), m_byteOffset(byteOffset) {}
    /// Offset in the input bytes (counting the mark) of the first invalid sequence.
    std::size_t byteOffset() const { return m_byteOffset; }

private:
    std::size_t m_byteOffset;
};

/// Converts file bytes to UTF-8 without a mark. A UTF-8, UTF-16 (LE/BE) or UTF-32
/// (LE/BE) byte-order mark selects that encoding and is dropped; without one the bytes
/// are UTF-8. Other signatures (UTF-7 and the like) are not looked for, so text that
/// happens to start like one stays UTF-8. Invalid sequences throw TextDecodeError:
/// replacing them would silently change texts that a later save writes back.
std::string decodeToUtf8(std::string_view bytes);

/// Whether a key or text can be stored in a translation file and read back the same: valid
/// UTF-8 (no overlong forms, surrogates or values above U+10FFFF) without U+0000, which
/// the file cannot hold. False with the reason and byte offset in `why` otherwise.
bool isStorableText(std::string_view text, std::string& why);

/// The whole file's bytes. Throws FileError when it cannot be opened or read.
std::string readFileBytes(const std::filesystem::path& path);

/// The whole file's bytes in a buffer of their own, for readers that only look at them:
/// unlike a string, the buffer is not cleared before the file is read into it. Throws
/// FileError when the file cannot be opened or read.
class FileBytes {
public:
    explicit FileBytes(const std::filesystem::path& path);
    std::string_view view() const { return {m_data.get(), m_size}; }

private:
    std::unique_ptr<char[]> m_data;
    std::size_t m_size = 0;
};

/// readFileBytes then decodeFileText.
std::string readTextFile(const std::filesystem::path& path);

/// decodeToUtf8 of bytes read from the file at path; a decoding failure throws
/// FormatError naming the path and the byte offset. UTF-8 without a mark is returned
/// without a copy.
std::string decodeFileText(const std::filesystem::path& path, std::string bytes);

} // namespace Velmora
