#pragma once
// Engine log: three levels, a console sink and any number of extra sinks
// (the runner's JSON-lines file, the test capture).
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LogLevel { Info, Warning, Error };

std::string_view logLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;

  static void info(std::string_view text) { write(LogLevel::Info, text); }
  static void warning(std::string_view text) { write(LogLevel::Warning, text); }
  static void error(std::string_view text) { write(LogLevel::Error, text); }
  static void write(LogLevel level, std::string_view text);

  // Returns a handle for removeSink.
  static int addSink(Sink sink);
  static void removeSink(int handle);
  // The console sink writes to stderr; tests and quiet runs turn it off.
  static void setConsole(bool on);
  static void setConsoleMinimum(LogLevel level);
};

// Records every entry written while it lives; tests assert on it.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> entries() const;
  int count(LogLevel level, std::string_view text) const;
  int count(LogLevel level) const;
  bool contains(LogLevel level, std::string_view text) const { return count(level, text) > 0; }
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int handle_;
};

}  // namespace qv
