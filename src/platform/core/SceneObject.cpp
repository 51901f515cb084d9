/*
 * Keeps the object tree consistent while ownership moves between a parent's child list and a
 * scene's root list. The owning lists hold unique_ptrs, and raw parent and scene pointers lead
 * back up. setParent takes the object out with detach, links it in its new place and then has the
 * engine refresh activation, which setActive also does. Without an engine these are plain data
 * changes and no component hook runs.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cassert>

namespace rt {

SceneObject::SceneObject(std::string name) : m_name(std::move(name)) {}

// Ends the lifetimes of the object and its components while every component still exists. Children
// end theirs in their own destructors, when m_children is destroyed afterwards.
SceneObject::~SceneObject() {
    m_life.end();
    for (auto& c : m_components) {
        c->m_life.end();
    }
}

// Climbs to the root because m_scene is null on every other object; a detached tree gives null.
Scene* SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->m_parent) {
        o = o->m_parent;
    }
    return o->m_scene;
}

void SceneObject::setActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    if (m_engine && scene()) {
        m_engine->refreshActivation(*this);
    }
}

// Passes the effective state down and appends each object whose state flipped, parents before
// children. Under an inactive parent the result is false whatever the own flag says. No hooks are
// called here; the caller works from the list.
void SceneObject::recomputeActive(bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && m_activeSelf;
    if (now != m_activeInHierarchy) {
        m_activeInHierarchy = now;
        changed.push_back(this);
    }
    for (auto& c : m_children) {
        c->recomputeActive(now, changed);
    }
}

// Hands ownership to the caller, who must keep the result or the object dies. Returns null, with
// nothing changed, when there is neither parent nor scene.
std::unique_ptr<SceneObject> SceneObject::detach() {
    std::vector<std::unique_ptr<SceneObject>>* owner = nullptr;
    if (m_parent) {
        owner = &m_parent->m_children;
    } else if (m_scene) {
        owner = &m_scene->m_roots;
    }
    if (!owner) {
        return nullptr;
    }
    auto it =
        std::find_if(owner->begin(), owner->end(),
                     [this](const std::unique_ptr<SceneObject>& p) { return p.get() == this; });
    assert(it != owner->end());
    // Taken out before the erase, which would otherwise destroy this object inside its own method.
    std::unique_ptr<SceneObject> self = std::move(*it);
    owner->erase(it);
    m_parent = nullptr;
    m_scene = nullptr;
    return self;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == m_parent) {
        return;
    }
    // isDescendantOf counts the object itself, so this refuses self-parenting as well as longer
    // ownership cycles.
    if (parent && parent->isDescendantOf(this)) {
        Log::error("Cannot move '{}' under its own child '{}'", path(), parent->path());
        return;
    }
    // World values and scene are read first, since both come through the parent chain that detach
    // cuts.
    const glm::vec3 worldPos = m_transform.position();
    const glm::quat worldRot = m_transform.rotation();
    Scene* oldScene = scene();
    std::unique_ptr<SceneObject> self = detach();
    if (!self) {
        Log::error("Cannot move '{}': it belongs to no scene or parent", path());
        return;
    }
    if (parent) {
        m_parent = parent;
        parent->m_children.push_back(std::move(self));
    } else {
        m_scene = oldScene;
        oldScene->m_roots.push_back(std::move(self));
    }
    // The setters convert through the new parent, so they must follow the relinking; localScale
    // stays as it was.
    if (keepWorld) {
        m_transform.setPosition(worldPos);
        m_transform.setRotation(worldRot);
    }
    if (m_engine) {
        m_engine->refreshActivation(*this);
    }
}

// Descends one name at a time: "Arm/Hand" takes the first child "Arm", then the first "Hand" below
// it. It does not go back to try a second "Arm" when the first has no "Hand".
SceneObject* SceneObject::findChild(std::string_view path) const {
    const SceneObject* o = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& c : o->m_children) {
            if (c->m_name == part) {
                next = c.get();
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        o = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this object and gives null.
    return o == this ? nullptr : const_cast<SceneObject*>(o);
}

bool SceneObject::isDescendantOf(const SceneObject* other) const {
    for (const SceneObject* o = this; o; o = o->m_parent) {
        if (o == other) {
            return true;
        }
    }
    return false;
}

std::string SceneObject::path() const {
    return m_parent ? m_parent->path() + "/" + m_name : m_name;
}

Component* SceneObject::addComponent(const ClassInfo& cls) {
    std::unique_ptr<Component> c = cls.create();
    if (!c) {
        Log::error("Cannot add a component of the abstract class {} to '{}'", cls.name(), path());
        return nullptr;
    }
    c->m_object = this;
    c->m_class = &cls;
    Component* raw = c.get();
    m_components.push_back(std::move(c));
    if (m_engine && scene()) {
        m_engine->registerComponent(*raw);
        if (m_activeInHierarchy) {
            raw->m_created = true;
            m_engine->callHook(*raw, "onCreate", &Component::onCreate);
            // onCreate may disable or destroy the component or deactivate the object, so the
            // conditions are checked again after it. Each flag is set before its hook, so code run
            // from the hook already sees it.
            if (raw->m_enabled && m_activeInHierarchy && !raw->m_enabledCalled &&
                !raw->m_destroyed) {
                raw->m_enabledCalled = true;
                m_engine->callHook(*raw, "onEnable", &Component::onEnable);
            }
        }
    }
    return raw;
}

// The child must not be null. It is linked before attachTree, so the engine sees it in its final
// place.
SceneObject* SceneObject::adoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->m_parent = this;
    m_children.push_back(std::move(child));
    if (m_engine && scene()) {
        m_engine->attachTree(*raw);
    }
    return raw;
}

} // namespace rt
