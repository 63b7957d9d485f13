/*
 * Turns values, prefs and whole documents into JSON text for the runner's output. prefsToJson
 * builds a document from the store, and jsonText is the one place that serializes, so
 * writeJsonFile treats invalid UTF-8 the same way as its other callers.
 */
#include "runner/JsonOutput.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace qv::app {

std::string floatText(float value) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // std::to_chars writes no terminating zero, so the end pointer sets the length.
  return std::string(buffer, result.ptr);
}

std::string jsonText(const OutJson& json, int indent) {
  // An indent of -1 puts the whole document on one line, which the log file relies on for one
  // entry per line.
  return json.dump(indent, ' ', false, OutJson::error_handler_t::replace);
}

void writeJsonFile(const std::string& path, const OutJson& json) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out << jsonText(json, 2) << '\n';
  // Closing before the test flushes the buffer, so a full disk is caught here as well as a file
  // that could not be opened.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

OutJson prefsToJson(const PrefsStore& store) {
  OutJson all = OutJson::object();
  for (const PrefsEntry& e : store.entries()) {
    OutJson entry;
    switch (e.type) {
      case PrefsType::Int: entry = {{"type", "int"}, {"value", e.i}}; break;
      // Through the shortest text, so 0.1f is written 0.1 and not 0.10000000149011612.
      case PrefsType::Float: entry = {{"type", "float"}, {"value", std::stod(floatText(e.f))}}; break;
      case PrefsType::String: entry = {{"type", "string"}, {"value", e.s}}; break;
    }
    all[e.key] = std::move(entry);
  }
  return all;
}

}  // namespace qv::app
