#pragma once
/// Per-class description of components: fields (authored values and inspectable
/// state), methods reachable by name and routines startable by name. Each component
/// class lists them once, in its static `describe(ClassBuilder<T>&)` next to its fields.
///
/// [SECTION] Remap and load context
/// [SECTION] Field traits (how a field type is read from content, written, copied)
/// [SECTION] Class info, builder and registry

#include "platform/content/ContentJson.h"
#include "platform/core/Handle.h"
#include "platform/core/Value.h"
#include "platform/routine/Routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rt {

class Component;
class SceneObject;
class Asset;

using Json = nlohmann::json;

// [SECTION] Remap and load context -------------------------------------------------

/// Maps the originals of a copied tree to their copies, for template instantiation.
class Remap {
public:
    void add(const SceneObject* from, SceneObject* to) { m_objects[from] = to; }
    void add(const Component* from, Component* to) { m_components[from] = to; }
    /// The copy of an object of the copied tree, or the object itself when it lies outside.
    SceneObject* object(SceneObject* from) const {
        auto it = m_objects.find(from);
        return it == m_objects.end() ? from : it->second;
    }
    Component* component(Component* from) const {
        auto it = m_components.find(from);
        return it == m_components.end() ? from : it->second;
    }

private:
    std::unordered_map<const SceneObject*, SceneObject*> m_objects;
    std::unordered_map<const Component*, Component*> m_components;
};

/// What a field reader needs from the content loader: error reporting with the
/// place in the file, deferred resolution of references inside the same file, assets.
class LoadContext : public ContentReport {
public:
    /// Records a validation error at the JSON pointer, saying what was expected.
    void error(const std::string& pointer, const std::string& expected) override = 0;
    /// Resolves an object reference (a path inside the file) once the whole file is
    /// built, then calls assign with the object.
    virtual void resolveObject(const std::string& pointer, const std::string& path,
                               std::function<void(SceneObject*)> assign) = 0;
    /// Loads an asset by content path; reports an error and gives nullptr on failure.
    virtual std::shared_ptr<Asset> loadAsset(const std::string& pointer, const std::string& path,
                                             std::string_view kind) = 0;
};

/// A content path of an object for written field values ("Root/Child"), or null.
std::string objectPathForField(const SceneObject* object);
/// The content path of an asset for written field values.
std::string assetPathForField(const Asset* asset);
/// The class name of a component, for written field values.
std::string componentClassForField(const Component* component);

// [SECTION] Field traits -----------------------------------------------------------

/// Names for an enumeration's values, so content can write them as strings. Specialise
/// with `static constexpr std::array names{...}` in value order, starting at 0.
template <class E> struct EnumNames { static constexpr std::array<const char*, 0> names{}; };

template <class T, class Enable = void> struct FieldTraits {
    static_assert(sizeof(T) == 0, "this field type cannot be described");
};

template <> struct FieldTraits<bool> {
    static std::string typeName() { return "bool"; }
    static void read(const Json& j, bool& v, LoadContext& ctx, const std::string& p) {
        if (!j.is_boolean()) {
            return ctx.error(p, "a boolean (true or false)");
        }
        v = j.get<bool>();
    }
    static Json write(const bool& v) { return v; }
    static void copy(const bool& s, bool& d, const Remap&) { d = s; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static std::string typeName() { return std::is_integral_v<T> ? "integer" : "number"; }
    static void read(const Json& j, T& v, LoadContext& ctx, const std::string& p) {
        if constexpr (std::is_integral_v<T>) {
            if (!j.is_number_integer()) {
                return ctx.error(p, "an integer");
            }
        } else if (!j.is_number()) {
            return ctx.error(p, "a number");
        }
        if (!detail::numberFits(j, v)) {
            ctx.error(p, detail::numberRange<T>());
        }
    }
    static Json write(const T& v) { return v; }
    static void copy(const T& s, T& d, const Remap&) { d = s; }
};

/// An enumeration is read from its value's name or its integer; an integer that is not
/// one of its values is refused when the content is loaded, not met later as a value no
/// switch expects.
template <class E> struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static_assert(EnumNames<E>::names.size() > 0,
                  "an enumeration field needs the names of its values (EnumNames)");
    static std::string typeName() { return "enumeration"; }
    /// "an integer from 0 to 2 or one of "off", "on", "blink"".
    static std::string allowed() {
        const auto& names = EnumNames<E>::names;
        std::string out = "an integer from 0 to " + std::to_string(names.size() - 1);
        for (std::size_t i = 0; i < names.size(); ++i) {
            out += (i == 0 ? " or one of \"" : "\", \"") + std::string(names[i]);
        }
        return out + "\"";
    }
    static void read(const Json& j, E& v, LoadContext& ctx, const std::string& p) {
        const ContentNode node(j, p, ctx);
        if (j.is_number()) {
            std::size_t i = 0;
            if (!detail::numberFits(j, i) || i >= EnumNames<E>::names.size()) {
                return (void)node.fail(allowed() + ", not " + j.dump());
            }
            v = static_cast<E>(i);
            return;
        }
        if (std::size_t i = 0; node.readChoice(EnumNames<E>::names, i, allowed())) {
            v = static_cast<E>(i);
        }
    }
    static Json write(const E& v) {
        const auto& names = EnumNames<E>::names;
        const auto i = static_cast<std::size_t>(v);
        if (i < names.size()) {
            return names[i];
        }
        return static_cast<int>(v);
    }
    static void copy(const E& s, E& d, const Remap&) { d = s; }
};

template <> struct FieldTraits<std::string> {
    static std::string typeName() { return "string"; }
    static void read(const Json& j, std::string& v, LoadContext& ctx, const std::string& p) {
        if (!j.is_string()) {
            return ctx.error(p, "a string");
        }
        v = j.get<std::string>();
    }
    static Json write(const std::string& v) { return v; }
    static void copy(const std::string& s, std::string& d, const Remap&) { d = s; }
};

/// An optional string: null in content is "no string at all", distinct from "".
template <> struct FieldTraits<std::optional<std::string>> {
    static std::string typeName() { return "string or null"; }
    static void read(const Json& j, std::optional<std::string>& v, LoadContext& ctx,
                     const std::string& p) {
        if (j.is_null()) {
            v.reset();
        } else if (j.is_string()) {
            v = j.get<std::string>();
        } else {
            ctx.error(p, "a string or null");
        }
    }
    static Json write(const std::optional<std::string>& v) { return v ? Json(*v) : Json(nullptr); }
    static void copy(const std::optional<std::string>& s, std::optional<std::string>& d,
                     const Remap&) {
        d = s;
    }
};

template <int N, class T, glm::qualifier Q> struct FieldTraits<glm::vec<N, T, Q>> {
    using V = glm::vec<N, T, Q>;
    static std::string typeName() { return "array of " + std::to_string(N) + " numbers"; }
    static void read(const Json& j, V& v, LoadContext& ctx, const std::string& p) {
        if (!j.is_array() || j.size() != static_cast<std::size_t>(N)) {
            return ctx.error(p, typeName());
        }
        const ContentNode node(j, p, ctx);
        for (int i = 0; i < N; ++i) {
            const ContentNode e = node.element(static_cast<std::size_t>(i));
            if (!e.json().is_number()) {
                return (void)e.fail("a number");
            }
            if (!e.read(v[i], detail::numberRange<T>())) {
                return;
            }
        }
    }
    static Json write(const V& v) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) {
            a.push_back(v[i]);
        }
        return a;
    }
    static void copy(const V& s, V& d, const Remap&) { d = s; }
};

/// Rotations are written as Euler angles in degrees [x, y, z] or a quaternion [x, y, z, w].
template <> struct FieldTraits<glm::quat> {
    static std::string typeName() { return "3 Euler angles in degrees or a quaternion x, y, z, w"; }
    static void read(const Json& j, glm::quat& v, LoadContext& ctx, const std::string& p);
    static Json write(const glm::quat& v) { return Json::array({v.x, v.y, v.z, v.w}); }
    static void copy(const glm::quat& s, glm::quat& d, const Remap&) { d = s; }
};

template <> struct FieldTraits<Handle<SceneObject>> {
    static std::string typeName() { return "an object path or null"; }
    static void read(const Json& j, Handle<SceneObject>& v, LoadContext& ctx, const std::string& p);
    static Json write(const Handle<SceneObject>& v) {
        return v ? Json(objectPathForField(v.get())) : Json(nullptr);
    }
    static void copy(const Handle<SceneObject>& s, Handle<SceneObject>& d, const Remap& r) {
        d.reset(s ? r.object(s.get()) : nullptr);
    }
};

/// Finds the component of class T on an object for a reference: the named class
/// when given, else the first component of type T. Defined with SceneObject.
Component* findComponentForReference(SceneObject* object, const std::string& className,
                                     const std::function<bool(Component*)>& isT);

template <class T>
struct FieldTraits<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static std::string typeName() {
        return "an object path or {\"ref\": path, \"component\": class}";
    }
    static void read(const Json& j, Handle<T>& v, LoadContext& ctx, const std::string& p) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        const ContentNode node(j, p, ctx);
        std::string path, cls;
        if (j.is_string()) {
            path = j.get<std::string>();
        } else if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
            path = j["ref"].get<std::string>();
            if (node.has("component") && !node.read("component", cls, "a class name")) {
                return;
            }
        } else {
            return ctx.error(p, typeName());
        }
        Handle<T>* target = &v;
        ctx.resolveObject(p, path, [target, cls, p, &ctx](SceneObject* o) {
            Component* c = findComponentForReference(
                o, cls, [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
            if (!c) {
                ctx.error(p, "an object with a component " +
                                 (cls.empty() ? "of the field's class" : cls));
                return;
            }
            target->reset(static_cast<T*>(c));
        });
    }
    static Json write(const Handle<T>& v) {
        if (!v) {
            return nullptr;
        }
        return Json{{"ref", objectPathForField(v->objectPtr())},
                    {"component", componentClassForField(v.get())}};
    }
    static void copy(const Handle<T>& s, Handle<T>& d, const Remap& r) {
        d.reset(s ? static_cast<T*>(r.component(s.get())) : nullptr);
    }
};

template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static std::string typeName() {
        return std::string("a path of a ") + std::string(A::kAssetKind) + " asset or null";
    }
    static void read(const Json& j, std::shared_ptr<A>& v, LoadContext& ctx, const std::string& p) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        if (!j.is_string()) {
            return ctx.error(p, typeName());
        }
        v = std::static_pointer_cast<A>(ctx.loadAsset(p, j.get<std::string>(), A::kAssetKind));
    }
    static Json write(const std::shared_ptr<A>& v) {
        return v ? Json(assetPathForField(v.get())) : Json(nullptr);
    }
    // Assets are shared, never copied with the tree.
    static void copy(const std::shared_ptr<A>& s, std::shared_ptr<A>& d, const Remap&) { d = s; }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static std::string typeName() { return "an array of " + FieldTraits<T>::typeName(); }
    static void read(const Json& j, std::vector<T>& v, LoadContext& ctx, const std::string& p) {
        if (!j.is_array()) {
            return ctx.error(p, typeName());
        }
        // Sized first: deferred reference resolution keeps pointers to the elements.
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            FieldTraits<T>::read(j[i], v[i], ctx, childPointer(p, i));
        }
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const auto& e : v) {
            a.push_back(FieldTraits<T>::write(e));
        }
        return a;
    }
    static void copy(const std::vector<T>& s, std::vector<T>& d, const Remap& r) {
        d.clear();
        d.resize(s.size());
        for (std::size_t i = 0; i < s.size(); ++i) {
            FieldTraits<T>::copy(s[i], d[i], r);
        }
    }
};

// [SECTION] Class info, builder and registry ----------------------------------------

/// The result of a call by name; only the messaging layer turns it into a log line.
enum class CallResult { Ok, NoSuchMethod, MissingArgument, WrongArgument };

struct FieldInfo {
    std::string name;
    std::string typeName;
    bool readOnly = false; // a property without a setter: inspectable, not authored
    std::function<void(Component&, const Json&, LoadContext&, const std::string&)> read;
    std::function<Json(const Component&)> write;
    std::function<void(const Component&, Component&, const Remap&)> copy;
};

struct MethodInfo {
    std::string name;
    ArgKind param = ArgKind::None;

    virtual ~MethodInfo() = default;
    /// Calls the method on a component of the class, with an argument of the kind `param`
    /// (ignored for a method without parameter).
    virtual void invoke(Component& c, const Value& v) const = 0;
};

struct RoutineInfo {
    std::string name;
    ArgKind param = ArgKind::None;
    std::function<Routine(Component&, const Value&)> make;
};

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class ClassInfo {
public:
    const std::string& name() const { return m_name; }
    const ClassInfo* base() const { return m_base; }
    std::type_index type() const { return m_type; }
    /// True when this class is `other` or derives from it.
    bool isA(const ClassInfo& other) const;

    /// Fields of the bases first, then this class's, in declaration order.
    const std::vector<const FieldInfo*>& fields() const { return m_allFields; }
    const FieldInfo* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const {
        return findMethod(name, MethodKey(name));
    }
    /// A method's name as lookups compare it: its length, its first and last eight bytes
    /// (which are the whole name up to 16 bytes) and a hash of the three. A message asks
    /// every component of an object for its method, and makes the key once.
    struct MethodKey {
        explicit MethodKey(std::string_view name) : size(name.size()) {
            const auto* p = reinterpret_cast<const unsigned char*>(name.data());
            if (size >= 8) {
                head = load8(p);
                tail = load8(p + size - 8);
            } else if (size >= 4) {
                head = load4(p);
                tail = load4(p + size - 4);
            } else if (size > 0) {
                head = std::uint64_t{p[0]} | std::uint64_t{p[size / 2]} << 8 |
                       std::uint64_t{p[size - 1]} << 16;
            }
            std::uint64_t h =
                (head ^ 0x9e3779b97f4a7c15ull) * (tail ^ 0xc2b2ae3d27d4eb4full ^ size);
            h ^= h >> 29;
            h *= 0xbf58476d1ce4e5b9ull;
            hash = h ^ (h >> 32);
        }
        // Little-endian loads of 8 and 4 bytes of a name that need not be aligned.
        static std::uint64_t load8(const unsigned char* p) {
            return std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8 | std::uint64_t{p[2]} << 16 |
                   std::uint64_t{p[3]} << 24 | std::uint64_t{p[4]} << 32 |
                   std::uint64_t{p[5]} << 40 | std::uint64_t{p[6]} << 48 |
                   std::uint64_t{p[7]} << 56;
        }
        static std::uint64_t load4(const unsigned char* p) {
            return std::uint64_t{p[0]} | std::uint64_t{p[1]} << 8 | std::uint64_t{p[2]} << 16 |
                   std::uint64_t{p[3]} << 24;
        }
        std::uint64_t head = 0;
        std::uint64_t tail = 0;
        std::size_t size = 0;
        std::uint64_t hash = 0;
        bool sameName(const MethodKey& other) const {
            return hash == other.hash && head == other.head && tail == other.tail &&
                   size == other.size;
        }
    };
    const MethodInfo* findMethod(std::string_view name, const MethodKey& key) const {
        if (!(m_methodBits & (std::uint64_t{1} << (key.hash >> 58)))) {
            return nullptr;
        }
        const std::size_t mask = m_methodSlots.size() - 1;
        for (std::size_t i = std::size_t(key.hash) & mask;; i = (i + 1) & mask) {
            const MethodSlot& slot = m_methodSlots[i];
            if (!slot.method) {
                return nullptr;
            }
            if (slot.key.sameName(key) && (key.size <= 16 || slot.method->name == name)) {
                return slot.method;
            }
        }
    }
    const RoutineInfo* findRoutine(std::string_view name) const;
    bool hasMethod(std::string_view name) const { return findMethod(name) != nullptr; }

    /// A new component of this class, or nullptr for an abstract class.
    std::unique_ptr<Component> create() const { return m_factory ? m_factory() : nullptr; }

    /// Calls a method by name; the argument is converted where that is lossless.
    CallResult call(Component& target, std::string_view method, const Value& arg) const;
    /// Calls a method already looked up in this class.
    static CallResult invoke(const MethodInfo& method, Component& target, const Value& arg);

private:
    template <class T> friend class ClassBuilder;
    friend class ClassRegistry;
    ClassInfo(std::string name, std::type_index type) : m_name(std::move(name)), m_type(type) {}
    void finish();

    std::string m_name;
    std::type_index m_type;
    const ClassInfo* m_base = nullptr;
    std::function<std::unique_ptr<Component>()> m_factory;
    std::vector<std::unique_ptr<FieldInfo>> m_ownFields;
    std::vector<std::unique_ptr<MethodInfo>> m_ownMethods;
    std::vector<std::unique_ptr<RoutineInfo>> m_ownRoutines;
    std::vector<const FieldInfo*> m_allFields;
    std::unordered_map<std::string, const MethodInfo*, StringHash, std::equal_to<>> m_methods;
    std::unordered_map<std::string, const RoutineInfo*, StringHash, std::equal_to<>> m_routines;
    // The methods again, for lookups on the hot path of messages: an open-addressed table
    // (a power of two in size, at most a quarter full, so that probes seldom go past the first
    // slot) of hashes and methods, and a mask with one bit per high 6 bits of the hashes of the
    // names it holds, which turns away most names of other classes' methods without probing.
    struct MethodSlot {
        MethodKey key{std::string_view()};
        const MethodInfo* method = nullptr;
    };
    std::vector<MethodSlot> m_methodSlots;
    std::uint64_t m_methodBits = 0;
};

namespace detail {

template <class P> constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        return ArgKind::Bool;
    } else if constexpr (std::is_same_v<D, int>) {
        return ArgKind::Int;
    } else if constexpr (std::is_same_v<D, float>) {
        return ArgKind::Float;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        return ArgKind::String;
    } else if constexpr (std::is_same_v<D, SceneObject*>) {
        return ArgKind::Object;
    } else {
        static_assert(sizeof(P) == 0,
                      "a method by name takes none, bool, int, float, string or SceneObject*");
    }
}

template <class P> decltype(auto) argAs(const Value& v) {
    constexpr ArgKind k = argKindOf<P>();
    if constexpr (k == ArgKind::Bool) {
        return v.asBool();
    } else if constexpr (k == ArgKind::Int) {
        return v.asInt();
    } else if constexpr (k == ArgKind::Float) {
        return v.asFloat();
    } else if constexpr (k == ArgKind::String) {
        return (v.asString());
    } else {
        return v.asObject();
    }
}

/// A method of T reached through a member function pointer, kept with its own type.
template <class T, class R, class... P> struct MemberMethod final : MethodInfo {
    static_assert(sizeof...(P) <= 1);
    explicit MemberMethod(R (T::*f)(P...)) : fn(f) {}
    void invoke(Component& c, const Value& v) const override {
        if constexpr (sizeof...(P) == 0) {
            (void)v;
            (static_cast<T&>(c).*fn)();
        } else {
            (static_cast<T&>(c).*fn)(argAs<P...>(v));
        }
    }
    R (T::*fn)(P...);
};

} // namespace detail

/// Collects a class's description; used only inside the class's static describe().
template <class T> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : m_info(info) {}

    /// Inherits the fields, methods and routines of a described base class.
    template <class B> ClassBuilder& base();

    /// An authored or inspectable field, stored in a data member.
    template <class F> ClassBuilder& field(std::string name, F T::*member) {
        auto f = std::make_unique<FieldInfo>();
        f->name = std::move(name);
        f->typeName = FieldTraits<F>::typeName();
        f->read = [member](Component& c, const Json& j, LoadContext& ctx, const std::string& p) {
            FieldTraits<F>::read(j, static_cast<T&>(c).*member, ctx, p);
        };
        f->write = [member](const Component& c) {
            return FieldTraits<F>::write(static_cast<const T&>(c).*member);
        };
        f->copy = [member](const Component& s, Component& d, const Remap& r) {
            FieldTraits<F>::copy(static_cast<const T&>(s).*member, static_cast<T&>(d).*member, r);
        };
        m_info.m_ownFields.push_back(std::move(f));
        return *this;
    }

    /// A read-only property: inspectable by tests and scripts, not read from content.
    template <class G> ClassBuilder& property(std::string name, G (T::*getter)() const) {
        using F = std::remove_cvref_t<G>;
        auto f = std::make_unique<FieldInfo>();
        f->name = std::move(name);
        f->typeName = FieldTraits<F>::typeName();
        f->readOnly = true;
        f->write = [getter](const Component& c) {
            return FieldTraits<F>::write((static_cast<const T&>(c).*getter)());
        };
        m_info.m_ownFields.push_back(std::move(f));
        return *this;
    }

    /// A method reachable by messages by name, with no parameter or one.
    template <class R> ClassBuilder& method(std::string name, R (T::*fn)()) {
        return addMethod(std::move(name), ArgKind::None,
                         std::make_unique<detail::MemberMethod<T, R>>(fn));
    }
    template <class R, class P> ClassBuilder& method(std::string name, R (T::*fn)(P)) {
        return addMethod(std::move(name), detail::argKindOf<P>(),
                         std::make_unique<detail::MemberMethod<T, R, P>>(fn));
    }

    /// A routine startable by name, with no parameter or one.
    ClassBuilder& routine(std::string name, Routine (T::*fn)()) {
        return addRoutine(std::move(name), ArgKind::None,
                          [fn](Component& c, const Value&) { return (static_cast<T&>(c).*fn)(); });
    }
    template <class P> ClassBuilder& routine(std::string name, Routine (T::*fn)(P)) {
        return addRoutine(std::move(name), detail::argKindOf<P>(),
                          [fn](Component& c, const Value& v) {
                              return (static_cast<T&>(c).*fn)(detail::argAs<P>(v));
                          });
    }

private:
    ClassBuilder& addMethod(std::string name, ArgKind kind, std::unique_ptr<MethodInfo> m) {
        m->name = std::move(name);
        m->param = kind;
        m_info.m_ownMethods.push_back(std::move(m));
        return *this;
    }
    ClassBuilder& addRoutine(std::string name, ArgKind kind,
                             std::function<Routine(Component&, const Value&)> fn) {
        auto r = std::make_unique<RoutineInfo>();
        r->name = std::move(name);
        r->param = kind;
        r->make = std::move(fn);
        m_info.m_ownRoutines.push_back(std::move(r));
        return *this;
    }

    ClassInfo& m_info;
};

/// Thrown when a class is registered under a name another class already has.
class DuplicateClassName : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Every described component class, by name and by type. A class is described the
/// first time it is asked for; registering all classes up front (so that content can
/// name them) is done by each layer's registration function.
class ClassRegistry {
public:
    static ClassRegistry& instance();

    /// The description of T, made on first use from T::kClassName and T::describe.
    template <class T> const ClassInfo& get() {
        auto it = m_byType.find(std::type_index(typeid(T)));
        if (it != m_byType.end()) {
            return *it->second;
        }
        return add<T>();
    }
    /// Registers T; throws DuplicateClassName when another class has T's name already.
    template <class T> const ClassInfo& add();

    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    /// Names of every registered class, sorted, for error messages.
    std::vector<std::string> names() const;

    /// The classes registered at one moment, to go back to with `restore`.
    struct Snapshot {
        std::vector<const ClassInfo*> classes;
    };
    Snapshot snapshot() const;
    /// Removes every class registered after the snapshot was taken, so that classes a test
    /// registers for itself do not outlive it. No component of a removed class may still
    /// exist; classes derived from it were registered after it and go with it.
    void restore(const Snapshot& snapshot);

private:
    ClassInfo& insert(std::unique_ptr<ClassInfo> info);
    std::unordered_map<std::string, std::unique_ptr<ClassInfo>, StringHash, std::equal_to<>>
        m_byName;
    std::unordered_map<std::type_index, ClassInfo*> m_byType;
};

template <class T> template <class B> ClassBuilder<T>& ClassBuilder<T>::base() {
    static_assert(std::is_base_of_v<B, T>);
    m_info.m_base = &ClassRegistry::instance().get<B>();
    return *this;
}

template <class T> const ClassInfo& ClassRegistry::add() {
    auto existing = m_byType.find(std::type_index(typeid(T)));
    if (existing != m_byType.end()) {
        return *existing->second;
    }
    auto info =
        std::unique_ptr<ClassInfo>(new ClassInfo(T::kClassName, std::type_index(typeid(T))));
    if constexpr (!std::is_abstract_v<T>) {
        info->m_factory = [] {
            return std::unique_ptr<Component>(new T());
        };
    }
    ClassBuilder<T> builder(*info);
    T::describe(builder);
    info->finish();
    return insert(std::move(info));
}

} // namespace rt
