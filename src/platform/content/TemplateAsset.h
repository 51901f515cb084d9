#pragma once
/// A template: a tree of objects authored in a JSON file of kind "template", kept
/// dormant (no engine, no calls) and copied into a scene by Engine::instantiate.

#include "platform/content/Asset.h"

#include <memory>

namespace rt {

class AssetDatabase;
class SceneObject;

class TemplateAsset : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKinds::kTemplate;

    TemplateAsset(const AssetSource& source, std::unique_ptr<SceneObject> root);
    ~TemplateAsset() override;
    AssetKind kind() const override { return kAssetKind; }

    /// The template's root, never live.
    const SceneObject& root() const { return *m_root; }

private:
    std::unique_ptr<SceneObject> m_root;
};

/// Registers the loader of templates with the database; its references to other assets
/// load through the same database.
void registerTemplateLoader(AssetDatabase& database);

} // namespace rt
