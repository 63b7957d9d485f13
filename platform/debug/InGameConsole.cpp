/*
 * Copies log entries into a bounded queue as they arrive and shows them as text lines once per
 * frame. The log sink, Clear and recent share the queue under the mutex, and a dirty flag tells
 * the late frame whether the texts need rewriting. The line objects are made on the first late
 * frame that has an area for them.
 */
#include "platform/debug/InGameConsole.h"

#include <algorithm>

#include "platform/runtime/Scene.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/ui/Utf8.h"

namespace qv {

void InGameConsole::describe(Schema<InGameConsole>& s) {
  s.field("lines", &InGameConsole::lines)
      .field("lineCount", &InGameConsole::lineCount)
      .field("fontSize", &InGameConsole::fontSize)
      .field("maxCharacters", &InGameConsole::maxCharacters)
      .field("infoColor", &InGameConsole::infoColor)
      .field("warningColor", &InGameConsole::warningColor)
      .field("errorColor", &InGameConsole::errorColor);
  s.op("Clear", &InGameConsole::Clear);
}

void InGameConsole::onCreate() {
  sink_ = Log::addSink([this](const LogEntry& e) { add(e); });
}

void InGameConsole::onDestroy() {
  // A negative id means no sink is registered, so a second call does nothing.
  if (sink_ >= 0) Log::removeSink(sink_);
  sink_ = -1;
}

void InGameConsole::add(const LogEntry& entry) {
  std::lock_guard lock(mutex_);
  entries_.push_back(entry);
  while (entries_.size() > size_t(std::clamp(lineCount, 1, 200))) entries_.pop_front();
  dirty_ = true;
}

std::vector<LogEntry> InGameConsole::recent() const {
  std::lock_guard lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

void InGameConsole::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
  dirty_ = true;
}

void InGameConsole::makeLines() {
  if (!lines) return;
  const int n = std::clamp(lineCount, 1, 200);
  Scene& scene = lines->object().scene();
  for (int i = 0; i < n; ++i) {
    SceneObject& line = scene.createObject("Line" + std::to_string(i), &lines->transform());
    line.setLayer(lines->object().layer());
    auto& rect = line.addComponent<UiRect>();
    rect.anchorMin = {0, 1 - float(i + 1) / float(n)};
    rect.anchorMax = {1, 1 - float(i) / float(n)};
    rect.sizeDelta = {0, 0};
    auto& text = line.addComponent<UiText>();
    text.fontSize = fontSize;
    text.alignment = UiAlign::Left;
    texts_.emplace_back(&text);
  }
}

void InGameConsole::onLateFrame() {
  if (texts_.empty()) makeLines();
  std::vector<LogEntry> shown;
  {
    // The lock covers only the copy, so threads that log don't wait while the texts are updated.
    std::lock_guard lock(mutex_);
    if (!dirty_) return;
    dirty_ = false;
    shown.assign(entries_.begin(), entries_.end());
  }
  // Newest at the bottom: the entries fill the last lines.
  const size_t n = texts_.size();
  const size_t first = n > shown.size() ? n - shown.size() : 0;
  for (size_t i = 0; i < n; ++i) {
    UiText* t = texts_[i].get();
    if (!t) continue;
    if (i < first) {
      t->setText("");
      continue;
    }
    // Counted from the newest end, so with more entries than lines the oldest are left out.
    const LogEntry& e = shown[shown.size() - (n - i)];
    std::string line = e.text.substr(0, e.text.find('\n'));
    // The ellipsis counts towards the limit: at 90, a line of 91 characters keeps 89 and gains the
    // ellipsis.
    if (utf8Length(line) > size_t(std::max(1, maxCharacters))) line = std::string(utf8Prefix(line, size_t(std::max(1, maxCharacters)) - 1)) + "…";
    t->setText(line);
    t->color = e.level == LogLevel::Error ? errorColor : e.level == LogLevel::Warning ? warningColor : infoColor;
  }
}

}  // namespace qv
