#pragma once

namespace rt {
class AssetDatabase;
/// Registers the loader of every asset kind the runtime knows (templates, audio clips,
/// textures, materials, animation clips, ...) with a database. The engine calls it for
/// its own database; tools and tests may call it for theirs.
void registerPlatformAssetLoaders(AssetDatabase& database);
} // namespace rt
