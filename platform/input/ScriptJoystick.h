#pragma once
// A script's "joystick" and "joystick_release" events: the on-screen joystick
// of the object at a path held at a deflection, as a finger would hold it.
#include <optional>
#include <string>

#include "platform/input/InputScript.h"
#include "platform/runtime/Runtime.h"

namespace qv {

// Returns what went wrong, or nullopt when the joystick moved.
std::optional<std::string> moveScriptJoystick(Runtime& runtime, const ScriptEvent& event);

}  // namespace qv
