#pragma once
/// The argument of a message by name, of an interface event and of a routine
/// started by name: nothing, a bool, an int, a float, a string or a scene object.

#include <string>
#include <string_view>
#include <variant>

namespace rt {

class SceneObject;

enum class ArgKind { None, Bool, Int, Float, String, Object };

std::string_view argKindName(ArgKind kind);

class Value {
public:
    Value() = default;
    Value(bool b) : m_v(b) {}
    Value(int i) : m_v(i) {}
    Value(float f) : m_v(f) {}
    Value(double d) : m_v(static_cast<float>(d)) {}
    Value(const char* s) : m_v(std::string(s)) {}
    Value(std::string s) : m_v(std::move(s)) {}
    Value(std::string_view s) : m_v(std::string(s)) {}
    Value(SceneObject* o) : m_v(o) {}

    ArgKind kind() const { return static_cast<ArgKind>(m_v.index()); }
    bool isNone() const { return m_v.index() == 0; }
    bool asBool() const { return std::get<bool>(m_v); }
    int asInt() const { return std::get<int>(m_v); }
    float asFloat() const { return std::get<float>(m_v); }
    const std::string& asString() const { return std::get<std::string>(m_v); }
    SceneObject* asObject() const { return std::get<SceneObject*>(m_v); }

    /// Converts to the kind a parameter wants, where that is lossless enough for an
    /// authored argument (int to float); false when it cannot.
    bool convertTo(ArgKind wanted, Value& out) const;

    /// A short description for log lines.
    std::string describe() const;

private:
    std::variant<std::monostate, bool, int, float, std::string, SceneObject*> m_v;
};

} // namespace rt
