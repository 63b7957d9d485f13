#pragma once
// The --log file: every log entry as one JSON line with the frame (counted
// from 0) and game time it was written in. Each line is flushed, so a run that dies keeps its log.
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace qv::app {

class JsonLogFile {
 public:
  // Throws std::runtime_error when the file cannot be created.
  explicit JsonLogFile(const std::string& path);
  ~JsonLogFile();
  JsonLogFile(const JsonLogFile&) = delete;
  JsonLogFile& operator=(const JsonLogFile&) = delete;

 private:
  std::mutex mutex_;
  std::ofstream out_;
  std::thread::id mainThread_;
  int sink_ = 0;
};

}  // namespace qv::app
