#include "platform/AssetLoaders.h"

#include "platform/AssetDatabase.h"
#include "platform/TemplateAsset.h"

namespace rt {

void registerPlatformAssetLoaders(AssetDatabase& database) {
    // One line per kind; text files are registered by the database itself.
    registerTemplateLoader(database);
}

} // namespace rt
