#pragma once
// The command line of qorva, parsed strictly: an unknown option, a missing or
// malformed value or an option given twice is a UsageError naming it. Help and the version
// are texts to print.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/DateTime.h"

namespace qv::app {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PlayOptions {
  std::string project = ".";
  bool headless = false;
  std::optional<std::string> scene;  // default: build index 0
  std::optional<uint64_t> frames;
  std::optional<double> seconds;
  double frameDt = 1.0 / 60.0;
  std::optional<uint64_t> seed;
  std::optional<std::string> input, prefs, log, dumpPrefs, dumpScene;
  std::optional<std::string> screenshot;  // PNGs of frames, rendered offscreen when headless
  std::vector<uint64_t> atFrames;         // the frames of --screenshot (from 0); empty: the last

  // The file of the screenshot of `frame`, or nullopt when none is asked for then.
  std::optional<std::string> screenshotAt(uint64_t frame, std::optional<uint64_t> lastFrame) const;
  std::optional<DateTime> clock;          // Unspecified: local time at the offset
  std::optional<int> utcOffsetMinutes;
  // The service adapters; each overrides project.json's "services.*" setting.
  std::optional<std::string> analytics;     // JSON-lines file of analytics events
  std::optional<std::string> remoteConfig;  // a JSON file or an https address
  std::optional<std::string> ads;           // earn, fail or none
  std::optional<std::string> network;       // on or off
  // The game's data folder (default: the prefs store's folder) and the touch input recorded to
  // or replayed from a finger record file.
  std::optional<std::string> data, recordFingers, replayFingers;

  // The number of frames to run; nullopt when neither --frames nor --seconds was given.
  std::optional<uint64_t> frameCount() const;
};

enum class PrefsAction { Dump, Get, Set, Delete };
enum class PrefsValueType { Int, Float, String };

struct PrefsOptions {
  PrefsAction action = PrefsAction::Dump;
  std::string key;
  PrefsValueType type = PrefsValueType::String;
  std::string value;  // checked against the type while parsing
  std::optional<std::string> prefs;
  std::string project = ".";
};

struct ValidateOptions {
  std::string project = ".";
};

enum class CommandKind { Help, Version, Play, Validate, Prefs };

struct CommandLine {
  CommandKind kind = CommandKind::Help;
  PlayOptions play;
  PrefsOptions prefs;
  ValidateOptions validate;
  std::string text;  // Help and Version: what to print
};

// `args` excludes the program name.
CommandLine parseCommandLine(const std::vector<std::string>& args);

}  // namespace qv::app
