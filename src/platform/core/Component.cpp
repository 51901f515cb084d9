/*
 * Implements what a component does through its object and engine: switching enabled on and off,
 * and starting, stopping and querying routines. Routines run in the engine's scheduler, and the
 * public calls check that the object is live before they reach for it. Starting also needs the
 * object to be active in the hierarchy, but doesn't ask whether the component is enabled.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <cassert>

namespace rt {

Component::~Component() = default;

Engine& Component::engine() const {
    // The assert disappears when NDEBUG is defined, so callers must make sure of a live object
    // first.
    assert(m_object && m_object->engine() && "engine() of a component outside a live scene");
    return *m_object->engine();
}

bool Component::isLive() const {
    return m_object && m_object->isLive();
}

// Usable in messages at any time: without an object or class it gives '?' (?).
std::string Component::label() const {
    return "'" + (m_object ? m_object->path() : std::string("?")) + "' (" +
           (m_class ? m_class->name() : std::string("?")) + ")";
}

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    // Stored before the checks below, so the choice is kept even when no hook may run yet.
    m_enabled = enabled;
    if (!m_object || !m_object->activeInHierarchy() || !m_created || m_destroyed) {
        return;
    }
    Engine& e = engine();
    // m_enabledCalled keeps onEnable and onDisable in pairs. It changes before the hook runs, so
    // an onEnable that calls setEnabled(false) finds it true and gets its onDisable at once.
    if (enabled && !m_enabledCalled) {
        m_enabledCalled = true;
        e.callHook(*this, "onEnable", &Component::onEnable);
    } else if (!enabled && m_enabledCalled) {
        m_enabledCalled = false;
        e.callHook(*this, "onDisable", &Component::onDisable);
    }
}

bool Component::isActiveAndEnabled() const {
    return m_enabled && m_object && m_object->activeInHierarchy() && !m_destroyed;
}

RoutineHandle Component::startRoutine(std::string_view name) {
    return startNamed(name, Value(), false);
}

RoutineHandle Component::startRoutine(std::string_view name, const Value& arg) {
    return startNamed(name, arg, true);
}

RoutineHandle Component::startNamed(std::string_view name, const Value& arg, bool withArg) {
    if (!m_object || !m_object->activeInHierarchy() || !isLive()) {
        Log::error("Routine '{}' couldn't be started because the object '{}' is inactive", name,
                   m_object ? m_object->path() : std::string("?"));
        return {};
    }
    const RoutineInfo* info = m_class->findRoutine(name);
    if (!info) {
        Log::error("Routine '{}' couldn't be started: {} on '{}' has no routine of that name", name,
                   m_class->name(), m_object->path());
        return {};
    }
    Value actual;
    // A routine without a parameter ignores any argument given; one with a parameter refuses both
    // a missing argument and an empty Value.
    if (info->param != ArgKind::None) {
        if (!withArg || arg.isNone()) {
            Log::error("Routine '{}' of {} needs an argument ({})", name, label(),
                       argKindName(info->param));
            return {};
        }
        if (!arg.convertTo(info->param, actual)) {
            Log::error("Routine '{}' of {} takes a {}, not {}", name, label(),
                       argKindName(info->param), arg.describe());
            return {};
        }
    }
    Routine r;
    // An exception while the routine is being made is logged and gives an empty handle; nothing
    // has reached the scheduler by then.
    try {
        r = info->make(*this, actual);
    } catch (const std::exception& e) {
        Log::exception("Routine '{}' of {}: {}", name, label(), e.what());
        return {};
    }
    return engine().scheduler().start(std::move(r), this, std::string(name));
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!m_object || !m_object->activeInHierarchy() || !isLive()) {
        Log::error("Routine couldn't be started because the object '{}' is inactive",
                   m_object ? m_object->path() : std::string("?"));
        return {};
    }
    // There is no name to pass on, so a caller who wants to stop this routine alone should keep
    // the handle.
    return engine().scheduler().start(std::move(routine), this, std::string());
}

void Component::stopRoutine(std::string_view name) {
    // Stopping is silent when the object isn't live, unlike starting, which logs an error.
    if (isLive()) {
        engine().scheduler().stopByName(this, name);
    }
}

void Component::stopRoutine(RoutineHandle handle) {
    if (isLive()) {
        engine().scheduler().stop(handle);
    }
}

void Component::stopAllRoutines() {
    if (isLive()) {
        engine().scheduler().stopAll(this);
    }
}

bool Component::isRoutineRunning(RoutineHandle handle) const {
    return isLive() && engine().scheduler().isRunning(handle);
}

std::size_t Component::routineCount(std::string_view name) const {
    return isLive() ? engine().scheduler().countOf(this, name) : 0;
}

} // namespace rt
