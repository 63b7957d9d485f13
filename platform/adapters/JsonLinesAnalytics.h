#pragma once
// The headless analytics service: every design and progression event, and
// every remote value looked up, becomes one JSON line in the sink (the
// runner's --analytics file), in the order they happen. Remote values come
// from a RemoteConfigSource; the service is ready when its source is.
//
//   {"event":"design","id":"level_001:level_time","value":12.5}
//   {"event":"progression","status":"start","id":"level_001"}
//   {"event":"remote","key":"game_version","value":"1.2.0"}   (value null when missing)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/adapters/RemoteConfigSource.h"
#include "platform/adapters/ServiceAdapters.h"

namespace qv {

class JsonLinesAnalytics final : public AnalyticsService {
 public:
  using Sink = std::function<void(const std::string& line)>;
  // `keepLines` keeps every line in memory as well (lines(), for tests); a long run without it
  // holds nothing.
  JsonLinesAnalytics(std::shared_ptr<RemoteConfigSource> remote, Sink sink = {}, bool keepLines = true);
  // Appends to `path`; throws std::runtime_error when it cannot be opened.
  static Sink fileSink(const std::string& path);

  void initialize() override;
  void designEvent(const std::string& eventId) override;
  void designEvent(const std::string& eventId, float value) override;
  void progressionEvent(ProgressionStatus status, const std::string& id1, const std::string& id2) override;
  std::optional<std::string> remoteValue(const std::string& key) override;
  bool remoteReady() const override;

  bool initialized() const { return initialized_; }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  void write(const std::string& line);
  std::shared_ptr<RemoteConfigSource> remote_;
  Sink sink_;
  std::vector<std::string> lines_;
  bool initialized_ = false;
  bool keepLines_ = true;
};

}  // namespace qv
