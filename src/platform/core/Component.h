#pragma once
/// The base of every behaviour attached to a scene object. The engine calls its hooks
/// at fixed moments (see Engine.h for the frame order): creation, activation,
/// deactivation, first run, per frame, after all per-frame work, destruction.
/// A component is owned by its scene object.

#include "platform/core/Handle.h"
#include "platform/core/Value.h"
#include "platform/reflect/Reflection.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Wake.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

class Engine;
class SceneObject;

class Component {
public:
    static constexpr const char* kClassName = "Component";
    static void describe(ClassBuilder<Component>&) {}

    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    /// The object this component is attached to.
    SceneObject& object() const { return *m_object; }
    SceneObject* objectPtr() const { return m_object; }
    /// The engine of a live object; asserts when the object is in a template.
    Engine& engine() const;
    bool isLive() const;
    const ClassInfo& classInfo() const { return *m_class; }
    /// "'Root/Child' (Class)", for log lines.
    std::string label() const;

    bool enabled() const { return m_enabled; }
    /// Enabling or disabling a component of an active object gives it the activation or
    /// deactivation call; its routines keep running either way.
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return m_started; }
    bool isDestroyed() const { return m_destroyed; }

    Lifetime& lifetime() { return m_life; }
    const Lifetime& lifetime() const { return m_life; }

    /// Starts a routine by its described name, optionally with an argument. The routine
    /// runs at once up to its first wait. On an inactive object nothing starts and an
    /// error naming the routine and the object is logged.
    RoutineHandle startRoutine(std::string_view name);
    RoutineHandle startRoutine(std::string_view name, const Value& arg);
    /// Starts a routine by handle (a Routine made by calling the routine function).
    RoutineHandle startRoutine(Routine routine);
    /// Stops every instance of this component's routines started under the name.
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;
    /// Running routines of this component, all or of one name.
    std::size_t routineCount(std::string_view name = {}) const;

    template <class T> T* getComponent() const;

    /// The game time at which this component next needs a frame although nothing else
    /// happens, asked by the real-time loop before it sleeps (only of started, enabled
    /// components of active objects): wake::kNow while it changes something every frame
    /// (an animation that plays), the time something of it falls due (a sound that ends),
    /// or wake::kNever, the default, for a component that only reacts to calls, messages,
    /// input and its routines (the scheduler answers for those).
    virtual double nextWakeTime() const { return wake::kNever; }

protected:
    /// Creation: the first time the object is active (Awake).
    virtual void onCreate() {}
    /// Activation: the object became active in the hierarchy, or the component enabled.
    virtual void onEnable() {}
    /// Deactivation: the object became inactive, or the component disabled.
    virtual void onDisable() {}
    /// First run: before the first per-frame call, in the frame's first-run step.
    virtual void onStart() {}
    /// Per frame.
    virtual void onUpdate() {}
    /// After all per-frame work and routines of the frame.
    virtual void onLateUpdate() {}
    /// Destruction, only for a component that got its creation call.
    virtual void onDestroy() {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class ContentBuild;

    RoutineHandle startNamed(std::string_view name, const Value& arg, bool withArg);

    SceneObject* m_object = nullptr;
    const ClassInfo* m_class = nullptr;
    Lifetime m_life;
    std::uint64_t m_order = 0;
    std::size_t m_slot = 0; // index in the engine's creation-ordered list
    bool m_enabled = true;
    bool m_created = false;
    bool m_enabledCalled = false;
    bool m_started = false;
    bool m_destroyed = false;
    bool m_registered = false;
};

} // namespace rt

// Component's template members need SceneObject; it defines them.
#include "platform/core/SceneObject.h"
