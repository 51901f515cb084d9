/*
 * Runs a world of scenes frame by frame. A step advances the clock, then finishes scene loads and
 * unloads, takes input, makes the first-run, per-frame and late calls around the routine step,
 * runs the render hooks and frees what was queued for destruction. Components enter one
 * creation-ordered list when their tree is adopted and leave it as an empty slot, closed at the
 * end of the frame, so the index loops survive changes made by the calls. Activity flows from
 * scene to root to child, and a change in it becomes creation, activation or deactivation calls. A
 * shared list tells which engine is current on a thread.
 */
#include "platform/core/Engine.h"

#include "platform/content/AssetDatabase.h"
#include "platform/content/AssetLoaders.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/ResourceStore.h"
#include "platform/content/TemplateAsset.h"
#include "platform/core/Component.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/core/RealtimeDisplay.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

namespace rt {

// [SECTION] Construction --------------------------------------------------------------

namespace {

// Every live engine, with the thread that made or last stepped it and when. Engines are
// made, stepped and destroyed on one thread each, but a test runner or a tool may hold
// engines on several threads: the list is shared and guarded, and current() only sees
// the calling thread's engines. A frame costs one uncontended lock.
struct LiveEngine {
    Engine* engine;
    std::thread::id thread;
    // A value of the shared counter, not a time: the larger one is the more recent touch.
    std::uint64_t touched;
};

struct LiveEngines {
    std::mutex mutex;
    std::vector<LiveEngine> engines;
    // Raised under the mutex for each touch, so no two engines carry the same value and current()
    // meets no ties.
    std::uint64_t clock = 0;
};

LiveEngines& liveEngines() {
    // Never destroyed, so that an engine that outlives the statics (held by another
    // static) can still take itself out.
    static LiveEngines* live = new LiveEngines;
    return *live;
}

// Makes `engine` the calling thread's most recent one, adding it when it is new.
void touchEngine(Engine* engine) {
    LiveEngines& live = liveEngines();
    const std::lock_guard lock(live.mutex);
    const std::uint64_t now = ++live.clock;
    for (LiveEngine& e : live.engines) {
        if (e.engine == engine) {
            // The thread is stamped again too: an engine made on one thread and stepped on another
            // becomes current on the second and stops being current on the first.
            e.thread = std::this_thread::get_id();
            e.touched = now;
            return;
        }
    }
    live.engines.push_back({engine, std::this_thread::get_id(), now});
}

// With engine A touched at 5 and B at 7 on one thread, B is current; forgetting B makes A current
// again without a new touch.
void forgetEngine(Engine* engine) {
    LiveEngines& live = liveEngines();
    const std::lock_guard lock(live.mutex);
    std::erase_if(live.engines, [engine](const LiveEngine& e) { return e.engine == engine; });
}

// The function-local static is null until set and is initialised on first use, so a caller that
// runs during static initialisation finds it ready.
Engine::ServiceInstaller& defaultInstaller() {
    static Engine::ServiceInstaller install = nullptr;
    return install;
}

// A scene name from content or a script must stay a plain file name under scenes/.
bool isPlainName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The name goes between "scenes/" and ".json", so a separator could lead out of that folder,
    // and a zero byte would cut the path where it is read as a C string. "level.1" passes,
    // "../level" fails on its slash.
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}
} // namespace

// A scene load spread over frames. The scene is held by id because it may be unloaded before the
// load ends; the lookup then finds nothing and the load ends as failed. The operation is shared
// with the caller and can outlive this entry.
struct Engine::PendingLoad {
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<ContentBuild> build;
    int sceneId = 0;
};

// Held by id as well: two requests for one scene can wait together, and the second then finds no
// scene and still completes.
struct Engine::PendingUnload {
    std::shared_ptr<AsyncOperation> op;
    int sceneId = 0;
};

// The engine joins the thread's list first, so that the loaders and default services set up below
// already find it through current().
Engine::Engine(EngineOptions options) : m_options(std::move(options)) {
    touchEngine(this);
    // Log lines carry the time and frame of the engine that runs on their thread, so a
    // line written while two engines live is stamped by the one that wrote it, and none
    // reads a destroyed engine.
    Log::setClock([](double& t, std::int64_t& f) {
        // On a thread without an engine the logger's own values for time and frame are left as
        // they came in.
        if (const Engine* e = Engine::current()) {
            t = e->time();
            f = e->frameCount();
        }
    });
    // Without a content root both pointers stay null: sceneFile() then refuses each scene, and
    // builds get an empty asset loader. The store is made second because it takes a reference to
    // the database.
    if (!m_options.contentRoot.empty()) {
        m_assets = std::make_unique<AssetDatabase>(m_options.contentRoot);
        registerPlatformAssetLoaders(*m_assets);
        m_resources = std::make_unique<ResourceStore>(*m_assets);
    }
    if (m_options.defaultServices && defaultInstaller() != nullptr) {
        defaultInstaller()(*this);
    }
}

void Engine::setDefaultServices(ServiceInstaller install) {
    defaultInstaller() = install;
}

Engine::ServiceInstaller Engine::defaultServices() {
    return defaultInstaller();
}

Engine::~Engine() {
    // What the components and services do as they go belongs to this engine: it is the
    // current one until it is gone, and then the most recent other live one is.
    touchEngine(this);
    // Components get their deactivation and destruction calls, as at the end of a run.
    for (Scene* s : scenes()) {
        // scenes() returned a copy of the list, because each unload erases from m_scenes.
        unloadSceneNow(SceneHandle{s->id()});
    }
    m_scenes.clear();
    // Services (a desktop backend) may unhook themselves as they go: release them while
    // the hook lists still exist. They are taken out of the map first, so that one that
    // looks another up while it goes finds none instead of a map being cleared.
    auto services = std::move(m_services);
    // A moved-from container holds unspecified contents, so it is emptied explicitly before the
    // first service goes.
    m_services.clear();
    services.clear();
    forgetEngine(this);
}

Engine* Engine::current() {
    LiveEngines& live = liveEngines();
    const std::lock_guard lock(live.mutex);
    const std::thread::id self = std::this_thread::get_id();
    const LiveEngine* latest = nullptr;
    for (const LiveEngine& e : live.engines) {
        if (e.thread == self && (latest == nullptr || e.touched > latest->touched)) {
            latest = &e;
        }
    }
    // The entry lies in the shared list, so its engine is read here while the lock is still held.
    // A thread that neither made nor stepped an engine gets null.
    return latest ? latest->engine : nullptr;
}

// [SECTION] Clock and frame loop --------------------------------------------------------

void Engine::step(double dt) {
    // Makes this engine current for all that the frame calls, which matters when one thread steps
    // several engines in turn.
    touchEngine(this);
    ++m_frame;
    m_dt = dt;
    m_time += dt;
    // The clock moves before any call is made: a frame entered at time 1.0 with dt 0.5 runs wholly
    // at 1.5, for components, routines and journal alike.
    m_scheduler.setNow(m_time, m_frame);
    m_journal.setNow(m_time, m_frame);

    // Phases 1 to 8 mark the step that is running, 0 the time between frames. Loads come first, so
    // components of a scene that finishes here can get their creation, first-run and per-frame
    // calls within this same frame.
    m_phase = 1;
    runBetweenFrameEvents();
    m_phase = 2;
    m_input.beginFrame();
    runHooks(m_inputHooks);
    m_phase = 3;
    runFirstRun();
    m_phase = 4;
    runUpdate(false);
    m_phase = 5;
    // Routines resume between the two update passes, so onLateUpdate sees what both onUpdate and
    // the routines did.
    m_scheduler.resumeFrameStep();
    m_phase = 6;
    runUpdate(true);
    m_phase = 7;
    runHooks(m_renderHooks);
    m_phase = 8;
    m_scheduler.resumeEndOfFrame();
    // Destruction empties slots in the component list and compaction closes them, hence this
    // order. Compaction waits for this point because it moves components while the update loops go
    // by index.
    flushDestroyed();
    compactComponents();
    m_phase = 0;
}

void Engine::runFrames(int frames, double dt) {
    // Quit is looked at between steps: the frame in which it is requested still runs to its end.
    for (int i = 0; i < frames && !m_quitRequested; ++i) {
        step(dt);
    }
}

void Engine::runSeconds(double seconds, double dt) {
    const double target = m_time + seconds;
    // Ten steps of 0.1 from time 0 add up to slightly less than 1.0; without the tolerance an
    // eleventh step would run for one second. dt must be positive, or only a quit request ends the
    // loop.
    while (m_time < target - Scheduler::kTimeTolerance && !m_quitRequested) {
        step(dt);
    }
}

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// The longest single sleep, so that a stop asked from outside (a signal) is seen soon.
constexpr double kLongestSleep = 0.25;

// Sleeps until `until` or an event; true when an event came or the loop is to stop.
bool sleepUntil(Clock::time_point until, RealtimeDisplay* display,
                const std::function<bool()>& running) {
    for (;;) {
        // Measured against the fixed deadline on each pass, so chunks that oversleep don't add up.
        const double left = Seconds(until - Clock::now()).count();
        if (left <= 0.0) {
            return false;
        }
        // With 0.6 seconds left the chunks are 0.25, 0.25 and about 0.1, and running() is asked
        // after each. A display can end a chunk early with an event; without one the chunk is
        // slept in full.
        const double chunk = std::min(left, kLongestSleep);
        if (display != nullptr) {
            if (display->waitForEvent(chunk)) {
                return true;
            }
        } else {
            std::this_thread::sleep_for(Seconds(chunk));
        }
        if (!running()) {
            return true;
        }
    }
}

} // namespace

// Steps the engine in real time: the measured length of one pass becomes the dt of the next, and
// when nothing is due soon the loop sleeps instead of stepping. The first step uses kDefaultDt, as
// nothing has been measured yet.
void Engine::runRealtime(const std::function<bool()>& keepRunning) {
    const auto running = [&] {
        // An empty keepRunning counts as a yes, which leaves the quit request as the only stop.
        return !m_quitRequested && (!keepRunning || keepRunning());
    };
    FramePacer pacer;
    auto last = Clock::now();
    double dt = kDefaultDt;
    while (running()) {
        step(dt);
        // Looked up after each step, so a display service that appears during a frame is used from
        // then on.
        RealtimeDisplay* display = service<RealtimeDisplay>();
        if (display == nullptr || !display->presentWaitsForDisplay()) {
            // Nothing else paces the loop: keep to 60 frames a second at most.
            std::this_thread::sleep_until(last + Seconds(kDefaultDt));
        }
        auto now = Clock::now();
        // After a long stall the game sees one step of at most kMaxRealtimeDt rather than a jump
        // over the whole gap.
        dt = std::clamp(Seconds(now - last).count(), 0.0, kMaxRealtimeDt);
        last = now;

        const double sleep = pacer.sleepAfterFrame(m_time, dt, nextWakeTime());
        // running() is asked again here, so that a quit requested during the step doesn't have to
        // wait for a sleep first.
        if (sleep <= 0.0 || !running()) {
            continue;
        }
        // kNever is a marker rather than a length, and turning it into clock ticks could overflow.
        // The last point of the clock takes its place, and then only an event or a stop ends the
        // sleep.
        const auto wakeAt = sleep == wake::kNever
                                ? Clock::time_point::max()
                                : now + std::chrono::duration_cast<Clock::duration>(Seconds(sleep));
        const bool woken = sleepUntil(wakeAt, display, running);
        now = Clock::now();
        // The pacer gets the time really slept, the time planned and whether the sleep was cut
        // short, and settles the next dt from them. Moving `last` to the wake-up keeps the sleep
        // from being measured again as part of the next pass.
        dt = pacer.dtAfterSleep(dt, Seconds(now - last).count(), sleep, woken);
        last = now;
    }
}

// Gathers the soonest due time from routines, components and wake sources: with a routine due at
// 12.0 and a component answering 10.5 the result is 10.5. It leaves early on kNow, since nothing
// can be due sooner.
double Engine::nextWakeTime() const {
    // Loads and unloads advance only inside step(), so sleeping while one is pending would stall
    // it.
    if (!m_loads.empty() || !m_unloads.empty() || m_input.hasActivity()) {
        return wake::kNow;
    }
    // The condition must match the one in runFirstRun(). A looser one would keep the loop awake
    // for a disabled component that can't start; a stricter one would let it sleep past a first
    // run that is due.
    for (const auto& h : m_toStart) {
        const Component* c = h.get();
        if (c && !c->m_destroyed && !c->m_started && c->m_enabled && c->m_created &&
            c->m_object->m_activeInHierarchy) {
            return wake::kNow;
        }
    }
    double due = m_scheduler.nextWakeTime();
    for (const Component* c : m_components) {
        if (due == wake::kNow) {
            return due;
        }
        // Asks just the components that runUpdate() would call; for the others a frame would
        // change nothing.
        if (c && c->m_started && c->m_enabled && !c->m_destroyed &&
            c->m_object->m_activeInHierarchy) {
            due = wake::soonest(due, c->nextWakeTime());
        }
    }
    for (const auto& source : m_wakeSources) {
        if (due == wake::kNow) {
            return due;
        }
        due = wake::soonest(due, source.second());
    }
    return due;
}

// Wake sources and hooks draw ids from one counter, so an id given out here matches nothing in the
// hook lists.
int Engine::addWakeSource(std::function<double()> fn) {
    m_wakeSources.emplace_back(m_nextHookId, std::move(fn));
    return m_nextHookId++;
}

void Engine::removeWakeSource(int id) {
    std::erase_if(m_wakeSources, [id](const auto& p) { return p.first == id; });
}

// An exception ends only the call that threw it: it is logged and the loop goes on with the next
// component. Creation and destruction calls pass through here too, so a throwing onDestroy doesn't
// stop the rest of the teardown.
void Engine::callHook(Component& c, const char* hook, void (Component::*fn)()) {
    try {
        (c.*fn)();
    } catch (const std::exception& e) {
        Log::exception("Exception in {} of {}: {}", hook, c.label(), e.what());
    } catch (...) {
        Log::exception("Exception in {} of {}", hook, c.label());
    }
}

void Engine::runFirstRun() {
    // A member, so that its storage is reused: the swap at the end leaves the old list here, to be
    // cleared in the next frame.
    std::vector<Handle<Component>>& waiting = m_stillWaiting;
    waiting.clear();
    // Index loop: components created by a first-run call are appended and run here too.
    for (std::size_t i = 0; i < m_toStart.size(); ++i) {
        Component* c = m_toStart[i].get();
        // Entries that are gone, destroyed or started are not copied to the waiting list, which is
        // how they leave it.
        if (!c || c->m_destroyed || c->m_started) {
            continue;
        }
        if (c->m_enabled && c->m_created && c->m_object->m_activeInHierarchy) {
            // Set before the call, so that an onStart that throws counts as done and isn't
            // repeated in each later frame.
            c->m_started = true;
            callHook(*c, "onStart", &Component::onStart);
        } else {
            // Disabled or inactive components keep their relative order and are looked at again in
            // the next frame.
            waiting.push_back(m_toStart[i]);
        }
    }
    m_toStart.swap(waiting);
}

void Engine::runUpdate(bool late) {
    // Components registered during the pass lie beyond n; they have not had their first run, so
    // they would be skipped anyway. Removal only empties a slot, so index i keeps its meaning
    // throughout.
    const std::size_t n = m_components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        // The state is read right before each call: a component that an earlier one in this pass
        // disabled, deactivated or destroyed is passed over.
        if (!c || !c->m_started || !c->m_enabled || c->m_destroyed ||
            !c->m_object->m_activeInHierarchy) {
            continue;
        }
        if (late) {
            callHook(*c, "onLateUpdate", &Component::onLateUpdate);
        } else {
            callHook(*c, "onUpdate", &Component::onUpdate);
        }
    }
}

int Engine::addHook(Hook where, std::function<void()> fn) {
    auto& list = where == Hook::Input ? m_inputHooks : m_renderHooks;
    list.emplace_back(m_nextHookId, std::make_shared<std::function<void()>>(std::move(fn)));
    return m_nextHookId++;
}

// Empties the entry first and erases it only when no hook is running. If A in the list A, B, C
// were erased while it runs, B would move to index 0 and the loop would go on at 1 with C, leaving
// B out for a frame.
void Engine::removeHook(int id) {
    // An id doesn't tell which list it belongs to, so both are searched; an unknown id changes
    // nothing.
    for (auto* list : {&m_inputHooks, &m_renderHooks}) {
        for (auto& [hookId, fn] : *list) {
            if (hookId == id) {
                fn.reset();
            }
        }
        if (m_runningHooks == 0) {
            std::erase_if(*list, [](const auto& p) { return !p.second; });
        }
    }
}

void Engine::runHooks(HookList& list) {
    ++m_runningHooks;
    const std::size_t count = list.size(); // hooks added from here on wait for the next frame
    for (std::size_t i = 0; i < count; ++i) {
        // A copy: the list may grow, and a hook may remove itself, while it runs.
        const std::shared_ptr<std::function<void()>> fn = list[i].second;
        if (fn) {
            (*fn)();
        }
    }
    // The counter allows for nested runs: only the outermost one may erase. An entry emptied in
    // the other list stays there, skipped, until that list is cleaned in turn.
    if (--m_runningHooks == 0) {
        std::erase_if(list, [](const auto& p) { return !p.second; });
    }
}

// [SECTION] Activation -------------------------------------------------------------------

void Engine::registerComponent(Component& c) {
    // Adopting a tree again meets components that are already listed; the flag keeps them from
    // getting a second slot and a second place in the first-run list.
    if (c.m_registered) {
        return;
    }
    c.m_registered = true;
    c.m_order = m_nextOrder++;
    c.m_slot = m_components.size();
    m_components.push_back(&c);
    m_toStart.emplace_back(&c);
}

void Engine::unregisterComponent(Component& c) {
    if (!c.m_registered) {
        return;
    }
    c.m_registered = false;
    // m_slot leads straight to the entry without a search. It is emptied rather than erased
    // because an update pass may be going through the list, and the count tells
    // compactComponents() that there is a gap.
    if (c.m_slot < m_components.size() && m_components[c.m_slot] == &c) {
        m_components[c.m_slot] = nullptr;
        ++m_deadComponents;
    }
}

void Engine::compactComponents() {
    if (m_deadComponents == 0) {
        return;
    }
    // Closes the gaps and keeps the order, on which the order of updates rests: [a, null, b, null]
    // becomes [a, b], and b's slot goes from 2 to 1. `out` never passes i, so no entry is
    // overwritten before it is read.
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (Component* c = m_components[i]) {
            c->m_slot = out;
            m_components[out++] = c;
        }
    }
    m_components.resize(out);
    m_deadComponents = 0;
}

// Makes no component calls, it only sets the engine and registers. An object comes before its
// children, which gives a newly adopted parent the earlier place in the update order.
void Engine::adoptTree(SceneObject& o, Engine* engine) {
    o.m_engine = engine;
    for (auto& c : o.m_components) {
        registerComponent(*c);
    }
    for (auto& ch : o.m_children) {
        adoptTree(*ch, engine);
    }
}

// The whole tree is adopted before the first activation call, so an onCreate finds the engine set
// on each object of it.
void Engine::attachTree(SceneObject& root) {
    adoptTree(root, this);
    refreshActivation(root);
}

void Engine::refreshActivation(SceneObject& object) {
    // A root takes its state from the scene, which must be loaded and not unloading. An object
    // with neither parent nor scene counts as inactive, so a tree still being put together gets no
    // calls.
    bool parentActive = false;
    if (object.m_parent) {
        parentActive = object.m_parent->m_activeInHierarchy;
    } else if (object.m_scene) {
        parentActive = object.m_scene->m_loaded && !object.m_scene->m_unloading;
    }
    std::vector<SceneObject*> changed;
    // The flags of the tree are settled before any call is made. The changed objects are then held
    // by handle, because a call may destroy one that is still to come.
    object.recomputeActive(parentActive, changed);
    std::vector<Handle<SceneObject>> handles(changed.begin(), changed.end());
    for (auto& h : handles) {
        SceneObject* o = h.get();
        if (!o) {
            continue;
        }
        // Goes by the state at this moment, not by the recorded change, since an earlier call may
        // have switched the object back. m_enabledCalled keeps the calls paired in that case.
        if (o->m_activeInHierarchy) {
            activateComponents(*o);
        } else {
            deactivateComponents(*o);
        }
    }
}

void Engine::activateComponents(SceneObject& o) {
    Handle<SceneObject> self(&o);
    for (std::size_t i = 0; i < o.m_components.size(); ++i) {
        // The handle is tested first: when the object is gone, o must not be read.
        if (!self || !o.m_activeInHierarchy) {
            return; // a call deactivated or destroyed the object
        }
        Component& c = *o.m_components[i];
        if (c.m_destroyed) {
            continue;
        }
        // Disabled components get their creation call too, and only activation waits for them to
        // be enabled. The flag is set before the call and is not cleared, so an onCreate that
        // throws or causes another activation isn't called twice.
        if (!c.m_created) {
            c.m_created = true;
            callHook(c, "onCreate", &Component::onCreate);
        }
        // Asked again because onCreate may have destroyed the object, deactivated it or disabled
        // the component. onEnable follows directly, before the next component's onCreate.
        if (self && o.m_activeInHierarchy && c.m_enabled && !c.m_enabledCalled && !c.m_destroyed) {
            c.m_enabledCalled = true;
            callHook(c, "onEnable", &Component::onEnable);
        }
    }
}

void Engine::deactivateComponents(SceneObject& o) {
    Handle<SceneObject> self(&o);
    for (std::size_t i = 0; i < o.m_components.size() && self; ++i) {
        Component& c = *o.m_components[i];
        // Deactivating an object ends the routines of all its components, including disabled ones.
        m_scheduler.stopAll(&c);
        // Pairs the calls: one onDisable for each onEnable, and none for a component that was
        // never enabled.
        if (c.m_enabledCalled) {
            c.m_enabledCalled = false;
            callHook(c, "onDisable", &Component::onDisable);
        }
    }
}

// [SECTION] Scenes ------------------------------------------------------------------------

Scene* Engine::newScene(std::string name) {
    // The caller marks the scene as loaded: createScene() at once, activateLoadedScene() when the
    // roots are there. Scenes are held by pointer, so a Scene* stays valid while the list grows.
    m_scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, m_nextSceneId++, std::move(name))));
    return m_scenes.back().get();
}

Scene* Engine::createScene(std::string name) {
    Scene* s = newScene(std::move(name));
    s->m_loaded = true;
    if (!activeScene()) {
        m_activeScene = s->id();
    }
    return s;
}

Scene* Engine::defaultScene() {
    // Objects made without a parent land here, so a scene is created when none is active and the
    // result is not null.
    if (Scene* s = activeScene()) {
        return s;
    }
    return createScene("Untitled");
}

Scene* Engine::activeScene() const {
    // The active scene is kept as an id, with 0 for none after an unload, and looked up on each
    // call, so it can't point at a freed scene.
    Scene* s = scene(SceneHandle{m_activeScene});
    return s && s->m_loaded ? s : nullptr;
}

bool Engine::setActiveScene(SceneHandle handle) {
    Scene* s = scene(handle);
    if (!s || !s->m_loaded || s->m_unloading) {
        if (s) {
            Log::error("SetActiveScene failed: the scene '{}' is not loaded", s->name());
        } else {
            Log::error("SetActiveScene failed: the scene does not exist");
        }
        return false;
    }
    m_activeScene = s->id();
    m_journal.record("scene", {{"action", "active"}, {"name", s->name()}});
    return true;
}

Scene* Engine::scene(SceneHandle handle) const {
    for (const auto& s : m_scenes) {
        if (s->id() == handle.id) {
            return s.get();
        }
    }
    return nullptr;
}

Scene* Engine::sceneByName(std::string_view name) const {
    for (const auto& s : m_scenes) {
        // Of several scenes with one name the first in the list wins. A scene that is still
        // loading is found as well, since only m_unloading is tested.
        if (s->name() == name && !s->m_unloading) {
            return s.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> Engine::scenes() const {
    std::vector<Scene*> out;
    for (const auto& s : m_scenes) {
        out.push_back(s.get());
    }
    return out;
}

namespace {
ContentBuild::AssetLoader assetLoaderFor(AssetDatabase* db) {
    if (!db) {
        return {};
    }
    // The loader keeps a plain pointer, and a build may hold it over many frames: the database
    // must outlive every such build.
    return [db](const std::string& path, std::string_view kind, std::string& whyNot) {
        return db->tryLoad(path, kind, whyNot);
    };
}
} // namespace

void Engine::activateLoadedScene(Scene& s, std::vector<std::unique_ptr<SceneObject>> roots) {
    // Roots, loaded flag and adoption come before the first activation: refreshActivation() reads
    // m_loaded for a root, and an onCreate that searches the scene can then find objects under
    // roots that are activated after its own.
    s.m_roots = std::move(roots);
    s.m_loaded = true;
    for (auto& r : s.m_roots) {
        r->m_scene = &s;
        adoptTree(*r, this);
    }
    m_journal.record("scene", {{"action", "loaded"}, {"name", s.name()}});
    // Handles: an activation call may destroy another root.
    std::vector<Handle<SceneObject>> roots2;
    for (auto& r : s.m_roots) {
        roots2.emplace_back(r.get());
    }
    for (auto& h : roots2) {
        if (SceneObject* r = h.get()) {
            refreshActivation(*r);
        }
    }
}

std::optional<std::filesystem::path> Engine::sceneFile(std::string_view name,
                                                       const std::string& rel) {
    // Holds the reason for an engine without a content root; with one, confined() gets the string
    // to report its own. An empty result always leaves the reason in m_lastLoadProblem and the
    // log.
    std::string problem = "there is no content folder";
    std::optional<std::filesystem::path> file;
    if (m_assets) {
        file = m_assets->confined(rel, problem);
    }
    if (!file) {
        // A missing file keeps its short reason; a refused one says why it was refused.
        m_lastLoadProblem =
            m_assets && m_assets->isOpen() && !std::filesystem::exists(m_options.contentRoot / rel)
                ? rel + " does not exist in the content folder"
                : rel + " is refused: " + problem;
        Log::error("Scene '{}' couldn't be loaded: {}", name, m_lastLoadProblem);
    }
    return file;
}

Scene* Engine::loadScene(std::string_view name, bool additive) {
    if (!isPlainName(name)) {
        Log::error("Scene '{}' couldn't be loaded: a scene name is a plain name", name);
        return nullptr;
    }
    const std::string rel = "scenes/" + std::string(name) + ".json";
    const std::optional<std::filesystem::path> file = sceneFile(name, rel);
    if (!file) {
        return nullptr;
    }
    std::vector<ContentError> errors;
    // The new scene is built in full before a running one is touched, so a file with errors leaves
    // the present scenes as they are.
    auto roots = ContentBuild::buildFile(file->string(), rel, "scene",
                                         assetLoaderFor(m_assets.get()), errors);
    if (!errors.empty()) {
        m_lastLoadProblem = errors.front().text();
        for (const auto& e : errors) {
            Log::error(e.text());
        }
        return nullptr;
    }
    if (!additive) {
        for (Scene* s : scenes()) {
            unloadSceneNow(SceneHandle{s->id()});
        }
    }
    Scene* s = newScene(std::string(name));
    s->m_path = rel;
    activateLoadedScene(*s, std::move(roots));
    // An additive load takes over as active scene only when there is none.
    if (!additive || !activeScene()) {
        setActiveScene(SceneHandle{s->id()});
    }
    return s;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(std::string_view name) {
    // A bad name, a refused path or an unreadable file gives null at once. Errors in the content
    // show up only while it is built and are reported through the operation.
    if (!isPlainName(name)) {
        Log::error("Scene '{}' couldn't be loaded: a scene name is a plain name", name);
        return nullptr;
    }
    const std::string rel = "scenes/" + std::string(name) + ".json";
    const std::optional<std::filesystem::path> file = sceneFile(name, rel);
    if (!file) {
        return nullptr;
    }
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        m_lastLoadProblem = rel + " cannot be read; check its permissions";
        Log::error("Scene '{}' couldn't be loaded: {}", name, m_lastLoadProblem);
        return nullptr;
    }
    // The whole text is read now; only building the objects is spread over the coming frames.
    std::ostringstream text;
    text << in.rdbuf();
    auto load = std::make_unique<PendingLoad>();
    load->op = std::make_shared<AsyncOperation>();
    load->op->m_sceneName = std::string(name);
    load->build =
        std::make_unique<ContentBuild>(rel, text.str(), "scene", assetLoaderFor(m_assets.get()));
    // The scene is listed from here on without its objects, so it can be found by name or unloaded
    // before its load has finished.
    Scene* s = newScene(std::string(name));
    s->m_path = rel;
    load->sceneId = s->id();
    auto op = load->op;
    m_loads.push_back(std::move(load));
    return op;
}

std::shared_ptr<AsyncOperation> Engine::unloadSceneAsync(SceneHandle handle) {
    Scene* s = scene(handle);
    if (!s || s->m_unloading) {
        Log::error("UnloadSceneAsync failed: the scene is not loaded");
        return nullptr;
    }
    auto unload = std::make_unique<PendingUnload>();
    unload->op = std::make_shared<AsyncOperation>();
    unload->op->m_sceneName = s->name();
    unload->sceneId = s->id();
    auto op = unload->op;
    // Waits for the between-frame step, so components that ask for the unload in the middle of a
    // frame keep their scene until that frame is over.
    m_unloads.push_back(std::move(unload));
    return op;
}

void Engine::unloadSceneNow(SceneHandle handle) {
    Scene* s = scene(handle);
    if (!s) {
        return;
    }
    // Set before the first destruction: refreshActivation() then treats roots of this scene as
    // inactive, so an object that a destruction call adds isn't activated.
    s->m_unloading = true;
    // destroyTreeNow() takes the root out of m_roots, which moves the loop on. Testing for empty
    // rather than counting also catches roots added by the calls.
    while (!s->m_roots.empty()) {
        destroyTreeNow(*s->m_roots.back());
    }
    s->m_loaded = false;
    // Copied because the next statement frees the scene, while the journal entry comes last.
    const std::string name = s->name();
    m_scenes.erase(std::remove_if(m_scenes.begin(), m_scenes.end(),
                                  [&](const std::unique_ptr<Scene>& p) { return p.get() == s; }),
                   m_scenes.end());
    // The active role passes to the first loaded scene in the list, or to none.
    if (m_activeScene == handle.id) {
        m_activeScene = 0;
        for (const auto& other : m_scenes) {
            if (other->m_loaded) {
                m_activeScene = other->id();
                break;
            }
        }
    }
    m_journal.record("scene", {{"action", "unloaded"}, {"name", name}});
}

void Engine::runBetweenFrameEvents() {
    if (!m_loads.empty()) {
        // The list is taken out first: loads requested by activation calls below, and those not
        // yet finished, go into the fresh member list for the next frame.
        auto loads = std::move(m_loads);
        m_loads.clear();
        for (auto& load : loads) {
            const bool built = load->build->step(m_options.loadBudget);
            Scene* s = scene(SceneHandle{load->sceneId});
            if (!built && s) {
                // Building fills the first nine tenths: 50 of 200 parts built gives 0.9 * 0.25 =
                // 0.225. The minimum of 1 avoids a division by zero for empty content.
                const auto total = std::max<std::size_t>(1, load->build->total());
                load->op->m_progress =
                    0.9f * static_cast<float>(load->build->built()) / static_cast<float>(total);
                m_loads.push_back(std::move(load));
                continue;
            }
            // Reached when the build is done or when its scene has been unloaded; in the second
            // case the load fails even if the build has no errors.
            const bool ok = load->build->finish() && s;
            if (ok) {
                activateLoadedScene(*s, load->build->takeRoots());
            } else {
                for (const auto& e : load->build->errors()) {
                    Log::error(e.text());
                }
                load->op->m_problem = load->build->errors().empty()
                                          ? "the scene was unloaded while it loaded"
                                          : load->build->errors().front().text();
                m_lastLoadProblem = load->op->m_problem;
                Log::error("Scene '{}' couldn't be loaded", load->op->sceneName());
                if (s) {
                    // Removes the scene that loadSceneAsync() listed in advance, so a failed load
                    // leaves no empty scene behind.
                    unloadSceneNow(SceneHandle{s->id()});
                }
            }
            // The argument tells of failure. Completing comes last, so that by then the objects
            // exist and have had their activation calls, or the failed scene is gone.
            load->op->complete(!ok);
        }
    }
    if (!m_unloads.empty()) {
        auto unloads = std::move(m_unloads);
        m_unloads.clear();
        for (auto& u : unloads) {
            unloadSceneNow(SceneHandle{u->sceneId});
            u->op->complete(false);
        }
    }
}

// [SECTION] Objects -----------------------------------------------------------------------

SceneObject* Engine::createObject(std::string name, SceneObject* parent) {
    return adopt(std::make_unique<SceneObject>(std::move(name)), parent);
}

SceneObject* Engine::adopt(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    // Taken now, because ownership moves into the parent or the scene below.
    SceneObject* raw = root.get();
    if (parent) {
        parent->adoptChild(std::move(root));
        if (!parent->isLive()) {
            return raw;
        }
        return raw;
    }
    Scene* s = defaultScene();
    // The scene must be set before attachTree(), since refreshActivation() takes a root's state
    // from it.
    raw->m_scene = s;
    s->m_roots.push_back(std::move(root));
    attachTree(*raw);
    return raw;
}

// Builds a loose copy of the tree with its components but without their described fields. Each
// original is entered in remap beside its copy, and the component pairs are gathered for
// instantiate() to fill in.
std::unique_ptr<SceneObject>
Engine::cloneTree(const SceneObject& src, Remap& remap,
                  std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto dst = std::make_unique<SceneObject>(src.m_name);
    dst->m_tag = src.m_tag;
    dst->m_layer = src.m_layer;
    dst->m_activeSelf = src.m_activeSelf;
    dst->m_transform.localPosition = src.m_transform.localPosition;
    dst->m_transform.localRotation = src.m_transform.localRotation;
    dst->m_transform.localScale = src.m_transform.localScale;
    remap.add(&src, dst.get());
    for (const auto& c : src.m_components) {
        if (c->m_destroyed) {
            continue;
        }
        Component* copy = dst->addComponent(c->classInfo());
        if (!copy) {
            continue;
        }
        // Set while the copy is still loose, so that a disabled component gets no activation call
        // when the tree is adopted.
        copy->m_enabled = c->m_enabled;
        remap.add(c.get(), copy);
        pairs.emplace_back(c.get(), copy);
    }
    for (const auto& ch : src.m_children) {
        dst->adoptChild(cloneTree(*ch, remap, pairs));
    }
    return dst;
}

SceneObject* Engine::instantiate(const SceneObject& original, SceneObject* parent) {
    Remap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    auto copy = cloneTree(original, remap, pairs);
    // Fields are copied only after the whole tree exists, so a reference from the root to its last
    // child already has an entry in remap. A field without a copy function keeps the value the new
    // component was made with.
    for (auto& [from, to] : pairs) {
        for (const FieldInfo* f : to->classInfo().fields()) {
            if (f->copy) {
                f->copy(*from, *to, remap);
            }
        }
    }
    // "Lamp" becomes "Lamp(Clone)", and a copy of that "Lamp(Clone)(Clone)". Adoption follows
    // last, so onCreate sees the copied values.
    copy->m_name = original.m_name + "(Clone)";
    return adopt(std::move(copy), parent);
}

void Engine::destroy(SceneObject* object) {
    if (!object || object->m_destroyQueued) {
        return;
    }
    // Keeps a second request from queueing the object again. It stays alive and active until the
    // end-of-frame flush.
    object->m_destroyQueued = true;
    m_destroyObjects.emplace_back(object);
}

void Engine::destroy(Component* component) {
    if (!component || component->m_destroyed) {
        return;
    }
    // A component has no queued mark and may be listed twice; the flush goes by handle, so the
    // second entry finds nothing left to destroy.
    m_destroyComponents.emplace_back(component);
}

void Engine::destroyImmediate(SceneObject* object) {
    if (object) {
        destroyTreeNow(*object);
    }
}

void Engine::destroyImmediate(Component* component) {
    if (component) {
        destroyComponentNow(*component);
    }
}

void Engine::flushDestroyed() {
    // Destruction calls may queue more destructions: flush until nothing is left.
    while (!m_destroyComponents.empty() || !m_destroyObjects.empty()) {
        // Moved out first, because destruction calls append to the member list; the outer loop
        // picks those up in another round.
        auto comps = std::move(m_destroyComponents);
        m_destroyComponents.clear();
        for (auto& h : comps) {
            if (Component* c = h.get()) {
                destroyComponentNow(*c);
            }
        }
        auto objs = std::move(m_destroyObjects);
        m_destroyObjects.clear();
        for (auto& h : objs) {
            // The handle is empty when the object already went with a parent destroyed earlier in
            // the flush.
            if (SceneObject* o = h.get()) {
                destroyTreeNow(*o);
            }
        }
    }
}

void Engine::destroyComponentNow(Component& c) {
    if (c.m_destroyed) {
        return;
    }
    m_scheduler.stopAll(&c);
    if (c.m_enabledCalled) {
        c.m_enabledCalled = false;
        callHook(c, "onDisable", &Component::onDisable);
    }
    // Set between the two calls: onDisable still sees a component that isn't destroyed, while an
    // onDestroy that asks for its own immediate destruction returns at the check above.
    c.m_destroyed = true;
    // Stops once more, for routines that onDisable may have started.
    m_scheduler.stopAll(&c);
    if (c.m_created) {
        callHook(c, "onDestroy", &Component::onDestroy);
    }
    unregisterComponent(c);
    // Ends the lifetime that handles watch before the memory goes. Erasing from the owner below
    // frees c, so nothing may use it after that.
    c.m_life.end();
    SceneObject& o = *c.m_object;
    auto it = std::find_if(o.m_components.begin(), o.m_components.end(),
                           [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
    if (it != o.m_components.end()) {
        o.m_components.erase(it);
    }
}

void Engine::callDestroyHooks(SceneObject& o) {
    // Makes destroy() ignore the object from here on. Its memory and that of its children stays
    // until destroyTreeNow() frees the whole tree, so an onDestroy can still reach its neighbours.
    // Parents get their calls before children.
    o.m_destroyQueued = true;
    for (std::size_t i = 0; i < o.m_components.size(); ++i) {
        Component& c = *o.m_components[i];
        m_scheduler.stopAll(&c);
        if (!c.m_destroyed) {
            c.m_destroyed = true;
            if (c.m_created) {
                callHook(c, "onDestroy", &Component::onDestroy);
            }
        }
        // Catches routines that onDestroy started, before the component leaves the engine's list.
        m_scheduler.stopAll(&c);
        unregisterComponent(c);
        c.m_life.end();
    }
    for (std::size_t i = 0; i < o.m_children.size(); ++i) {
        callDestroyHooks(*o.m_children[i]);
    }
    o.m_life.end();
}

void Engine::destroyTreeNow(SceneObject& o) {
    // Deactivates the whole tree first, so its onDisable calls come before the first onDestroy in
    // it. An inactive tree has had them already.
    if (o.m_activeInHierarchy) {
        std::vector<SceneObject*> changed;
        o.recomputeActive(false, changed);
        for (SceneObject* x : changed) {
            deactivateComponents(*x);
        }
    }
    callDestroyHooks(o);
    std::unique_ptr<SceneObject> owned = o.detach();
    // Freed here when it belongs to a scene or a parent; a loose tree stays with its owner.
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject(
        [&](SceneObject& o) {
            if (o.m_tag == tag) {
                found = &o;
                // Returning false ends the walk, so the first match in scene order, parents before
                // children, is the result.
                return false;
            }
            return true;
        },
        true);
    return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    forEachObject(
        [&](SceneObject& o) {
            if (o.m_tag == tag) {
                out.push_back(&o);
            }
            return true;
        },
        true);
    return out;
}

SceneObject* Engine::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        SceneObject* o = findByPath(nameOrPath);
        // findByPath() doesn't look at activity, so the rule that only active objects are found is
        // applied here.
        return o && o->m_activeInHierarchy ? o : nullptr;
    }
    SceneObject* found = nullptr;
    forEachObject(
        [&](SceneObject& o) {
            if (o.m_name == nameOrPath) {
                found = &o;
                return false;
            }
            return true;
        },
        true);
    return found;
}

SceneObject* Engine::findByPath(std::string_view path) const {
    // Leading slashes carry no meaning: "/Root/Child" and "Root/Child" name the same object.
    while (!path.empty() && path.front() == '/') {
        path.remove_prefix(1);
    }
    const auto slash = path.find('/');
    // For "A/B/C" this is "A", and "B/C" is left for findChild(). Without a slash the position is
    // npos and the whole path is the root name.
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& s : m_scenes) {
        if (!s->m_loaded) {
            continue;
        }
        for (const auto& r : s->m_roots) {
            if (r->m_name != rootName || r->m_destroyQueued) {
                continue;
            }
            if (slash == std::string_view::npos) {
                return r.get();
            }
            // Roots may share a name, so one that lacks the child is passed over and the search
            // goes on with the next.
            if (SceneObject* o = r->findChild(path.substr(slash + 1))) {
                return o;
            }
        }
    }
    return nullptr;
}

namespace {
// The result tells whether to go on. A false from f travels up through every level and ends the
// walk.
bool walk(SceneObject& o, const std::function<bool(SceneObject&)>& f, bool activeOnly) {
    if (activeOnly && !o.activeInHierarchy()) {
        // Below an inactive object nothing is active, so the branch is left out; true lets the
        // walk go on with its siblings.
        return true;
    }
    if (!f(o)) {
        return false;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        if (!walk(*o.child(i), f, activeOnly)) {
            return false;
        }
    }
    return true;
}
} // namespace

void Engine::forEachObject(const std::function<bool(SceneObject&)>& f, bool activeOnly) const {
    for (const auto& s : m_scenes) {
        // Scenes that are still loading are left out. The callback must not add or remove scenes,
        // which would invalidate the loop over m_scenes; roots go by index, so one appended
        // meanwhile is visited too.
        if (!s->m_loaded) {
            continue;
        }
        for (std::size_t i = 0; i < s->m_roots.size(); ++i) {
            if (!walk(*s->m_roots[i], f, activeOnly)) {
                return;
            }
        }
    }
}

} // namespace rt
