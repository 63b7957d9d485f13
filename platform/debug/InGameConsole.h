#pragma once
// An on-screen console: the most recent log entries, newest at the bottom, one text line each,
// coloured by level. It listens to the log from its creation, so a console switched on later
// still shows what came before; entries from other threads are taken under a lock and drawn on
// the main thread.
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/log/Log.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiRect;
class UiText;

class InGameConsole final : public Component {
 public:
  Ref<UiRect> lines;  // the area the lines fill, top to bottom
  int32_t lineCount = 12;
  float fontSize = 26;
  int32_t maxCharacters = 90;  // longer entries are cut, so a line never runs off the panel
  Color infoColor{0.85f, 0.88f, 0.92f, 1};
  Color warningColor{1.0f, 0.82f, 0.25f, 1};
  Color errorColor{1.0f, 0.38f, 0.33f, 1};

  static void describe(Schema<InGameConsole>& s);
  void onCreate() override;
  void onDestroy() override;
  void onLateFrame() override;

  // The entries kept (at most lineCount), oldest first.
  std::vector<LogEntry> recent() const;
  void Clear();

 private:
  void makeLines();
  void add(const LogEntry& entry);

  mutable std::mutex mutex_;
  std::deque<LogEntry> entries_;
  bool dirty_ = true;
  int sink_ = -1;
  std::vector<Ref<UiText>> texts_;
};

}  // namespace qv
