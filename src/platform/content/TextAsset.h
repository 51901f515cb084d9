#pragma once
/// A text file of the content folder, kept byte for byte.

#include "platform/content/Asset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

/// A text file (.txt, .xml, .csv, .md). The bytes are kept unchanged, byte order mark and
/// line endings included, so that the readers of each format decide how to decode them.
class TextAsset : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKinds::kText;

    /// Copies the source's bytes.
    explicit TextAsset(const AssetSource& source);
    TextAsset(std::string name, std::string path, std::vector<std::uint8_t> bytes);

    AssetKind kind() const override { return kAssetKind; }

    /// The file's bytes as read.
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    /// The same bytes as a string (a copy).
    std::string text() const;

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace rt
