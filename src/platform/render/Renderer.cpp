/*
 * Keeps one list of material slots and a second list of the copies this renderer made. The
 * own-copy getters go through ownCopy(), which puts the clone into the slot itself, so the shared
 * getters return it from then on. Both setters end in pruneCopies(), so the second list holds only
 * copies still in a slot.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

namespace rt {

// A pure virtual destructor still needs a body, because derived destructors call it.
Renderer::~Renderer() = default;

void Renderer::describe(ClassBuilder<Renderer>& b) {
    b.field("materials", &Renderer::m_materials);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        m_materials.resize(1);
    }
    m_materials.front() = std::move(material);
    pruneCopies();
}

void Renderer::setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    pruneCopies();
}

std::shared_ptr<Material> Renderer::material() {
    return m_materials.empty() ? nullptr : ownCopy(0);
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    out.reserve(m_materials.size());
    for (std::size_t i = 0; i < m_materials.size(); ++i) {
        out.push_back(ownCopy(i));
    }
    return out;
}

std::shared_ptr<Material> Renderer::ownCopy(std::size_t slot) {
    std::shared_ptr<Material>& m = m_materials[slot];
    if (!m) {
        return nullptr;
    }
    // Membership is by pointer and per slot: two slots naming one shared asset end up with two
    // separate clones.
    if (std::find(m_copies.begin(), m_copies.end(), m) == m_copies.end()) {
        m = m->clone();
        m_copies.push_back(m);
        pruneCopies();
    }
    return m;
}

void Renderer::pruneCopies() {
    std::erase_if(m_copies, [&](const std::shared_ptr<Material>& c) {
        return std::find(m_materials.begin(), m_materials.end(), c) == m_materials.end();
    });
}

} // namespace rt
