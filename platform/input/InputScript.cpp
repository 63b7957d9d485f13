/*
 * Reads a script of timed input events into a list, or throws on the first line it cannot accept.
 * Loading only fetches the bytes and hands them to the parser, which cuts the text into lines,
 * skips blank ones and // comments, has each remaining line parsed on its own and checks it
 * against the order so far. Events are returned only once the whole text has passed.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/input/ScriptLine.h"

namespace qv {
namespace {

// Dropping a trailing \r lets files with Windows line ends parse the same.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Frame lines and time lines each keep their own order, so the player can walk
// both with a cursor and a misplaced line is caught here rather than fired late.
struct OrderCheck {
  std::optional<uint64_t> frame;
  std::optional<double> time;
  int frameLine = 0, timeLine = 0;

  // Equal values pass, so several events can share a frame. After frame 10, frame 9 is refused,
  // but a time line is compared only with earlier time lines.
  void check(const ScriptEvent& e) const {
    if (e.frame && frame && *e.frame < *frame)
      throw InputScriptError(e.line, "frame " + std::to_string(*e.frame) + " comes after frame " +
                                         std::to_string(*frame) + " on line " + std::to_string(frameLine) +
                                         "; list events in order");
    if (e.time && time && *e.time < *time)
      throw InputScriptError(e.line, "time " + formatNumber(*e.time) + " comes after time " + formatNumber(*time) +
                                         " on line " + std::to_string(timeLine) + "; list events in order");
  }
  void remember(const ScriptEvent& e) {
    if (e.frame) frame = e.frame, frameLine = e.line;
    if (e.time) time = e.time, timeLine = e.line;
  }
};

}  // namespace

InputScriptError::InputScriptError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message), line_(line) {}

InputScript InputScript::parse(std::string_view text, const InputScriptLimits& limits) {
  if (text.size() > limits.maxFileBytes)
    throw InputScriptError(0, "the file is larger than " + std::to_string(limits.maxFileBytes) + " bytes");
  InputScript script;
  OrderCheck order;
  int lineNumber = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    ++lineNumber;
    // Without a final newline, find gives npos and min turns that into the end of the text.
    size_t end = std::min(text.find('\n', pos), text.size());
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    // Measured before trimming, so padding and comments count towards the limit too.
    if (raw.size() > limits.maxLineBytes)
      throw InputScriptError(lineNumber, "the line is longer than " + std::to_string(limits.maxLineBytes) + " bytes");
    std::string_view line = trimmed(raw);
    if (line.empty() || line.starts_with("//")) continue;
    ScriptEvent event = parseScriptLine(line, lineNumber);
    // Check before remembering, or the event would be compared with itself and pass.
    order.check(event);
    order.remember(event);
    script.events_.push_back(std::move(event));
  }
  return script;
}

InputScript InputScript::load(const std::string& path, const InputScriptLimits& limits) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) throw InputScriptError(0, "no such file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputScriptError(0, "the file cannot be read");
  // Read one byte past the cap so a file that grew after the check is still refused.
  std::string text(limits.maxFileBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  text.resize(size_t(in.gcount()));
  // A file shorter than the buffer ends the read with eof and fail set, which is the normal case;
  // only bad means a real read error.
  if (in.bad()) throw InputScriptError(0, "the file cannot be read");
  return parse(text, limits);
}

}  // namespace qv
