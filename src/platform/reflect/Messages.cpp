/*
 * Methods are called by name here, on components found at run time. A PersistentEvent runs its
 * authored calls and then its listeners; each call picks its argument and goes either to one named
 * component or through sendMessage to all that list the method. Both routes use callGuarded, which
 * logs exceptions, and logCallProblem, which explains a refused argument. The FieldTraits
 * functions load, save and copy the authored calls and leave listeners alone.
 */
#include "platform/reflect/Messages.h"

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace rt {

namespace {

// Writes a line only for a missing or wrong argument. The method is looked up again to name the
// kind it wants. Other results pass silently, so a caller that cares about NoSuchMethod logs it
// itself.
void logCallProblem(const SceneObject& object, const Component& c, std::string_view method,
                    CallResult result, const Value& arg) {
    const MethodInfo* m = c.classInfo().findMethod(method);
    const std::string want = m ? std::string(argKindName(m->param)) : "";
    switch (result) {
    case CallResult::MissingArgument:
        Log::error("SendMessage {} on '{}' ({}): the method takes a {} argument and none was given",
                   method, object.path(), c.classInfo().name(), want);
        break;
    case CallResult::WrongArgument:
        Log::error("SendMessage {} on '{}' ({}): the method takes a {} argument, not {}", method,
                   object.path(), c.classInfo().name(), want, arg.describe());
        break;
    default:
        break;
    }
}

CallResult callGuarded(const MethodInfo& m, Component& c, const Value& arg) {
    try {
        return ClassInfo::invoke(m, c, arg);
    } catch (const std::exception& e) {
        Log::exception("Exception in {} of {}: {}", m.name, c.label(), e.what());
        // Counts as Ok because the method was found and entered; otherwise the caller could log a
        // second line for the same call.
        return CallResult::Ok;
    }
}

} // namespace

int sendMessage(SceneObject& object, std::string_view method, const Value& arg) {
    int received = 0;
    // Built once from the name and reused for the lookup on each component.
    const ClassInfo::MethodKey key(method);
    // Index loop: a receiver may add components to the object. Destruction is deferred
    // to the end of the frame, so the object outlives the loop.
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(i);
        // A destroyed component is treated as one without the method, so it is not counted as a
        // receiver either.
        const MethodInfo* m = c->isDestroyed() ? nullptr : c->classInfo().findMethod(method, key);
        if (!m) {
            continue;
        }
        const CallResult r = callGuarded(*m, *c, arg);
        if (r != CallResult::Ok) {
            logCallProblem(object, *c, method, r, arg);
        }
        ++received; // it has the method: no "no receiver" line even when refused
    }
    if (received == 0) {
        Log::error("SendMessage {} has no receiver on '{}'", method, object.path());
    }
    return received;
}

// Resolves the target at the time of the call, so a target destroyed after loading ends in a log
// line. With no component named, the call goes out as a message.
void PersistentCall::invoke(const Value& eventArgument) const {
    SceneObject* o = target.get();
    if (!o) {
        Log::error("An event call to {} has no target{}", method,
                   target.destroyed() ? " (it was destroyed)" : "");
        return;
    }
    // The event's own argument wins over the fixed one. A fixed object is read from its handle,
    // not from the stored Value, so one that has been destroyed arrives as null instead of a stale
    // pointer.
    const Value arg = useEventArgument                     ? eventArgument
                      : argument.kind() == ArgKind::Object ? Value(objectArgument.get())
                                                           : argument;
    if (component.empty()) {
        sendMessage(*o, method, arg);
        return;
    }
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->componentAt(i);
        // The class name must match exactly, and only the first live match is called. A second
        // component of the same class hears nothing, even when the first lacks the method or
        // refuses the argument.
        if (c->classInfo().name() == component && !c->isDestroyed()) {
            const MethodInfo* m = c->classInfo().findMethod(method);
            const CallResult r = m ? callGuarded(*m, *c, arg) : CallResult::NoSuchMethod;
            if (r == CallResult::NoSuchMethod) {
                Log::error("An event call to {} on '{}': {} has no such method", method, o->path(),
                           component);
            } else if (r != CallResult::Ok) {
                logCallProblem(*o, *c, method, r, arg);
            }
            return;
        }
    }
    Log::error("An event call to {} on '{}': the object has no {}", method, o->path(), component);
}

// Ids count up from 1 and removal does not free them, so an old id cannot remove a newer listener.
int PersistentEvent::addListener(Listener listener) {
    m_listeners.emplace_back(m_nextId, std::move(listener));
    return m_nextId++;
}

// An id that is not in the list is ignored, so removing twice does no harm.
void PersistentEvent::removeListener(int id) {
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
        if (it->first == id) {
            m_listeners.erase(it);
            return;
        }
    }
}

void PersistentEvent::invoke(const Value& argument) const {
    // Copies: a call may change this event's lists (a listener that removes itself).
    const auto calls2 = calls;
    for (const auto& c : calls2) {
        c.invoke(argument);
    }
    // Copied after the authored calls have run, so a listener that one of them adds or removes is
    // already counted in or out. A change made by a listener shows only at the next invoke: one
    // removed by an earlier listener still runs this time.
    const auto listeners = m_listeners;
    for (const auto& [id, l] : listeners) {
        l(argument);
    }
}

// Replaces the authored calls with those in the content. When the content is not an array, the old
// calls stay as they were.
void FieldTraits<PersistentEvent>::read(const Json& j, PersistentEvent& v, LoadContext& ctx,
                                        const std::string& p) {
    const ContentNode node(j, p, ctx);
    if (!node.expectArray(typeName())) {
        return;
    }
    v.calls.clear();
    // The callbacks below keep pointers to these elements, so the vector gets its full size before
    // the first is taken. Growing it one call at a time would move the elements and leave those
    // pointers dangling; the same holds for resizing it before the callbacks have run.
    v.calls.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        const ContentNode c = node.element(i);
        PersistentCall& call = v.calls[i];
        if (!c.expectObject("a call {\"target\": PATH, \"method\": NAME}")) {
            // The entry stays as a default call, so the later ones keep the index they have in the
            // content.
            continue;
        }
        c.allowKeys({"target", "component", "method", "arg", "dynamic"},
                    "only \"target\", \"component\", \"method\", \"arg\", \"dynamic\"");
        c.read("method", call.method, "the method's name, a string", Need::Required);
        c.read("component", call.component, "a class name");
        c.read("dynamic", call.useEventArgument, "a boolean");
        if (std::string target; c.read("target", target, "an object path", Need::Required)) {
            PersistentCall* targetCall = &call;
            // The path becomes an object through the load context; until the callback runs, the
            // call has no target.
            ctx.resolveObject(childPointer(c.pointer(), "target"), target,
                              [targetCall](SceneObject* o) { targetCall->target.reset(o); });
        }
        if (const auto arg = c.member("arg")) {
            const Json& a = arg->json();
            if (a.is_boolean()) {
                call.argument = Value(a.get<bool>());
            } else if (int n = 0; a.is_number_integer() && detail::numberFits(a, n)) {
                call.argument = Value(n);
            } else if (float f = 0;
                       a.is_number() && !a.is_number_integer() && detail::numberFits(a, f)) {
                call.argument = Value(f);
            } else if (a.is_number()) {
                // Only numbers that did not fit get here, so the message gives the range of the
                // kind that was tried.
                arg->fail(a.is_number_integer() ? detail::numberRange<int>()
                                                : detail::numberRange<float>());
            } else if (a.is_string()) {
                call.argument = Value(a.get<std::string>());
            } else if (a.is_object() && a.contains("ref") && a["ref"].is_string()) {
                PersistentCall* target = &call;
                ctx.resolveObject(arg->pointer(), a["ref"].get<std::string>(),
                                  [target](SceneObject* o) {
                                      // Both are set: the Value carries the kind Object, which
                                      // invoke and write check, and the handle tells whether the
                                      // object still exists.
                                      target->argument = Value(o);
                                      target->objectArgument.reset(o);
                                  });
            } else if (!a.is_null()) {
                arg->fail("a bool, a number, a string, {\"ref\": PATH} or null");
            }
        }
    }
}

// Optional keys appear only when they are set, so a plain call is saved as just its target and
// method. A target that no longer exists is written as null.
Json FieldTraits<PersistentEvent>::write(const PersistentEvent& v) {
    Json a = Json::array();
    for (const auto& c : v.calls) {
        Json o = {{"target", c.target ? Json(c.target->path()) : Json(nullptr)},
                  {"method", c.method}};
        if (!c.component.empty()) {
            o["component"] = c.component;
        }
        if (c.useEventArgument) {
            o["dynamic"] = true;
        }
        switch (c.argument.kind()) {
        case ArgKind::Bool:
            o["arg"] = c.argument.asBool();
            break;
        case ArgKind::Int:
            o["arg"] = c.argument.asInt();
            break;
        case ArgKind::Float:
            o["arg"] = c.argument.asFloat();
            break;
        case ArgKind::String:
            o["arg"] = c.argument.asString();
            break;
        case ArgKind::Object:
            // The path comes from the handle, so an object that is gone gives an empty path.
            o["arg"] = {{"ref", c.objectArgument ? c.objectArgument->path() : ""}};
            break;
        // No "arg" key is written, and read leaves the argument at its default when the key is
        // absent.
        case ArgKind::None:
            break;
        }
        a.push_back(o);
    }
    return a;
}

void FieldTraits<PersistentEvent>::copy(const PersistentEvent& s, PersistentEvent& d,
                                        const Remap& r) {
    // The handles copied here still point at the source's objects until the loop below passes each
    // through the remap. The listeners of the destination are not touched.
    d.calls = s.calls;
    for (auto& c : d.calls) {
        c.target.reset(c.target ? r.object(c.target.get()) : nullptr);
        // The Value and the handle change together. If only the Value were replaced, invoke would
        // still pass the source's object, since it reads the handle.
        if (c.argument.kind() == ArgKind::Object) {
            SceneObject* o = c.objectArgument ? r.object(c.objectArgument.get()) : nullptr;
            c.argument = Value(o);
            c.objectArgument.reset(o);
        }
    }
}

} // namespace rt
