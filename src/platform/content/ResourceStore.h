#pragma once
/// The resource store: the content under resources/, loaded by name and kind.

#include "platform/content/AssetDatabase.h"
#include "platform/content/AssetKind.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace rt {

/// Resources are the files below resources/ of the content folder. A resource's name is its
/// path below resources/ without extensions ("voices/puertaAbierta_ES" for
/// resources/voices/puertaAbierta_ES.wav), and one name may stand for several files of
/// different kinds (a text and an audio clip). Looking up a name that is missing or that
/// exists only as other kinds gives nullptr without logging: the caller knows whether that
/// is an error. Names are taken from the database's index when the store is built; the
/// assets come from (and are cached by) the database, which must outlive the store.
class ResourceStore {
public:
    /// The folder of the content that holds the resources.
    static constexpr std::string_view kFolder = "resources";

    explicit ResourceStore(AssetDatabase& database);
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    /// The resource of that name and kind, or nullptr. Silent when there is none; logs an
    /// error for a refused name (empty, absolute, "..") and whatever the load itself logs
    /// (a file that fails to load). When several files of the kind share the name, the
    /// first in path order is used and a warning names them, once.
    std::shared_ptr<Asset> load(std::string_view name, AssetKind kind);
    /// Typed load: T derives from Asset and has `static constexpr AssetKind kAssetKind`.
    template <class T> std::shared_ptr<T> load(std::string_view name);

    /// True when a resource of that name and kind exists. Never logs.
    bool contains(std::string_view name, AssetKind kind) const;
    /// Every resource name, sorted.
    std::vector<std::string> names() const;

private:
    /// Content paths of the files of a name that are of the kind.
    std::vector<std::string> pathsOf(const std::string& name, AssetKind kind) const;

    AssetDatabase& m_database;
    /// Name to the content paths of its files, sorted.
    std::map<std::string, std::vector<std::string>, std::less<>> m_byName;
    /// Name and kind pairs already warned about as ambiguous.
    std::set<std::string> m_warnedAmbiguous;
};

template <class T> std::shared_ptr<T> ResourceStore::load(std::string_view name) {
    static_assert(std::is_base_of_v<Asset, T>, "assets derive from rt::Asset");
    std::shared_ptr<Asset> asset = load(name, T::kAssetKind);
    if (!asset) {
        return nullptr;
    }
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
    assert(typed && "the loader registered for T::kAssetKind builds another class");
    return typed;
}

} // namespace rt
