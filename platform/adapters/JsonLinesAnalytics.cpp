/*
 * Writes analytics calls as one-line JSON objects. Each event method builds an object, lineOf
 * turns it into text, and write keeps it in memory, passes it to the sink, or both. Remote lookups
 * go through to the configuration source and leave a line of their own. Events are written whether
 * or not initialize has run.
 */
#include "platform/adapters/JsonLinesAnalytics.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/log/Log.h"

namespace qv {

namespace {
// Event ids come from scene files and players' data: text that is not UTF-8
// is written with replacement characters rather than throwing.
std::string lineOf(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::shared_ptr<RemoteConfigSource> remote, Sink sink, bool keepLines)
    : remote_(std::move(remote)), sink_(std::move(sink)), keepLines_(keepLines) {}

JsonLinesAnalytics::Sink JsonLinesAnalytics::fileSink(const std::string& path) {
  // Truncation empties a file left by an earlier run. The stream is shared because std::function
  // needs a copyable target, and copies of the sink must go on writing to the same open file.
  auto out = std::make_shared<std::ofstream>(path, std::ios::out | std::ios::trunc);
  if (!*out) throw std::runtime_error("cannot write the analytics file " + path);
  return [out](const std::string& line) {
    *out << line << '\n';
    out->flush();  // a run that ends abruptly keeps every event so far
  };
}

void JsonLinesAnalytics::write(const std::string& line) {
  if (keepLines_) lines_.push_back(line);
  if (sink_) sink_(line);
}

void JsonLinesAnalytics::initialize() {
  initialized_ = true;
  Log::info("Analytics: initialised (JSON lines).");
}

void JsonLinesAnalytics::designEvent(const std::string& eventId) {
  write(lineOf(nlohmann::json{{"event", "design"}, {"id", eventId}}));
}

void JsonLinesAnalytics::designEvent(const std::string& eventId, float value) {
  nlohmann::json line{{"event", "design"}, {"id", eventId}};
  // JSON has no NaN or infinity, so these become null and the key stays present. A finite float is
  // widened to double, so 0.1f is written as 0.10000000149011612.
  if (std::isfinite(value)) line["value"] = value;
  else line["value"] = nullptr;
  write(lineOf(line));
}

void JsonLinesAnalytics::progressionEvent(ProgressionStatus status, const std::string& id1, const std::string& id2) {
  nlohmann::json line{{"event", "progression"}, {"status", progressionStatusName(status)}, {"id", id1}};
  // The key is left out for a one-part progression, not written as an empty text.
  if (!id2.empty()) line["id2"] = id2;
  write(lineOf(line));
}

std::optional<std::string> JsonLinesAnalytics::remoteValue(const std::string& key) {
  // No source, a source that is not ready and an unknown key all give nullopt, and each is logged
  // with a null value.
  std::optional<std::string> value = remote_ ? remote_->value(key) : std::nullopt;
  nlohmann::json line{{"event", "remote"}, {"key", key}};
  if (value) line["value"] = *value;
  else line["value"] = nullptr;
  write(lineOf(line));
  return value;
}

bool JsonLinesAnalytics::remoteReady() const { return remote_ && remote_->ready(); }

}  // namespace qv
