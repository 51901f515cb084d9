#pragma once
/// A scene: a named set of root objects, loaded from content/scenes/NAME.json or made
/// empty. The engine owns its scenes; a scene owns its roots.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Engine;
class SceneObject;

class Scene {
public:
    ~Scene();
    int id() const { return m_id; }
    const std::string& name() const { return m_name; }
    /// The content path it was loaded from, empty for a scene made in code.
    const std::string& path() const { return m_path; }
    /// False while it is loading and after it was unloaded.
    bool isLoaded() const { return m_loaded; }

    std::size_t rootCount() const { return m_roots.size(); }
    SceneObject* root(std::size_t i) const { return m_roots[i].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return m_roots; }
    /// The first root of that name, active or not.
    SceneObject* findRoot(std::string_view name) const;

private:
    friend class Engine;
    friend class SceneObject;
    Scene(Engine& engine, int id, std::string name)
        : m_engine(&engine), m_id(id), m_name(std::move(name)) {}

    Engine* m_engine;
    int m_id;
    std::string m_name;
    std::string m_path;
    bool m_loaded = false;
    bool m_unloading = false;
    std::vector<std::unique_ptr<SceneObject>> m_roots;
};

/// A scene by id, as components keep it in fields; resolved through the engine.
struct SceneHandle {
    int id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(SceneHandle a, SceneHandle b) { return a.id == b.id; }
};

} // namespace rt
