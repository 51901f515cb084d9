/*
 * Lets the asset database build templates from JSON. The registered loader runs a complete
 * ContentBuild on the source, logs its errors, or wraps the finished root in an asset.
 */
#include "platform/content/TemplateAsset.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace rt {

TemplateAsset::TemplateAsset(const AssetSource& source, std::unique_ptr<SceneObject> root)
    : Asset(source), m_root(std::move(root)) {}

// Defined here because the header only declares SceneObject, and deleting it through unique_ptr
// needs the full type.
TemplateAsset::~TemplateAsset() = default;

void registerTemplateLoader(AssetDatabase& database) {
    // The loader keeps this raw pointer, so the database must outlive it.
    AssetDatabase* db = &database;
    database.registerLoader(
        AssetKinds::kTemplate, [db](const AssetSource& source) -> std::shared_ptr<Asset> {
            ContentBuild build(
                source.relativePath, source.text(), "template",
                [db](const std::string& path, std::string_view kind, std::string& whyNot) {
                    return db->tryLoad(path, kind, whyNot);
                });
            if (!build.finish()) {
                for (const auto& e : build.errors()) {
                    Log::error(e.text());
                }
                return nullptr;
            }
            auto roots = build.takeRoots();
            // A template queues exactly one root, and finish succeeds only if it was built, so
            // front() exists.
            return std::make_shared<TemplateAsset>(source, std::move(roots.front()));
        });
}

} // namespace rt
