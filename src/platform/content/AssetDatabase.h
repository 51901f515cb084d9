#pragma once
/// The asset database: the files of the content folder, the loaders that turn them into
/// assets, and the cache of what has been loaded. Every path it takes is relative to the
/// content folder and confined to it. Main thread only.

#include "platform/content/Asset.h"
#include "platform/content/AssetKind.h"

#include <cassert>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace rt {

/// Opened over a content folder, it indexes the files below it once, at construction:
/// hidden files and folders (a name starting with '.') are skipped, links that lead out of
/// the folder are refused with an error, and each JSON file's kind is read from its
/// top-level "kind" field. The kind of any other file is decided at lookup by the loaders'
/// extensions or predicates, so that loaders registered after opening still apply.
///
/// Loading reads the file, hands it to the loader of its kind and caches the asset by its
/// normalised path for the life of the database. Content errors (missing file, path outside
/// the folder, wrong kind, no loader, a loader that fails) are logged with the path and what
/// to do, and give nullptr.
class AssetDatabase {
public:
    /// Builds an asset from a file; returns nullptr (after logging why) when the file is not
    /// valid content. Exceptions it throws are caught and logged as a failed load.
    using Loader = std::function<std::shared_ptr<Asset>(const AssetSource&)>;
    /// Claims a non-JSON file for a kind, given its normalised relative path.
    using Matcher = std::function<bool(std::string_view relativePath)>;

    /// Opens and indexes the content folder. A root that is not a folder is logged as an
    /// error and gives an empty database on which every load fails.
    explicit AssetDatabase(const std::filesystem::path& root);
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    /// False when the root given at construction was not a readable folder.
    bool isOpen() const { return m_open; }
    /// The content folder, canonical (links resolved).
    const std::filesystem::path& root() const { return m_root; }

    /// Registers the loader of a kind whose files are JSON with that "kind" field only.
    void registerLoader(AssetKind kind, Loader loader);
    /// Registers the loader of a kind and the extensions of its files (".wav" or "wav",
    /// compared without regard to case; ".json" is not allowed, JSON files name their kind).
    void registerLoader(AssetKind kind, const std::vector<std::string>& extensions, Loader loader);
    /// Registers the loader of a kind and a predicate that claims non-JSON files for it.
    /// Registering a kind again replaces its loader and its matching rule; when the rules of
    /// several kinds claim a file, the most recently registered kind wins. The text loader
    /// (".txt", ".xml", ".csv", ".md") is registered at construction.
    void registerLoader(AssetKind kind, Matcher matcher, Loader loader);
    /// True when a loader is registered for the kind.
    bool hasLoader(AssetKind kind) const;

    /// The asset at a path relative to the content folder, loaded on first use and cached;
    /// nullptr with a logged error naming the path when it cannot be loaded.
    std::shared_ptr<Asset> load(std::string_view relativePath);
    /// As load(relativePath), and also nullptr with an error when the file is of another
    /// kind than `expected`; the file is not read in that case.
    std::shared_ptr<Asset> load(std::string_view relativePath, AssetKind expected);
    /// Typed load: T derives from Asset and has `static constexpr AssetKind kAssetKind`.
    template <class T> std::shared_ptr<T> load(std::string_view relativePath);
    /// As load(relativePath, expected) without logging: on failure `whyNot` says why and
    /// what to do, for callers that report the error with more context (the file and place
    /// that refers to the asset). An empty `expected` accepts any kind. What the loader
    /// itself logs is still logged.
    std::shared_ptr<Asset> tryLoad(std::string_view relativePath, AssetKind expected,
                                   std::string& whyNot);

    /// The canonical absolute path of an existing file inside the content folder; nothing,
    /// with a logged error, for a refused path (empty, absolute, "..", a link that leads out
    /// of the folder) or a missing file. The file need not be indexed.
    std::optional<std::filesystem::path> resolve(std::string_view relativePath) const;

    /// As resolve(relativePath) without logging: on refusal `problem` says why. This is the
    /// content folder's one confinement check (see platform/content/ContentPath.h); code that opens
    /// a file named by content calls it (or confineToContent with root()).
    std::optional<std::filesystem::path> confined(std::string_view relativePath,
                                                  std::string& problem) const;

    /// True when the path names an indexed file. Never logs.
    bool contains(std::string_view relativePath) const;
    /// The kind of an indexed file, or an empty string when it is not indexed or no
    /// registered rule claims it. Never logs.
    std::string kindOf(std::string_view relativePath) const;
    /// The indexed files (normalised relative paths, sorted) below a folder of the content
    /// ("resources"), or all of them for an empty folder.
    std::vector<std::string> files(std::string_view folder = {}) const;

    /// The name of an asset: its file name without any extension ("main" for
    /// "scenes/main.scene.json").
    static std::string nameOf(std::string_view relativePath);
    /// Checks a path given by content or a script and normalises it ("a/./b.txt" gives
    /// "a/b.txt"). On refusal returns false and says why in `problem`. Lexical only: links
    /// are checked when the file is resolved.
    static bool normalisePath(std::string_view relativePath, std::string& normal,
                              std::string& problem);

private:
    struct IndexEntry {
        bool json = false;
        /// The "kind" field of a JSON file.
        std::string jsonKind;
    };
    struct Registration {
        std::string kind;
        Matcher matcher;
        Loader loader;
    };

    void index();
    void indexFile(const std::filesystem::path& absolute, const std::string& relative);
    /// Canonical path of root/normal when it exists and stays inside the root; otherwise
    /// nothing and the reason.
    std::optional<std::filesystem::path> confine(const std::string& normal,
                                                 std::string& problem) const;
    std::string kindOfNormal(const std::string& normal) const;
    const Registration* registration(AssetKind kind) const;

    std::filesystem::path m_root;
    bool m_open = false;
    std::map<std::string, IndexEntry, std::less<>> m_files;
    /// JSON files left out of the index, with the reason, so that loading one says why.
    std::map<std::string, std::string, std::less<>> m_ignored;
    /// In registration order; matching walks it backwards.
    std::vector<Registration> m_loaders;
    std::unordered_map<std::string, std::shared_ptr<Asset>> m_cache;
    /// Paths whose loader is running, to refuse content that loads itself.
    std::unordered_set<std::string> m_loading;
};

template <class T> std::shared_ptr<T> AssetDatabase::load(std::string_view relativePath) {
    static_assert(std::is_base_of_v<Asset, T>, "assets derive from rt::Asset");
    std::shared_ptr<Asset> asset = load(relativePath, T::kAssetKind);
    if (!asset) {
        return nullptr;
    }
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
    assert(typed && "the loader registered for T::kAssetKind builds another class");
    return typed;
}

} // namespace rt
