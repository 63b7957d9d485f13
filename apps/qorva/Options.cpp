/*
 * Turns the command line into a checked CommandLine, or throws UsageError with a message for the
 * user. parseCommandLine picks the command, whose parser builds a table of options; split sorts
 * the words against that table, and applyOptions runs the setters, which write straight into the
 * options struct. Rules that span several options are checked after that, once all values are in.
 * The PlayOptions methods at the end answer the questions a run asks: how many frames, and which
 * of them to save as a picture.
 */
#include "apps/qorva/Options.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "apps/qorva/OptionValues.h"

namespace qv::app {
namespace {

// The error text of --seconds spells this limit out, so change both together.
constexpr double kMaxSeconds = 1e7;

// Splits the words after the command into options (with their values) and
// positional words. "--name value" and "--name=value" both work; "--" ends
// the options, so a positional word may start with "-".
struct Words {
  struct Option {
    std::string name;
    std::optional<std::string> value;
  };
  std::vector<Option> options;
  std::vector<std::string> positional;
};

using Setter = std::function<void(const std::string&)>;

// takesValue decides whether split reads a value for the option; a setter without one receives an
// empty string and ignores it.
struct OptionSpec {
  bool takesValue;
  Setter set;
};

// Starts at index from, which skips the command and, for prefs, its action. It only sorts and
// checks words; no setter runs until the whole line has passed.
Words split(const std::vector<std::string>& args, size_t from, const std::map<std::string, OptionSpec>& specs) {
  Words words;
  std::set<std::string> seen;
  bool optionsEnded = false;
  for (size_t i = from; i < args.size(); ++i) {
    const std::string& word = args[i];
    // A single dash does not make an option: "-x" is a positional word.
    if (optionsEnded || !word.starts_with("--")) {
      words.positional.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    size_t eq = word.find('=');
    // For "--seed=5" the name is "--seed" and the value "5". Without "=", find returns npos and
    // substr takes the whole word.
    std::string name = word.substr(0, eq);
    auto known = specs.find(name);
    if (known == specs.end()) throw UsageError("unknown option " + name);
    if (!seen.insert(name).second) throw UsageError(name + " is given twice");
    Words::Option option{name, std::nullopt};
    if (eq != std::string::npos) option.value = word.substr(eq + 1);
    else if (known->second.takesValue) {
      if (i + 1 >= args.size()) throw UsageError(name + " needs a value");
      // The next word is taken whatever it looks like, so "--utc-offset -05:00" works; advancing i
      // keeps it from being read again as a word of its own.
      option.value = args[++i];
    }
    // Refuses "--prefs=" with nothing after it. The value is present here whenever one is
    // required, because the branches above either set it or threw.
    if (known->second.takesValue && option.value->empty()) throw UsageError(name + " needs a value");
    if (!known->second.takesValue && option.value) throw UsageError(name + " takes no value");
    words.options.push_back(std::move(option));
  }
  return words;
}

// Runs setters in the order given on the command line. The lookup cannot fail with the table split
// used, since unknown names were refused there.
void applyOptions(const Words& words, const std::map<std::string, OptionSpec>& specs) {
  for (const auto& option : words.options) specs.at(option.name).set(option.value.value_or(""));
}

// The setter keeps a reference, so the target must outlive the table that holds it.
Setter text(std::optional<std::string>& target) {
  return [&target](const std::string& v) { target = v; };
}

template <class T>
T need(std::optional<T> value, const std::string& option, const std::string& what, const std::string& given) {
  if (!value) throw UsageError(option + " needs " + what + ", not \"" + given + "\"");
  return *value;
}

// "120" or "60,300,600": frames in any order, each once.
std::vector<uint64_t> readFrameList(const std::string& v) {
  std::vector<uint64_t> frames;
  size_t start = 0;
  // The "<=" lets a trailing comma produce one last empty word, so "60," passes "60" and then ""
  // to readUnsigned instead of quietly dropping the end.
  while (start <= v.size()) {
    size_t comma = v.find(',', start);
    std::string word = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    frames.push_back(need(readUnsigned(word), "--at-frame", "whole numbers of frames separated by commas", v));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (frames.size() > 1000) throw UsageError("--at-frame takes at most 1000 frames");
  // Sorting puts equal frames side by side for the check below, and screenshotAt relies on the
  // order for its binary search.
  std::sort(frames.begin(), frames.end());
  if (std::adjacent_find(frames.begin(), frames.end()) != frames.end()) throw UsageError("--at-frame names a frame twice");
  return frames;
}

// Builds the option table for play. The setters write into o by reference, so o must stay in place
// while they are used. Each setter checks only its own value; combinations are left to parsePlay.
std::map<std::string, OptionSpec> playSpecs(PlayOptions& o) {
  return {
      {"--headless", {false, [&o](const std::string&) { o.headless = true; }}},
      {"--scene", {true, text(o.scene)}},
      {"--frames", {true, [&o](const std::string& v) { o.frames = need(readUnsigned(v), "--frames", "a whole number of frames", v); }}},
      {"--seconds", {true, [&o](const std::string& v) {
         double s = need(readFinite(v), "--seconds", "a number of seconds", v);
         if (s <= 0 || s > kMaxSeconds) throw UsageError("--seconds needs a number of seconds above 0 and at most 10000000");
         o.seconds = s;
       }}},
      {"--frame-dt", {true, [&o](const std::string& v) {
         double dt = need(readFinite(v), "--frame-dt", "a frame time in seconds", v);
         if (dt <= 0 || dt > 1) throw UsageError("--frame-dt needs a frame time above 0 and at most 1 second");
         o.frameDt = dt;
       }}},
      {"--seed", {true, [&o](const std::string& v) { o.seed = need(readUnsigned(v), "--seed", "a whole number", v); }}},
      {"--input", {true, text(o.input)}},
      {"--prefs", {true, text(o.prefs)}},
      {"--log", {true, text(o.log)}},
      {"--dump-prefs", {true, text(o.dumpPrefs)}},
      {"--dump-scene", {true, text(o.dumpScene)}},
      {"--data", {true, text(o.data)}},
      {"--record-fingers", {true, text(o.recordFingers)}},
      {"--replay-fingers", {true, text(o.replayFingers)}},
      {"--screenshot", {true, text(o.screenshot)}},
      {"--at-frame", {true, [&o](const std::string& v) { o.atFrames = readFrameList(v); }}},
      {"--clock", {true, [&o](const std::string& v) {
         o.clock = need(DateTime::parseIso8601(v), "--clock", "an ISO 8601 time such as 2026-03-14T15:00:00Z", v);
       }}},
      {"--analytics", {true, text(o.analytics)}},
      {"--remote-config", {true, text(o.remoteConfig)}},
      {"--ads", {true, [&o](const std::string& v) {
         if (v != "earn" && v != "fail" && v != "none") throw UsageError("--ads needs earn, fail or none, not \"" + v + "\"");
         o.ads = v;
       }}},
      {"--network", {true, [&o](const std::string& v) {
         if (v != "on" && v != "off" && v != "offline") throw UsageError("--network needs on or off, not \"" + v + "\"");
         // "offline" is stored as "off", so later code meets only two spellings.
         o.network = v == "offline" ? "off" : v;
       }}},
      {"--utc-offset", {true, [&o](const std::string& v) {
         o.utcOffsetMinutes = need(readUtcOffset(v), "--utc-offset", "an offset from -14:00 to +14:00 such as +02:00", v);
       }}},
  };
}

// Without a positional word the project is the current folder.
std::string onlyProject(const std::vector<std::string>& positional, const std::string& command) {
  if (positional.size() > 1) throw UsageError(command + " takes one project folder, not \"" + positional[1] + "\" too");
  return positional.empty() ? "." : positional[0];
}

PlayOptions parsePlay(const std::vector<std::string>& args) {
  PlayOptions o;
  auto specs = playSpecs(o);
  Words words = split(args, 1, specs);
  applyOptions(words, specs);
  o.project = onlyProject(words.positional, "play");
  // frameCount would let frames win without a word, so giving both is refused here.
  if (o.frames && o.seconds) throw UsageError("give either --frames or --seconds, not both");
  if (!o.atFrames.empty() && !o.screenshot) throw UsageError("--at-frame needs --screenshot FILE");
  // Without the placeholder each picture would overwrite the one before. Reading screenshot is
  // valid because the check above has refused frames without a file.
  if (o.atFrames.size() > 1 && o.screenshot->find("{frame}") == std::string::npos)
    throw UsageError("several --at-frame frames need {frame} in the --screenshot file name");
  return o;
}

ValidateOptions parseValidate(const std::vector<std::string>& args) {
  // The empty table means that every word starting with "--", other than "--" itself, is refused
  // as unknown.
  Words words = split(args, 1, {});
  return {onlyProject(words.positional, "validate")};
}

PrefsValueType readType(const std::string& word) {
  if (word == "int") return PrefsValueType::Int;
  if (word == "float") return PrefsValueType::Float;
  if (word == "string") return PrefsValueType::String;
  throw UsageError("the type of a prefs value is int, float or string, not \"" + word + "\"");
}

// The value stays text; this only checks that it can be read as its type. Strings pass unchecked.
void checkValue(const PrefsOptions& o) {
  if (o.type == PrefsValueType::Int && !readInt32(o.value))
    throw UsageError("an int prefs value is a whole number from -2147483648 to 2147483647, not \"" + o.value + "\"");
  if (o.type == PrefsValueType::Float && !readFloat(o.value))
    throw UsageError("a float prefs value is a finite number, not \"" + o.value + "\"");
}

PrefsOptions parsePrefs(const std::vector<std::string>& args) {
  static const std::map<std::string, PrefsAction> actions{
      {"dump", PrefsAction::Dump}, {"get", PrefsAction::Get}, {"set", PrefsAction::Set}, {"delete", PrefsAction::Delete}};
  if (args.size() < 2 || !actions.contains(args[1])) throw UsageError("prefs needs one of dump, get, set or delete");
  PrefsOptions o;
  o.action = actions.at(args[1]);
  std::map<std::string, OptionSpec> specs{{"--prefs", {true, text(o.prefs)}}};
  Words words = split(args, 2, specs);
  applyOptions(words, specs);
  // Counts the words the action needs before the optional project folder: KEY TYPE VALUE for set,
  // none for dump, KEY for get and delete.
  const size_t operands = o.action == PrefsAction::Set ? 3 : o.action == PrefsAction::Dump ? 0 : 1;
  auto& p = words.positional;
  if (p.size() < operands)
    throw UsageError(o.action == PrefsAction::Set ? "prefs set needs KEY TYPE VALUE" : "prefs " + args[1] + " needs a KEY");
  // One word beyond the operands is the project folder, so the first surplus word sits at operands
  // + 1: in "get k dir more" that is index 2, "more".
  if (p.size() > operands + 1) throw UsageError("prefs " + args[1] + " got an extra word \"" + p[operands + 1] + "\"");
  if (operands > 0) o.key = p[0];
  if (operands > 0 && o.key.empty()) throw UsageError("a prefs key cannot be empty");
  if (o.action == PrefsAction::Set) {
    o.type = readType(p[1]);
    o.value = p[2];
    checkValue(o);
  }
  if (p.size() == operands + 1) o.project = p[operands];
  return o;
}

}  // namespace

std::optional<std::string> PlayOptions::screenshotAt(uint64_t frame, std::optional<uint64_t> lastFrame) const {
  if (!screenshot) return std::nullopt;
  // Without listed frames only the last one is saved, and none if the last frame is not known.
  bool wanted = atFrames.empty() ? lastFrame && frame == *lastFrame
                                 : std::binary_search(atFrames.begin(), atFrames.end(), frame);
  if (!wanted) return std::nullopt;
  std::string file = *screenshot;
  // Replaces the first placeholder only; 7 is the length of "{frame}". "shot-{frame}.png" at frame
  // 60 becomes "shot-60.png".
  if (size_t at = file.find("{frame}"); at != std::string::npos) file.replace(at, 7, std::to_string(frame));
  return file;
}

// Gives no value when neither limit is set. Seconds are rounded up to whole frames: 0.5 s at 0.2 s
// a frame is 2.5, so 3 frames.
std::optional<uint64_t> PlayOptions::frameCount() const {
  if (frames) return frames;
  // A tiny slack keeps 10 s at 1/60 from becoming 601 frames through rounding.
  if (seconds) return uint64_t(std::ceil(*seconds / frameDt - 1e-9));
  return std::nullopt;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine line;
  if (args.empty()) throw UsageError("a command is needed: play, validate or prefs");
  const std::string& command = args[0];
  if (command == "help" || command == "--help" || command == "-h") return line;
  // Looks for --help before anything is parsed, so it wins over mistakes elsewhere on the line.
  // After "--" it is an ordinary word. The line is returned with its default kind.
  for (const auto& word : args) {
    if (word == "--") break;
    if (word == "--help") return line;
  }
  if (command == "play") line.kind = CommandKind::Play, line.play = parsePlay(args);
  else if (command == "validate") line.kind = CommandKind::Validate, line.validate = parseValidate(args);
  else if (command == "prefs") line.kind = CommandKind::Prefs, line.prefs = parsePrefs(args);
  else throw UsageError("unknown command \"" + command + "\"; the commands are play, validate and prefs");
  return line;
}

}  // namespace qv::app
