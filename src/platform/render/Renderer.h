#pragma once
/// The base of the components that draw something of their object with materials: one
/// material per part (sub-mesh) of what is drawn.

#include "platform/core/Component.h"
#include "platform/render/Material.h"

#include <memory>
#include <vector>

namespace rt {

/// A renderer. Abstract: content adds one of its concrete kinds (MeshRenderer).
///
/// The materials are shared assets by default: the same Material object as every
/// other renderer that names it. material() and materials() give this renderer its
/// own copies, made on first use (and kept until a material is set again), so that
/// changing a copy's colour or texture changes this renderer only. setMaterial() and
/// setMaterials() use what they are given as it is, copy or shared asset.
class Renderer : public Component {
public:
    static constexpr const char* kClassName = "Renderer";
    static void describe(ClassBuilder<Renderer>& b);

    ~Renderer() override = 0;

    /// The first material as assigned (no copy), or null when there is none.
    std::shared_ptr<Material> sharedMaterial() const;
    /// Every material as assigned.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    /// Replaces the first material (adding one slot when there is none).
    void setSharedMaterial(std::shared_ptr<Material> material);
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    /// This renderer's own copy of the first material, made on first use; null when the
    /// first slot is empty.
    std::shared_ptr<Material> material();
    /// Own copies of every material, made on first use.
    std::vector<std::shared_ptr<Material>> materials();
    /// Same as setSharedMaterial: the material is used as given.
    void setMaterial(std::shared_ptr<Material> material) { setSharedMaterial(std::move(material)); }
    void setMaterials(std::vector<std::shared_ptr<Material>> materials) {
        setSharedMaterials(std::move(materials));
    }

private:
    std::shared_ptr<Material> ownCopy(std::size_t slot);
    /// Forgets copies that no slot uses any more.
    void pruneCopies();

    std::vector<std::shared_ptr<Material>> m_materials;
    /// Copies made by this renderer; a copied renderer (template instantiation) shares
    /// the slots but not this list, so it makes copies of its own.
    std::vector<std::shared_ptr<Material>> m_copies;
};

} // namespace rt
