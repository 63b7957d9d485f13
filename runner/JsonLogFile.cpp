#include "runner/JsonLogFile.h"

#include <stdexcept>

#include "runner/JsonOutput.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"

namespace qv::app {

JsonLogFile::JsonLogFile(const std::string& path) : out_(path, std::ios::binary | std::ios::trunc) {
  if (!out_) throw std::runtime_error("cannot write the log file " + path);
  mainThread_ = std::this_thread::get_id();
  sink_ = Log::addSink([this](const LogEntry& entry) {
    OutJson line;
    // The frame and time belong to the main thread; a worker's entry has none.
    // Frames count from 0, as in input scripts; loading before the first frame
    // and teardown after the last are in no frame.
    Runtime* rt = std::this_thread::get_id() == mainThread_ ? Runtime::current() : nullptr;
    bool inFrame = rt && rt->inFrame() && rt->time().frameCount > 0;
    line["frame"] = inFrame ? OutJson(rt->time().frameCount - 1) : OutJson();
    line["time"] = rt ? OutJson(rt->time().time) : OutJson();
    line["level"] = std::string(logLevelName(entry.level));
    line["text"] = entry.text;
    std::lock_guard lock(mutex_);
    out_ << jsonText(line, -1) << '\n';
    out_.flush();
  });
}

JsonLogFile::~JsonLogFile() { Log::removeSink(sink_); }

}  // namespace qv::app
