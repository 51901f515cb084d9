#pragma once
/// A node of a scene: name, tag, layer, active flag, parent and children, a transform
/// and components. A parent owns its children and an object owns its components; a
/// scene owns its root objects and a template asset owns its tree.
///
/// An object is live when it belongs to a loaded scene of an engine; objects of a
/// template are never live, so their components get no calls.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"
#include "platform/reflect/Reflection.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Component;
class Engine;
class Scene;

class SceneObject {
public:
    explicit SceneObject(std::string name = "GameObject");
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }

    /// The object's own flag.
    bool activeSelf() const { return m_activeSelf; }
    /// Active and every parent active, in a loaded scene.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Changes the own flag; on a live object this gives the activation or
    /// deactivation calls to the components below (parents first) and stops the
    /// routines of those that become inactive.
    void setActive(bool active);

    SceneObject* parent() const { return m_parent; }
    /// Moves this object under a new parent (nullptr: a root of its scene), keeping
    /// its local transform, or its world transform when asked.
    void setParent(SceneObject* parent, bool keepWorld = false);
    std::size_t childCount() const { return m_children.size(); }
    SceneObject* child(std::size_t i) const { return m_children[i].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return m_children; }
    /// A child by name, or a '/'-separated path of names below this object; inactive
    /// children are found too.
    SceneObject* findChild(std::string_view path) const;
    /// True when this object is `other` or below it.
    bool isDescendantOf(const SceneObject* other) const;
    /// Names from the root down, separated by '/'.
    std::string path() const;

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    /// The engine of a live object, or nullptr.
    Engine* engine() const { return m_engine; }
    /// The scene the object's root belongs to, or nullptr.
    Scene* scene() const;
    bool isLive() const { return m_engine != nullptr && scene() != nullptr; }

    Lifetime& lifetime() { return m_life; }
    const Lifetime& lifetime() const { return m_life; }
    /// Set when the object is queued for destruction at the end of the frame.
    bool isDestroyQueued() const { return m_destroyQueued; }

    // Components -------------------------------------------------------------------
    std::size_t componentCount() const { return m_components.size(); }
    Component* componentAt(std::size_t i) const { return m_components[i].get(); }

    /// Adds a component of a described class. On an active live object it gets its
    /// creation and activation calls at once, and its first run in the next first-run
    /// step (or the current one, when added during it).
    template <class T> T* addComponent() {
        return static_cast<T*>(addComponent(ClassRegistry::instance().get<T>()));
    }
    Component* addComponent(const ClassInfo& cls);

    template <class T> T* getComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isDestroyed()) {
                out.push_back(t);
            }
        }
        return out;
    }
    /// This object's component, or the first found below it, depth first. Inactive
    /// objects are skipped unless asked for.
    template <class T> T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy && isLive()) {
            return nullptr;
        }
        if (T* t = getComponent<T>()) {
            return t;
        }
        for (const auto& ch : m_children) {
            if (T* t = ch->getComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy && isLive()) {
            return;
        }
        for (T* t : getComponents<T>()) {
            out.push_back(t);
        }
        for (const auto& ch : m_children) {
            ch->getComponentsInChildren<T>(out, includeInactive);
        }
    }
    template <class T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        getComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object's component, or the first found in its parents.
    template <class T> T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->m_parent) {
            if (T* t = o->getComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }

    /// Adds a child built outside (a loader or a tool); on a live object it is adopted.
    SceneObject* adoptChild(std::unique_ptr<SceneObject> child);

private:
    friend class Engine;
    friend class Scene;
    friend class ContentBuild;

    std::unique_ptr<SceneObject> detach();
    void recomputeActive(bool parentActive, std::vector<SceneObject*>& changed);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyQueued = false;
    SceneObject* m_parent = nullptr;
    Scene* m_scene = nullptr; // set on roots only
    Engine* m_engine = nullptr;
    std::vector<std::unique_ptr<SceneObject>> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    Transform m_transform{*this};
    Lifetime m_life;
};

template <class T> T* Component::getComponent() const {
    return m_object->getComponent<T>();
}

} // namespace rt
