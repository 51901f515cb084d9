#pragma once
/// The base of every asset loaded from the content folder, and the source a loader reads
/// it from.

#include "platform/content/AssetKind.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

/// What a loader is given to build an asset from: where the file is and its bytes. The
/// database fills it in after the path has passed the confinement checks.
struct AssetSource {
    /// Canonical absolute path of the file, inside the content folder.
    std::filesystem::path absolutePath;
    /// Path relative to the content folder, '/'-separated, normalised ("scenes/main.json").
    std::string relativePath;
    /// File name without its extensions ("main" for "scenes/main.scene.json").
    std::string name;
    /// The whole file, unchanged.
    std::vector<std::uint8_t> bytes;

    /// The bytes seen as characters; valid while the source lives.
    std::string_view text() const {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
};

/// A loaded asset. Assets are shared (std::shared_ptr) and cached by the database that
/// loaded them, so every holder of a path sees the same object. Immutable identity: the
/// name and path never change after loading.
class Asset {
public:
    Asset(std::string name, std::string path);
    /// Takes the name and the relative path from the source.
    explicit Asset(const AssetSource& source);
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    /// File name without extensions.
    const std::string& name() const { return m_name; }
    /// Path relative to the content folder, '/'-separated.
    const std::string& path() const { return m_path; }
    /// The kind of this asset; equals the kind its loader was registered under.
    virtual AssetKind kind() const = 0;

private:
    std::string m_name;
    std::string m_path;
};

} // namespace rt
