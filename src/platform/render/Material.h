#pragma once
/// A material: how a surface looks — metallic-roughness parameters (base colour and its
/// texture, metallic, roughness, normal, occlusion and emission), how its alpha is used, lit
/// by the scene's lights or shown as is. Authored as a small JSON file
/// (docs/content-format-materials.md) or converted from a glTF file's materials.

#include "platform/content/Asset.h"
#include "platform/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>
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
    /// Lit by the environment and the key light, or shown as is (screens: exact colours).
    bool lit() const { return m_lit; }
    void setLit(bool lit) { m_lit = lit; }

    /// How alpha is used: opaque (ignored), blend (drawn after the opaque surfaces, back to
    /// front) or mask (cut where it is below the cutoff).
    enum class AlphaMode { Opaque, Blend, Mask };
    /// The physically based parameters beyond colour and main texture. Colours and factors
    /// are linear; the base colour and emissive textures hold sRGB, the others linear data.
    struct Surface {
        float metallic = 0.0f;
        float roughness = 0.5f;
        /// G = roughness, B = metallic (multiplied by the factors).
        std::shared_ptr<Texture> metallicRoughnessTexture;
        std::shared_ptr<Texture> normalTexture;
        float normalScale = 1.0f;
        std::shared_ptr<Texture> occlusionTexture;
        float occlusionStrength = 1.0f;
        glm::vec3 emissive{0.0f};
        std::shared_ptr<Texture> emissiveTexture;
        /// Unset: blend when the colour's alpha is below 1, else opaque.
        std::optional<AlphaMode> alphaMode;
        float alphaCutoff = 0.5f;
    };
    const Surface& surface() const { return m_surface; }
    Surface& surface() { return m_surface; }
    /// The alpha mode in use: the one set, or what the colour's alpha implies.
    AlphaMode alphaMode() const {
        if (m_surface.alphaMode) {
            return *m_surface.alphaMode;
        }
        return m_color.a < 0.999f ? AlphaMode::Blend : AlphaMode::Opaque;
    }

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
    Surface m_surface;
};

/// Registers the loader of materials (JSON files of kind "material") with the database;
/// their textures load through the same database.
void registerMaterialLoader(AssetDatabase& database);

} // namespace rt
