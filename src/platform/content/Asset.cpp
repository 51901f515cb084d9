/*
 * Stores an asset's name and path, given directly or copied from its source.
 */
#include "platform/content/Asset.h"

#include <utility>

namespace rt {

Asset::Asset(std::string name, std::string path)
    : m_name(std::move(name)), m_path(std::move(path)) {}

Asset::Asset(const AssetSource& source) : m_name(source.name), m_path(source.relativePath) {}

} // namespace rt
