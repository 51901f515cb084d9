/*
 * Turns component classes into tables that can be searched by name and keeps one description per
 * class in a process-wide registry. A class's fields, methods and routines are collected first,
 * then merged with those of its base, and only then is the class registered. Calls by name look
 * the method up in the merged table and fit the argument to its parameter before invoking it. The
 * readers here turn content JSON into rotations and object references, reporting bad input through
 * the load context.
 */
#include "platform/reflect/Reflection.h"

#include "platform/content/Asset.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <algorithm>

namespace rt {

std::string objectPathForField(const SceneObject* object) {
    return object ? object->path() : std::string();
}

std::string assetPathForField(const Asset* asset) {
    return asset ? asset->path() : std::string();
}

std::string componentClassForField(const Component* component) {
    return component ? component->classInfo().name() : std::string();
}

// Components are tried in index order, so the first match wins. A given class name must equal the
// component's own class name: naming a base class does not find a derived component.
Component* findComponentForReference(SceneObject* object, const std::string& className,
                                     const std::function<bool(Component*)>& isT) {
    if (!object) {
        return nullptr;
    }
    for (std::size_t i = 0; i < object->componentCount(); ++i) {
        Component* c = object->componentAt(i);
        if ((className.empty() || c->classInfo().name() == className) && isT(c)) {
            return c;
        }
    }
    return nullptr;
}

void FieldTraits<glm::quat>::read(const Json& j, glm::quat& v, LoadContext& ctx,
                                  const std::string& p) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4) ||
        !std::all_of(j.begin(), j.end(), [](const Json& e) { return e.is_number(); })) {
        return ctx.error(p, typeName());
    }
    // Values are gathered here first, so v keeps its old rotation if an element is out of range.
    float c[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!detail::numberFits(j[i], c[i])) {
            return ctx.error(childPointer(p, i), detail::numberRange<float>());
        }
    }
    if (j.size() == 3) {
        v = glm::quat(glm::radians(glm::vec3(c[0], c[1], c[2])));
    } else {
        // The quaternion constructor takes w first while content puts it last: [0, 0, 0, 1]
        // becomes w = 1 with x, y and z at 0, the identity.
        v = glm::quat(c[3], c[0], c[1], c[2]);
    }
}

void FieldTraits<Handle<SceneObject>>::read(const Json& j, Handle<SceneObject>& v, LoadContext& ctx,
                                            const std::string& p) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    std::string path;
    if (j.is_string()) {
        path = j.get<std::string>();
    } else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
        path = j["ref"].get<std::string>();
    } else {
        return ctx.error(p, typeName());
    }
    // The callback writes through this pointer after read has returned, so the handle must neither
    // move nor be destroyed before references are resolved.
    Handle<SceneObject>* target = &v;
    ctx.resolveObject(p, path, [target](SceneObject* o) { target->reset(o); });
}

// Classes are compared by the address of their description, not by name, walking from this class
// up through its bases.
bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->m_base) {
        if (c == &other) {
            return true;
        }
    }
    return false;
}

// Starts from the base's merged tables, so the base must be finished first; describing a class
// through the registry ensures that. Inherited entries are pointers to infos the base owns, so the
// base's description must outlive this one.
void ClassInfo::finish() {
    m_allFields.clear();
    if (m_base) {
        m_allFields = m_base->m_allFields;
        m_methods = m_base->m_methods;
        m_routines = m_base->m_routines;
    }
    for (const auto& f : m_ownFields) {
        // A derived class may redeclare a field of its base: the derived one wins.
        auto it = std::find_if(m_allFields.begin(), m_allFields.end(),
                               [&](const FieldInfo* x) { return x->name == f->name; });
        // Replacing in place keeps the base field's position in the order.
        if (it != m_allFields.end()) {
            *it = f.get();
        } else {
            m_allFields.push_back(f.get());
        }
    }
    for (const auto& m : m_ownMethods) {
        m_methods[m->name] = m.get();
    }
    for (const auto& r : m_ownRoutines) {
        m_routines[r->name] = r.get();
    }
    // Five methods need at least 20 slots, so the size goes 8, 16, 32. With no methods it stays 8,
    // and the slots always left empty are what ends a probe in findMethod.
    std::size_t size = 8;
    while (size < 4 * m_methods.size()) {
        size *= 2;
    }
    m_methodSlots.assign(size, MethodSlot{});
    m_methodBits = 0;
    for (const auto& [name, method] : m_methods) {
        const MethodKey key(name);
        std::size_t i = std::size_t(key.hash) & (size - 1);
        // A taken slot sends the entry to the next one, wrapping at the end; findMethod must step
        // the same way.
        while (m_methodSlots[i].method) {
            i = (i + 1) & (size - 1);
        }
        m_methodSlots[i] = {key, method};
        // The shift leaves the top six bits, a number from 0 to 63, which picks one bit of the
        // mask.
        m_methodBits |= std::uint64_t{1} << (key.hash >> 58);
    }
}

const FieldInfo* ClassInfo::findField(std::string_view name) const {
    for (const FieldInfo* f : m_allFields) {
        if (f->name == name) {
            return f;
        }
    }
    return nullptr;
}

const RoutineInfo* ClassInfo::findRoutine(std::string_view name) const {
    auto it = m_routines.find(name);
    return it == m_routines.end() ? nullptr : it->second;
}

// The target must be an instance of this class, because the method wrappers downcast without a
// check.
CallResult ClassInfo::call(Component& target, std::string_view method, const Value& arg) const {
    const MethodInfo* m = findMethod(method);
    return m ? invoke(*m, target, arg) : CallResult::NoSuchMethod;
}

CallResult ClassInfo::invoke(const MethodInfo& m, Component& target, const Value& arg) {
    if (m.param == ArgKind::None) {
        // A method without parameter accepts any message and ignores the argument.
        static const Value none;
        m.invoke(target, none);
        return CallResult::Ok;
    }
    if (arg.isNone()) {
        return CallResult::MissingArgument;
    }
    if (arg.kind() == m.param) {
        m.invoke(target, arg);
        return CallResult::Ok;
    }
    // The converted value lives only for the duration of the call.
    Value converted;
    if (!arg.convertTo(m.param, converted)) {
        return CallResult::WrongArgument;
    }
    m.invoke(target, converted);
    return CallResult::Ok;
}

ClassRegistry& ClassRegistry::instance() {
    static ClassRegistry registry;
    return registry;
}

ClassInfo& ClassRegistry::insert(std::unique_ptr<ClassInfo> info) {
    ClassInfo& ref = *info;
    // Content names classes: a second class under a taken name would make the name mean
    // either, so it is refused, and the registry keeps the first one as it was.
    if (const auto taken = m_byName.find(ref.name()); taken != m_byName.end()) {
        throw DuplicateClassName("two component classes are registered under the name \"" +
                                 ref.name() + "\"; give one of them another kClassName");
    }
    // Only the owning pointer moves; the ClassInfo stays at its address, so ref remains valid here
    // and for callers.
    m_byName.emplace(ref.name(), std::move(info));
    m_byType[ref.type()] = &ref;
    return ref;
}

const ClassInfo* ClassRegistry::find(std::string_view name) const {
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second.get();
}

const ClassInfo* ClassRegistry::find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : m_byName) {
        out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

ClassRegistry::Snapshot ClassRegistry::snapshot() const {
    Snapshot s;
    s.classes.reserve(m_byName.size());
    for (const auto& [name, info] : m_byName) {
        s.classes.push_back(info.get());
    }
    // restore searches this list by binary search, so both must use the same pointer ordering.
    std::sort(s.classes.begin(), s.classes.end(), std::less<>());
    return s;
}

void ClassRegistry::restore(const Snapshot& snapshot) {
    for (auto it = m_byName.begin(); it != m_byName.end();) {
        const ClassInfo* info = it->second.get();
        if (std::binary_search(snapshot.classes.begin(), snapshot.classes.end(), info,
                               std::less<>())) {
            ++it;
            continue;
        }
        // The type entry goes first, since erasing the name entry destroys the ClassInfo that info
        // points to.
        m_byType.erase(info->type());
        it = m_byName.erase(it);
    }
}

} // namespace rt
