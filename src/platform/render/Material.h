#pragma once
/// A material: how a surface looks — a colour, an optional main texture, lit by the
/// scene's light or not. Authored as a small JSON file (docs/content-format-materials.md).

#include "platform/Asset.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace rt {

class AssetDatabase;

/// A material asset, or a run-time copy of one. A material loaded from content is
/// shared by every renderer that names it, so changing it changes them all; a renderer
/// that needs its own look takes a copy (Renderer::material() makes one).
class Material : public Asset {
public:
    static constexpr AssetKind kAssetKind = AssetKinds::kMaterial;

    /// A white, lit material without texture, made in code.
    explicit Material(std::string name, std::string path = {});
    AssetKind kind() const override { return kAssetKind; }

    /// The colour, RGBA in 0..1; it tints the texture.
    const glm::vec4& color() const { return m_color; }
    void setColor(const glm::vec4& color) { m_color = color; }
    /// The main texture, or null for the plain colour.
    const std::shared_ptr<Texture>& mainTexture() const { return m_texture; }
    void setMainTexture(std::shared_ptr<Texture> texture) { m_texture = std::move(texture); }
    /// Lit by the directional light and the ambient light, or shown as is (screens).
    bool lit() const { return m_lit; }
    void setLit(bool lit) { m_lit = lit; }

    /// A new material with the same look, named after this one with " (Instance)" and
    /// keeping its path, so that log lines and written fields say where it came from.
    std::shared_ptr<Material> clone() const;
    /// True for a copy made by clone().
    bool isInstance() const { return m_instance; }

    /// Builds a material from the text of a material file; the texture it names is
    /// loaded through `database`. On errors logs each one ("FILE at POINTER: expected
    /// ...") and gives nullptr.
    static std::shared_ptr<Material> parse(const AssetSource& source, AssetDatabase& database);

private:
    glm::vec4 m_color{1.0f};
    std::shared_ptr<Texture> m_texture;
    bool m_lit = true;
    bool m_instance = false;
};

/// Registers the loader of materials (JSON files of kind "material") with the database;
/// their textures load through the same database.
void registerMaterialLoader(AssetDatabase& database);

} // namespace rt
