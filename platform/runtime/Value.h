#pragma once
// The argument of an operation called by name (timed calls, event-hook
// listeners, buttons): nothing, or one plain value.
#include <cstdint>
#include <string>
#include <variant>

namespace qv {

class SceneObject;

using Arg = std::variant<std::monostate, bool, int32_t, float, std::string, SceneObject*>;

enum class ArgKind { None, Bool, Int, Float, String, Object };

std::string_view argKindName(ArgKind kind);

}  // namespace qv
