#include "platform/content/AssetLoaders.h"

#include "platform/animation/AnimationClip.h"
#include "platform/animator/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/content/AssetDatabase.h"
#include "platform/content/TemplateAsset.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace rt {

void registerPlatformAssetLoaders(AssetDatabase& database) {
    // One line per kind; text files are registered by the database itself.
    registerTemplateLoader(database);
    registerTextureLoader(database);
    registerMaterialLoader(database);
    registerAudioLoader(database);
    registerAnimationLoader(database);
    registerStateMachineLoader(database);
}

} // namespace rt
