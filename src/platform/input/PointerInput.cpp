/*
 * Queued presses, releases and leaves become handler calls here. The queue functions only append;
 * dispatch later replays the events in order against m_held, which remembers the one object the
 * pointer is down on. Whether an object is active with an enabled collider is checked at that
 * moment, not when the event was queued, and deliver then calls the handler on each component that
 * takes it.
 */
#include "platform/input/PointerInput.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Collider.h"
#include "platform/input/PointerHandler.h"

#include <exception>

namespace rt {

PointerInput& PointerInput::of(Engine& engine) {
    return engine.require<PointerInput>();
}

void PointerInput::queuePress(SceneObject& object) {
    m_queue.push_back({Kind::Press, Handle<SceneObject>(&object)});
}

void PointerInput::queueRelease(SceneObject& object) {
    m_queue.push_back({Kind::Release, Handle<SceneObject>(&object)});
}

void PointerInput::queueLeave(SceneObject& object) {
    m_queue.push_back({Kind::Leave, Handle<SceneObject>(&object)});
}

void PointerInput::dispatch() {
    // Handlers may queue more (a script hook, a test); those belong to the next frame.
    std::vector<Event> events;
    events.swap(m_queue);
    for (const Event& e : events) {
        SceneObject* target = e.object.get();
        if (!target) {
            continue; // destroyed since it was queued
        }
        // Read once per event, before the cases below change m_held. A holder that was destroyed
        // reads as null, so it gets no exit.
        SceneObject* held = m_held.get();
        switch (e.kind) {
        case Kind::Press:
            if (!isTouchable(*target)) {
                break;
            }
            // Press A, then press B gives A down, A exit, B down. A second press on A itself skips
            // this and gives just another down.
            if (held && held != target) {
                m_held.reset();
                if (isTouchable(*held)) {
                    deliver(*held, &PointerHandler::onPointerExit, "onPointerExit");
                }
            }
            // Set before the call, so a handler that asks heldObject() already sees the target.
            m_held.reset(target);
            deliver(*target, &PointerHandler::onPointerDown, "onPointerDown");
            break;
        case Kind::Release:
            // The pointer is up whatever it is over.
            m_held.reset();
            // Compares with the copy taken before the reset, since m_held is empty by now.
            if (held == target && isTouchable(*target)) {
                deliver(*target, &PointerHandler::onPointerUp, "onPointerUp");
            }
            break;
        case Kind::Leave:
            // After a press and a leave nothing is held, so a second leave ends here.
            if (held != target) {
                break;
            }
            m_held.reset();
            if (isTouchable(*target)) {
                deliver(*target, &PointerHandler::onPointerExit, "onPointerExit");
            }
            break;
        }
    }
}

bool PointerInput::isTouchable(const SceneObject& object) {
    if (!object.activeInHierarchy()) {
        return false;
    }
    for (const Collider* c : object.getComponents<Collider>()) {
        if (c->enabled()) {
            return true;
        }
    }
    return false;
}

void PointerInput::deliver(SceneObject& object, void (PointerHandler::*handler)(),
                           const char* what) {
    // Handles, so that a handler destroying a component (or the object at once) is safe.
    std::vector<Handle<Component>> receivers;
    // Receivers are collected before the first call, so a component added by a handler does not
    // hear this event.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        if (dynamic_cast<PointerHandler*>(c)) {
            receivers.emplace_back(c);
        }
    }
    for (const Handle<Component>& h : receivers) {
        Component* c = h.get();
        // Checked again for each receiver, because an earlier handler may have disabled it or
        // deactivated the object.
        if (!c || c->isDestroyed() || !c->enabled() || !c->object().activeInHierarchy()) {
            continue;
        }
        // Caught per receiver, so one that throws does not keep the event from the rest.
        try {
            (dynamic_cast<PointerHandler*>(c)->*handler)();
        } catch (const std::exception& ex) {
            Log::exception("Exception in {} of {}: {}", what, c->label(), ex.what());
        } catch (...) {
            Log::exception("Exception in {} of {}", what, c->label());
        }
    }
}

} // namespace rt
