/*
 * Keeps a file's bytes and returns them as a string without decoding, so zero bytes and line
 * endings come through unchanged.
 */
#include "platform/content/TextAsset.h"

#include <utility>

namespace rt {

TextAsset::TextAsset(const AssetSource& source) : Asset(source), m_bytes(source.bytes) {}

TextAsset::TextAsset(std::string name, std::string path, std::vector<std::uint8_t> bytes)
    : Asset(std::move(name), std::move(path)), m_bytes(std::move(bytes)) {}

std::string TextAsset::text() const {
    return {m_bytes.begin(), m_bytes.end()};
}

} // namespace rt
