/*
 * Passes each log entry to stderr and to the registered sinks, from one process-wide state guarded
 * by a mutex. A write copies the sink list and console settings under the lock and calls the sinks
 * after letting go, so a sink added by another sink first hears the next entry. LogCapture is one
 * such sink and guards its own list with a second mutex.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace qv {
namespace {

struct SinkEntry {
  int handle;
  Log::Sink sink;
};

struct LogState {
  std::mutex mutex;
  std::vector<SinkEntry> sinks;
  int nextHandle = 1;
  bool console = true;
  LogLevel consoleMinimum = LogLevel::Info;
};

LogState& state() {
  // Built on first use, so logging from another file's static initializer finds it ready.
  static LogState s;
  return s;
}

}  // namespace

std::string_view logLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  // Reached only by a value outside the enum, such as a cast integer.
  return "info";
}

void Log::write(LogLevel level, std::string_view text) {
  LogEntry entry{level, std::string(text)};
  std::vector<Sink> sinks;
  bool console;
  LogLevel minimum;
  {
    std::lock_guard lock(state().mutex);
    for (auto& s : state().sinks) sinks.push_back(s.sink);
    console = state().console;
    minimum = state().consoleMinimum;
  }
  // Sinks run outside the lock so a sink may itself log or add sinks.
  if (console && level >= minimum) {
    // A string view promises no terminating zero, so the name's length is passed as the precision.
    std::fprintf(stderr, "[%.*s] %s\n", int(logLevelName(level).size()), logLevelName(level).data(),
                 entry.text.c_str());
  }
  for (auto& sink : sinks) sink(entry);
}

int Log::addSink(Sink sink) {
  std::lock_guard lock(state().mutex);
  // Taken under the lock, so two threads adding at once get different handles.
  int handle = state().nextHandle++;
  state().sinks.push_back({handle, std::move(sink)});
  return handle;
}

void Log::removeSink(int handle) {
  std::lock_guard lock(state().mutex);
  auto& sinks = state().sinks;
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [&](auto& s) { return s.handle == handle; }),
              sinks.end());
}

void Log::setConsole(bool on) {
  std::lock_guard lock(state().mutex);
  state().console = on;
}

// Filters the console alone; added sinks still receive every level.
void Log::setConsoleMinimum(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().consoleMinimum = level;
}

LogCapture::LogCapture() {
  // The sink keeps this object's address, which is why a capture cannot be copied.
  handle_ = Log::addSink([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

LogCapture::~LogCapture() { Log::removeSink(handle_); }

// Returns a copy, since a reference would be read outside the lock.
std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

int LogCapture::count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  return int(std::count_if(entries_.begin(), entries_.end(),
                           [&](const LogEntry& e) { return e.level == level && e.text == text; }));
}

int LogCapture::count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return int(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace qv
