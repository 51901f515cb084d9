#pragma once
/// The runtime's engine: scenes and their objects, the clock and the frame loop, the
/// routine scheduler, destruction, input, the journal and the services.
///
/// Each frame (step) runs, in this order:
///   1. between-frame events: progress and completion of scene loads and unloads;
///   2. input: this frame's keys, then the input hooks (pointer dispatch);
///   3. first run of every enabled component of an active object not yet started, in
///      creation order (components created during this step get theirs in it too);
///   4. per frame: every started, enabled component of an active object;
///   5. routines: one-frame waits begun in an earlier frame and due timed waits;
///   6. after all per-frame work: the late per-frame call;
///   7. render hooks, when a renderer is present (screen captures are taken there);
///   8. end of frame: end-of-frame waits, then pending destructions.
///
/// [SECTION] Clock and frame loop
/// [SECTION] Scenes
/// [SECTION] Objects: creation, instantiation, destruction, lookup
/// [SECTION] Services

#include "platform/core/AsyncOperation.h"
#include "platform/core/Environment.h"
#include "platform/core/Handle.h"
#include "platform/core/Journal.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/routine/Scheduler.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rt {

class AssetDatabase;
class Component;
class ContentBuild;
class ResourceStore;
class SceneObject;

struct EngineOptions {
    /// The content folder; empty for a world built only in code (tests).
    std::filesystem::path contentRoot;
    /// Objects an asynchronous scene load builds per frame.
    std::size_t loadBudget = 256;
    /// Run the process's default service installer (Engine::setDefaultServices) when the
    /// engine is made. The app's Services turn it off: they install their own.
    bool defaultServices = true;
};

/// Asking an engine for an outside service that nobody installed.
class MissingService : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Engine {
public:
    static constexpr double kDefaultDt = 1.0 / 60.0;
    /// The longest frame the real-time loop reports, so a stall does not jump timelines.
    static constexpr double kMaxRealtimeDt = 1.0 / 3.0;

    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The live engine of this thread that was made, stepped or began its destruction
    /// most recently, for code that has no object at hand (the localisation service's
    /// static lookups); nullptr when this thread has none. A destroyed engine is never
    /// returned: destroying the current one makes the most recent other live engine of
    /// the thread current again. Code that has an object or component reaches its
    /// engine through it instead.
    static Engine* current();

    // [SECTION] Clock and frame loop -------------------------------------------------

    /// Game time of the current frame, in seconds.
    double time() const { return m_time; }
    /// The duration of the last frame (this frame's dt).
    double deltaTime() const { return m_dt; }
    /// Number of the current frame; 0 before the first.
    std::int64_t frameCount() const { return m_frame; }
    /// Which step of the frame is running (1 to 8), 0 between frames.
    int phase() const { return m_phase; }

    /// Runs one frame of dt seconds.
    void step(double dt = kDefaultDt);
    void runFrames(int frames, double dt = kDefaultDt);
    /// Runs frames of dt until at least `seconds` more game time has passed.
    void runSeconds(double seconds, double dt = kDefaultDt);
    /// Runs frames with the measured frame time until quit is requested or keepRunning
    /// returns false. A busy frame's time is clamped to kMaxRealtimeDt. The loop renders at
    /// the display's refresh when presenting waits for it (RealtimeDisplay), and otherwise
    /// never faster than 60 frames a second. While nothing moves (nextWakeTime() is later
    /// than the next frame, after one settling frame) it runs no frame and sleeps until an
    /// event or the wake time; the frame that follows a sleep counts the slept time in
    /// full, so that what fell due in it runs in that frame.
    void runRealtime(const std::function<bool()>& keepRunning = {});

    /// The game time at which the world next needs a frame if no input arrives:
    /// wake::kNow while something moves (a pending scene load or unload, a first run to
    /// give, input of this or the next frame, a routine waiting for the next frame or the
    /// end of a frame, a component or wake source that answers so), else the soonest of
    /// the routines' due times, the components' nextWakeTime() and the wake sources, or
    /// wake::kNever when the world only waits for input.
    double nextWakeTime() const;
    /// Nothing needs the next frame: the world would look the same after it.
    bool isIdle() const { return nextWakeTime() > m_time + Scheduler::kTimeTolerance; }
    /// Something outside the components that can need frames (a backend's pending
    /// events): `fn` answers as nextWakeTime() does. Returns an id for removeWakeSource.
    int addWakeSource(std::function<double()> fn);
    void removeWakeSource(int id);

    /// Asks the app to quit; the loop ends after the current frame. `status` is the exit
    /// status the app ends with (0: all went well); a failure's status is not undone by a
    /// later plain quit.
    void quit(int status = 0) {
        if (!m_quitRequested || status != 0) {
            m_exitStatus = status;
        }
        m_quitRequested = true;
    }
    bool quitRequested() const { return m_quitRequested; }
    int exitStatus() const { return m_exitStatus; }

    // [SECTION] Scenes -------------------------------------------------------------

    /// An empty loaded scene, made in code.
    Scene* createScene(std::string name);
    /// Loads content/scenes/NAME.json at once and adds it (additive) or replaces every
    /// loaded scene (single). Returns nullptr, after logging why, when it can't.
    Scene* loadScene(std::string_view name, bool additive = false);
    /// Begins loading the scene over the next frames, beside the loaded ones. The scene
    /// can be looked up by name at once (not yet loaded). nullptr when it doesn't exist.
    std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
    /// Why the latest scene load that failed failed: its first error ("scenes/main.json at
    /// /objects/2: expected ..."), or empty when none has.
    const std::string& lastLoadProblem() const { return m_lastLoadProblem; }
    /// Unloads a scene in the next frame's between-frame step.
    std::shared_ptr<AsyncOperation> unloadSceneAsync(SceneHandle scene);
    /// Unloads at once (tools and tests).
    void unloadSceneNow(SceneHandle scene);

    Scene* activeScene() const;
    /// Makes a loaded scene the active one (new objects go there); false otherwise.
    bool setActiveScene(SceneHandle scene);
    Scene* scene(SceneHandle handle) const;
    Scene* sceneByName(std::string_view name) const;
    std::vector<Scene*> scenes() const;

    // [SECTION] Objects ------------------------------------------------------------

    /// A new live object, a root of the active scene or a child of parent.
    SceneObject* createObject(std::string name, SceneObject* parent = nullptr);
    /// Copies the tree of `original` (a template's root or a live object) with every
    /// described field, remapping references inside the tree to the copy. The copy's
    /// root is named after the original followed by "(Clone)" and placed under parent
    /// (or as a root of the active scene); its components get their creation calls.
    SceneObject* instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    /// Places a tree built outside (a loader) under parent or as a root of the active scene.
    SceneObject* adopt(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr);

    /// Destroys the object and its children at the end of the current frame.
    void destroy(SceneObject* object);
    void destroy(Component* component);
    /// Destroys at once; not from a routine of the object itself.
    void destroyImmediate(SceneObject* object);
    void destroyImmediate(Component* component);

    /// The first active object with the tag, in scene and hierarchy order.
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    /// The first active object of that name, or a '/'-separated path of active objects.
    SceneObject* find(std::string_view nameOrPath) const;
    /// A '/'-separated path from a root of any loaded scene, inactive objects included.
    SceneObject* findByPath(std::string_view path) const;
    /// The first component of type T on an active object, in scene order.
    template <class T> T* findObjectOfType() const;
    /// Calls f for every live object, pre-order, until it returns false.
    void forEachObject(const std::function<bool(SceneObject&)>& f, bool activeOnly) const;

    // [SECTION] Services -----------------------------------------------------------

    Scheduler& scheduler() { return m_scheduler; }
    Input& input() { return m_input; }
    Environment& environment() { return m_environment; }
    Journal& journal() { return m_journal; }
    const std::filesystem::path& contentRoot() const { return m_options.contentRoot; }
    /// The asset database over the content folder; nullptr without one.
    AssetDatabase* assets() const { return m_assets.get(); }
    ResourceStore* resources() const { return m_resources.get(); }

    /// Outside services (renderer, audio, analytics, ...) by interface type; nullptr when
    /// none is installed. The app's Services install every one before the first frame.
    template <class I> I* service() const {
        auto it = m_services.find(std::type_index(typeid(I)));
        return it == m_services.end() ? nullptr : static_cast<I*>(it->second.get());
    }
    template <class I> void setService(std::shared_ptr<I> service) {
        m_services[std::type_index(typeid(I))] = std::shared_ptr<void>(std::move(service));
    }

    /// The installed service of interface I. Throws MissingService, naming the interface
    /// (I::kServiceName), when none is: services are never made on first use.
    template <class I> I& require() const {
        if (I* installed = service<I>()) {
            return *installed;
        }
        throw MissingService(std::string("no ") + I::kServiceName +
                             " service is installed in this engine (the app's Services, or a "
                             "test's headless backends, install one)");
    }

    /// The runtime's own per-engine state of type S (layout caches, build bookkeeping),
    /// made by `make` (returning a std::shared_ptr<S>) the first time it is asked for.
    /// Never for a backend: those are installed by the app's Services.
    template <class S, class Make> S& stateOrMake(Make&& make) {
        if (S* existing = service<S>()) {
            return *existing;
        }
        std::shared_ptr<S> made = make();
        S& ref = *made;
        setService<S>(std::move(made));
        return ref;
    }

    /// What every engine made with EngineOptions::defaultServices runs as it is made: the
    /// test and benchmark programs set the headless backends here, so that a world built
    /// in code has its services. The app leaves it unset (a missing service is an error).
    /// Set it before engines are made; nullptr clears it.
    using ServiceInstaller = void (*)(Engine&);
    static void setDefaultServices(ServiceInstaller install);
    static ServiceInstaller defaultServices();

    enum class Hook { Input, Render };
    /// Code a backend runs in the input step or the render step of every frame.
    int addHook(Hook where, std::function<void()> fn);
    void removeHook(int id);

    // Used by SceneObject and Component.
    void registerComponent(Component& c);
    /// Makes a tree placed under a live object live: registers its components and
    /// gives the activation calls.
    void attachTree(SceneObject& root);
    void refreshActivation(SceneObject& object);
    void callHook(Component& c, const char* hook, void (Component::*fn)());

private:
    struct PendingLoad;
    struct PendingUnload;

    Scene* newScene(std::string name);
    Scene* defaultScene();
    void runBetweenFrameEvents();
    void runFirstRun();
    void runUpdate(bool late);
    void flushDestroyed();
    void activateComponents(SceneObject& o);
    void deactivateComponents(SceneObject& o);
    void destroyTreeNow(SceneObject& o);
    void callDestroyHooks(SceneObject& o);
    void unregisterComponent(Component& c);
    void destroyComponentNow(Component& c);
    void activateLoadedScene(Scene& s, std::vector<std::unique_ptr<SceneObject>> roots);
    /// The scene file through the content folder's confinement check, or nothing after
    /// logging why.
    std::optional<std::filesystem::path> sceneFile(std::string_view name, const std::string& rel);
    void adoptTree(SceneObject& o, Engine* engine);
    std::unique_ptr<SceneObject>
    cloneTree(const SceneObject& src, class Remap& remap,
              std::vector<std::pair<const Component*, Component*>>& pairs);
    void compactComponents();

    EngineOptions m_options;
    double m_time = 0.0;
    double m_dt = 0.0;
    std::int64_t m_frame = 0;
    int m_phase = 0;
    bool m_quitRequested = false;
    int m_exitStatus = 0;
    std::string m_lastLoadProblem;

    Scheduler m_scheduler;
    Input m_input;
    Environment m_environment;
    Journal m_journal;
    std::unique_ptr<AssetDatabase> m_assets;
    std::unique_ptr<ResourceStore> m_resources;

    int m_nextSceneId = 1;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    int m_activeScene = 0;
    std::vector<std::unique_ptr<PendingLoad>> m_loads;
    std::vector<std::unique_ptr<PendingUnload>> m_unloads;

    std::uint64_t m_nextOrder = 1;
    std::vector<Component*> m_components; // creation order; nullptr for destroyed
    std::size_t m_deadComponents = 0;
    std::vector<Handle<Component>> m_toStart;
    std::vector<Handle<Component>> m_stillWaiting; // reused by the first-run step
    std::vector<Handle<SceneObject>> m_destroyObjects;
    std::vector<Handle<Component>> m_destroyComponents;

    std::unordered_map<std::type_index, std::shared_ptr<void>> m_services;
    int m_nextHookId = 1;
    // A hook may add or remove hooks while it runs: each function lives on its own (a
    // removed one is cleared, then dropped once no hook list is running), and a hook
    // added during a run waits for the next frame.
    using HookList = std::vector<std::pair<int, std::shared_ptr<std::function<void()>>>>;
    void runHooks(HookList& list);
    HookList m_inputHooks;
    HookList m_renderHooks;
    int m_runningHooks = 0;
    std::vector<std::pair<int, std::function<double()>>> m_wakeSources;
};

} // namespace rt

#include "platform/core/SceneObject.h"

namespace rt {
template <class T> T* Engine::findObjectOfType() const {
    T* found = nullptr;
    forEachObject(
        [&](SceneObject& o) {
            found = o.getComponent<T>();
            return found == nullptr;
        },
        true);
    return found;
}
} // namespace rt
