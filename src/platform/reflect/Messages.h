#pragma once
/// Messages by name and persistent calls.
///
/// sendMessage calls a method by name on every component of an object whose class
/// lists it, in component order. Nothing throws: when no component lists the name, or
/// the argument doesn't fit, one error line names the object, the class and the method.
///
/// A persistent call is an authored (target, method, argument) triple, as content wires
/// a button's click or a toggle's change; an event holds a list of them and run-time
/// listeners.

#include "platform/core/Handle.h"
#include "platform/core/Value.h"
#include "platform/reflect/Reflection.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class SceneObject;

/// Sends a message by name; returns how many components received it.
int sendMessage(SceneObject& object, std::string_view method, const Value& arg = Value());

/// One authored call: a target object, optionally the class of the component that
/// receives it (else every component that lists the method, as a message), the method,
/// and either a fixed argument or the event's own argument.
struct PersistentCall {
    Handle<SceneObject> target;
    std::string component;
    std::string method;
    Value argument;
    /// The object argument, kept as a handle so a destroyed one reads as missing.
    Handle<SceneObject> objectArgument;
    bool useEventArgument = false;

    /// Runs the call with the event's argument; logs and does nothing without a target.
    void invoke(const Value& eventArgument) const;
};

/// An interface event: authored persistent calls first, then run-time listeners.
class PersistentEvent {
public:
    using Listener = std::function<void(const Value&)>;

    std::vector<PersistentCall> calls;

    int addListener(Listener listener);
    void removeListener(int id);
    void removeAllListeners() { m_listeners.clear(); }
    std::size_t listenerCount() const { return m_listeners.size(); }

    void invoke(const Value& argument = Value()) const;

private:
    int m_nextId = 1;
    std::vector<std::pair<int, Listener>> m_listeners;
};

/// Content form: [{"target": PATH, "component": CLASS?, "method": NAME, "arg": VALUE?,
/// "dynamic": BOOL?}]; an "arg" is a bool, a number, a string or {"ref": PATH}.
template <> struct FieldTraits<PersistentEvent> {
    static std::string typeName() { return "an array of calls {\"target\", \"method\", \"arg\"}"; }
    static void read(const Json& j, PersistentEvent& v, LoadContext& ctx, const std::string& p);
    static Json write(const PersistentEvent& v);
    /// Authored calls are copied with their targets remapped; run-time listeners are not.
    static void copy(const PersistentEvent& s, PersistentEvent& d, const Remap& r);
};

} // namespace rt
