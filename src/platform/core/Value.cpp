/*
 * Names, converts and prints the kinds of a Value. kind() casts the variant's index to ArgKind, so
 * the enum and the variant's alternatives must keep the same order, or these switches would read
 * the wrong member.
 */
#include "platform/core/Value.h"

#include "platform/core/SceneObject.h"

#include <sstream>

namespace rt {

std::string_view argKindName(ArgKind kind) {
    switch (kind) {
    case ArgKind::None:
        return "none";
    case ArgKind::Bool:
        return "bool";
    case ArgKind::Int:
        return "int";
    case ArgKind::Float:
        return "float";
    case ArgKind::String:
        return "string";
    case ArgKind::Object:
        return "object";
    }
    return "none";
}

bool Value::convertTo(ArgKind wanted, Value& out) const {
    if (kind() == wanted) {
        out = *this;
        return true;
    }
    // The only conversion between kinds: Int 3 becomes Float 3. Float to Int fails and leaves
    // `out` untouched.
    if (wanted == ArgKind::Float && kind() == ArgKind::Int) {
        out = Value(static_cast<float>(asInt()));
        return true;
    }
    return false;
}

std::string Value::describe() const {
    switch (kind()) {
    case ArgKind::None:
        return "none";
    case ArgKind::Bool:
        return asBool() ? "true" : "false";
    case ArgKind::Int:
        return std::to_string(asInt());
    case ArgKind::Float: {
        // The stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
        std::ostringstream s;
        s << asFloat();
        return s.str();
    }
    case ArgKind::String:
        return '"' + asString() + '"';
    case ArgKind::Object:
        return asObject() ? "object '" + asObject()->name() + "'" : "no object";
    }
    return "none";
}

} // namespace rt
