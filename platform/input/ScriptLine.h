#pragma once
// One line of an input script: its JSON object turned into a ScriptEvent, or an
// InputScriptError saying what was expected.
#include <string>
#include <string_view>

#include "platform/input/InputScript.h"

namespace qv {

ScriptEvent parseScriptLine(std::string_view line, int lineNumber);

// Shortest text that reads back as the same double ("1.5", "30").
std::string formatNumber(double value);

}  // namespace qv
