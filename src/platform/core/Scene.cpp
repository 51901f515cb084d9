/*
 * Finds roots by linear search, and defines the destructor here, where SceneObject is a complete
 * type.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace rt {

Scene::~Scene() = default;

SceneObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : m_roots) {
        if (r->name() == name) {
            return r.get();
        }
    }
    return nullptr;
}

} // namespace rt
