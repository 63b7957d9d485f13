#pragma once
// A script's "call" event: an operation called by name on a component of the
// object at a path, the way an event hook or a button calls it.
#include <optional>
#include <string>

#include "platform/input/InputScript.h"
#include "platform/runtime/Runtime.h"

namespace qv {

// Returns what went wrong, or nullopt when the operation ran.
std::optional<std::string> callScriptOperation(Runtime& runtime, const ScriptEvent& event);

}  // namespace qv
