#pragma once
// JSON the runner writes: dump files and the prefs store as JSON.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/prefs/PrefsStore.h"

namespace qv::app {

using OutJson = nlohmann::ordered_json;

// Text that reads back as the same float, as short as possible ("0.1", "120").
std::string floatText(float value);

// Invalid UTF-8 in stored strings is replaced rather than aborting the dump.
std::string jsonText(const OutJson& json, int indent);

// Writes json and a newline; throws std::runtime_error naming the file on failure.
void writeJsonFile(const std::string& path, const OutJson& json);

// {"key": {"type": "int"|"float"|"string", "value": ...}, ...} in key order.
OutJson prefsToJson(const PrefsStore& store);

}  // namespace qv::app
