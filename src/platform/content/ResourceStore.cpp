/*
 * Indexes the files under the resources folder by name without extension and leaves the loading to
 * the asset database. The index is filled once in the constructor, so files added to the database
 * afterwards aren't found. load and contains both normalise the name first and then pick the files
 * of the wanted kind through pathsOf.
 */
#include "platform/content/ResourceStore.h"

#include "platform/core/Log.h"

#include <cassert>

namespace rt {

ResourceStore::ResourceStore(AssetDatabase& database) : m_database(database) {
    // Length of "resources/", which is 10. For "resources/voices/a.wav" the last slash is at 16,
    // so 17 - 10 = 7 characters give the folder "voices/"; a file directly in resources gets an
    // empty folder.
    const std::size_t prefix = kFolder.size() + 1;
    for (const std::string& path : m_database.files(kFolder)) {
        const std::size_t slash = path.find_last_of('/');
        const std::string folder = path.substr(prefix, slash + 1 - prefix);
        m_byName[folder + AssetDatabase::nameOf(path)].push_back(path);
    }
}

std::vector<std::string> ResourceStore::pathsOf(const std::string& name, AssetKind kind) const {
    std::vector<std::string> result;
    const auto found = m_byName.find(name);
    if (found == m_byName.end()) {
        return result;
    }
    // Keeps the order of the index, so the front of the result is the file that load uses.
    for (const std::string& path : found->second) {
        if (m_database.kindOf(path) == kind) {
            result.push_back(path);
        }
    }
    return result;
}

std::shared_ptr<Asset> ResourceStore::load(std::string_view name, AssetKind kind) {
    assert(!kind.empty() && "a resource is looked up by name and kind");
    std::string normal;
    std::string problem;
    if (!AssetDatabase::normalisePath(name, normal, problem)) {
        Log::error("Resource name '{}' refused: {}; give a name relative to {}/ without extension.",
                   name, problem, kFolder);
        return nullptr;
    }
    const std::vector<std::string> paths = pathsOf(normal, kind);
    if (paths.empty()) {
        return nullptr;
    }
    // The size is tested first, so only ambiguous names enter the set, and insert reports true
    // only the first time. The newline keeps name and kind apart in the key.
    if (paths.size() > 1 && m_warnedAmbiguous.insert(normal + '\n' + std::string(kind)).second) {
        std::string list;
        for (const std::string& path : paths) {
            list += (list.empty() ? "'" : ", '") + path + "'";
        }
        Log::warning("Resource '{}' of kind '{}' has several files ({}); using '{}'. Remove or "
                     "rename the others.",
                     normal, kind, list, paths.front());
    }
    return m_database.load(paths.front(), kind);
}

bool ResourceStore::contains(std::string_view name, AssetKind kind) const {
    std::string normal;
    std::string problem;
    // Asks the index alone: a file that exists but fails to load still counts.
    return AssetDatabase::normalisePath(name, normal, problem) && !pathsOf(normal, kind).empty();
}

std::vector<std::string> ResourceStore::names() const {
    std::vector<std::string> result;
    result.reserve(m_byName.size());
    for (const auto& [name, paths] : m_byName) {
        result.push_back(name);
    }
    return result;
}

} // namespace rt
