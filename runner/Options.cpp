/*
 * Turns the runner's argument words into one CommandLine, or throws UsageError. Parser declares
 * the subcommands on CLI11 and lets it sort the words; a Command then refuses extra, repeated and
 * empty options before its setters convert the texts and write them into the parser's own
 * CommandLine. Checks that span several options run after the setters. Setters and CLI11 options
 * hold references into the Parser, so the result is handed out as a copy. The PlayOptions methods
 * at the end derive the frame count and a frame's screenshot file from the parsed values.
 */
#include "runner/Options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "runner/OptionValues.h"

#ifndef QORVA_VERSION
// The build may define this; without it --version prints "qorva unknown".
#define QORVA_VERSION "unknown"
#endif

namespace qv::app {
namespace {

// The error text of --seconds spells this limit out as 10000000, so the two must change together.
constexpr double kMaxSeconds = 1e7;

using Setter = std::function<void(const std::string&)>;

// One option of a command: CLI11 reads the words and writes the help; what the value means, and
// the texts of its errors, stay ours. Every value is read as text (the last one given) and turned
// into its type only after the whole line was read, so a --help anywhere before "--" wins over a
// bad value, as it always did.
struct OptionSpec {
  // Also the key into values_ and options_, so it must be unique within a command.
  const char* name;
  const char* valueName;  // null for a flag
  const char* help;
  // Gets the value's text, or an empty string for a flag, and throws UsageError when the text does
  // not convert.
  Setter set;
};

class Command {
 public:
  Command(CLI::App& app, std::vector<OptionSpec> specs) : app_(app), specs_(std::move(specs)) {
    // Without this CLI11 would throw its own error for an unknown word; extra() needs such words
    // left in remaining() to name them.
    app_.allow_extras();
    // A null valueName picks add_flag. Disabling the override makes "--headless=false" an
    // ArgumentMismatch, which Parser::parse() turns into "takes no value".
    for (const OptionSpec& s : specs_) {
      // Every occurrence is kept (TakeLast), so that one given twice is refused by us, by name.
      CLI::Option* o = s.valueName ? app_.add_option(s.name, values_[s.name], s.help)
                                         ->type_name(s.valueName)
                                         ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
                                   : app_.add_flag(s.name, s.help)->disable_flag_override();
      options_[s.name] = o;
    }
  }

  // CLI11 fills positionals in the order they were added, so the order of these calls is the order
  // on the command line. It writes target while parsing, so target must still exist then.
  void positional(const char* name, std::string& target, const char* help) {
    positionals_[name] = app_.add_option(name, target, help);
  }
  bool has(const char* positional) const { return positionals_.at(positional)->count() > 0; }

  // The words no option or positional took: an unknown option, or a positional word too many.
  // CLI11 keeps a "--" it read among them; what follows it is positional whatever it looks like.
  std::optional<std::string> extra(const std::function<std::string(const std::string&)>& tooMany) const {
    // Held back until the loop ends, so that an unknown option is reported ahead of a spare word:
    // "play a b --foo=1" answers "unknown option --foo", not that b is too many.
    std::optional<std::string> firstPositional;
    bool optionsEnded = false;
    for (const std::string& word : app_.remaining()) {
      if (word == "--" && !optionsEnded) {
        optionsEnded = true;
        continue;
      }
      if (!optionsEnded && word.starts_with("-")) return "unknown option " + word.substr(0, word.find('='));
      if (!firstPositional) firstPositional = word;
    }
    if (firstPositional) return tooMany(*firstPositional);
    return std::nullopt;
  }

  // Checks each option was given once and with a value, then applies them in the order given.
  void apply(const std::function<std::string(const std::string&)>& tooMany) {
    if (auto why = extra(tooMany)) throw UsageError(*why);
    // Goes through the whole table before a setter runs, so a repeated or empty option is reported
    // ahead of a malformed value.
    for (const OptionSpec& s : specs_) {
      CLI::Option* o = options_.at(s.name);
      if (o->count() > 1) throw UsageError(std::string(s.name) + " is given twice");
      if (o->count() == 1 && s.valueName && values_.at(s.name).empty())
        throw UsageError(std::string(s.name) + " needs a value");
    }
    // Setters run in the order of the spec table, not of the words typed: "--seed x --frames y"
    // complains about --frames, which is declared first.
    for (const OptionSpec& s : specs_)
      if (options_.at(s.name)->count() == 1) s.set(s.valueName ? values_.at(s.name) : std::string());
  }

 private:
  CLI::App& app_;
  std::vector<OptionSpec> specs_;
  // CLI11 writes here through references taken in the constructor. A map keeps each string at its
  // address while others are added; a vector that grows would not.
  std::map<std::string, std::string> values_;
  // The options belong to app_, so these pointers are valid as long as it is.
  std::map<std::string, CLI::Option*> options_;
  std::map<std::string, CLI::Option*> positionals_;
};

// The returned setter keeps the reference, so target must live until apply() has run.
Setter text(std::optional<std::string>& target) {
  return [&target](const std::string& v) { target = v; };
}

// Unwraps a reader's result or throws with the text as typed: --seed abc gives: --seed needs a
// whole number, not "abc".
template <class T>
T need(std::optional<T> value, const std::string& option, const std::string& what, const std::string& given) {
  if (!value) throw UsageError(option + " needs " + what + ", not \"" + given + "\"");
  return *value;
}

// "120" or "60,300,600": frames in any order, each once.
std::vector<uint64_t> readFrameList(const std::string& v) {
  std::vector<uint64_t> frames;
  size_t start = 0;
  // The bound includes v.size() so that "5," reads an empty word after its comma and is refused
  // instead of passing as one frame.
  while (start <= v.size()) {
    size_t comma = v.find(',', start);
    std::string word = v.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    frames.push_back(need(readUnsigned(word), "--at-frame", "whole numbers of frames separated by commas", v));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (frames.size() > 1000) throw UsageError("--at-frame takes at most 1000 frames");
  // Sorting puts equal frames side by side for adjacent_find, and screenshotAt() later runs
  // binary_search on the list, which needs it ordered.
  std::sort(frames.begin(), frames.end());
  if (std::adjacent_find(frames.begin(), frames.end()) != frames.end()) throw UsageError("--at-frame names a frame twice");
  return frames;
}

// The setters capture o by reference, so it must outlive the Command built from this list. Rules
// between options belong in checkPlay(), since a setter cannot tell whether a later one will still
// run.
std::vector<OptionSpec> playSpecs(PlayOptions& o) {
  return {
      {"--headless", nullptr, "run without a window (deterministic); without it a window opens when a display is there",
       [&o](const std::string&) { o.headless = true; }},
      {"--screenshot", "FILE", "write a PNG of one frame (offscreen when headless)", text(o.screenshot)},
      {"--at-frame", "N[,N...]", "the frames of --screenshot, from 0 (default: the last); several frames need {frame} in the file name",
       [&o](const std::string& v) { o.atFrames = readFrameList(v); }},
      {"--scene", "NAME", "start in this scene (default: build index 0)", text(o.scene)},
      {"--frames", "N", "how many frames the run lasts (a window runs until closed)",
       [&o](const std::string& v) { o.frames = need(readUnsigned(v), "--frames", "a whole number of frames", v); }},
      {"--seconds", "S", "how many seconds of game time the run lasts", [&o](const std::string& v) {
         double s = need(readFinite(v), "--seconds", "a number of seconds", v);
         // A NaN would slip past both comparisons; readFinite() has already refused it.
         if (s <= 0 || s > kMaxSeconds) throw UsageError("--seconds needs a number of seconds above 0 and at most 10000000");
         o.seconds = s;
       }},
      {"--frame-dt", "DT", "seconds per frame (default 1/60)", [&o](const std::string& v) {
         double dt = need(readFinite(v), "--frame-dt", "a frame time in seconds", v);
         // frameCount() divides by this value, so zero must not get through.
         if (dt <= 0 || dt > 1) throw UsageError("--frame-dt needs a frame time above 0 and at most 1 second");
         o.frameDt = dt;
       }},
      {"--seed", "N", "seed of the random source",
       [&o](const std::string& v) { o.seed = need(readUnsigned(v), "--seed", "a whole number", v); }},
      {"--input", "FILE", "scripted input (JSON lines; see docs/input-script.md)", text(o.input)},
      {"--prefs", "FILE", "the prefs database (default: the user's data folder)", text(o.prefs)},
      {"--clock", "ISO-TIME", "start the wall clock here; it moves with the frames", [&o](const std::string& v) {
         o.clock = need(DateTime::parseIso8601(v), "--clock", "an ISO 8601 time such as 2026-03-14T15:00:00Z", v);
       }},
      {"--utc-offset", "+HH:MM", "the wall clock's local offset", [&o](const std::string& v) {
         o.utcOffsetMinutes = need(readUtcOffset(v), "--utc-offset", "an offset from -14:00 to +14:00 such as +02:00", v);
       }},
      {"--log", "FILE", "write log entries as JSON lines", text(o.log)},
      {"--dump-prefs", "FILE", "write the prefs store as JSON at the end", text(o.dumpPrefs)},
      {"--dump-scene", "FILE", "write the scene objects as JSON at the end", text(o.dumpScene)},
      {"--data", "DIR", "the game's data folder (default: the prefs store's)", text(o.data)},
      {"--record-fingers", "FILE", "write the touch input of the run as a finger record", text(o.recordFingers)},
      {"--replay-fingers", "FILE", "replay a finger record file as the touch input", text(o.replayFingers)},
      {"--analytics", "FILE", "write analytics events as JSON lines (docs/services.md)", text(o.analytics)},
      {"--remote-config", "FILE|URL", "remote configuration from a JSON file or an https address", text(o.remoteConfig)},
      {"--ads", "earn|fail|none", "how the development ads end (none: no ad adapter)", [&o](const std::string& v) {
         if (v != "earn" && v != "fail" && v != "none") throw UsageError("--ads needs earn, fail or none, not \"" + v + "\"");
         o.ads = v;
       }},
      {"--network", "on|off", "off: every HTTP request fails at once", [&o](const std::string& v) {
         if (v != "on" && v != "off" && v != "offline") throw UsageError("--network needs on or off, not \"" + v + "\"");
         // "offline" is taken as another spelling of "off", and storing "off" for it means that
         // readers of network meet only two values.
         o.network = v == "offline" ? "off" : v;
       }},
  };
}

std::function<std::string(const std::string&)> oneProject(const std::string& command) {
  return [command](const std::string& word) { return command + " takes one project folder, not \"" + word + "\" too"; };
}

void checkPlay(const PlayOptions& o) {
  // With both set, frameCount() would use --frames and drop --seconds without a word.
  if (o.frames && o.seconds) throw UsageError("give either --frames or --seconds, not both");
  if (!o.atFrames.empty() && !o.screenshot) throw UsageError("--at-frame needs --screenshot FILE");
  // The line above ensures that screenshot is set before it is dereferenced here, so keep the
  // order. Without {frame} the captures would all get the same file name.
  if (o.atFrames.size() > 1 && o.screenshot->find("{frame}") == std::string::npos)
    throw UsageError("several --at-frame frames need {frame} in the --screenshot file name");
}

PrefsValueType readType(const std::string& word) {
  if (word == "int") return PrefsValueType::Int;
  if (word == "float") return PrefsValueType::Float;
  if (word == "string") return PrefsValueType::String;
  throw UsageError("the type of a prefs value is int, float or string, not \"" + word + "\"");
}

// Only checks: o.value stays text, and a String passes as it is. For an Int, 2147483648 is refused
// because it does not fit int32_t.
void checkValue(const PrefsOptions& o) {
  if (o.type == PrefsValueType::Int && !readInt32(o.value))
    throw UsageError("an int prefs value is a whole number from -2147483648 to 2147483647, not \"" + o.value + "\"");
  if (o.type == PrefsValueType::Float && !readFloat(o.value))
    throw UsageError("a float prefs value is a finite number, not \"" + o.value + "\"");
}

constexpr const char* kProjectHelp = "the project folder (default: the current folder)";
constexpr const char* kFooter = "exit status: 0 done, 1 refused file or failed run, 2 bad command line, 3 crash";

// The whole command line of the runner, declared once: what it reads and the help it prints.
class Parser {
 public:
  // The options are bound to line_ and to members of this object, so a Parser has to stay where it
  // was built.
  Parser() {
    app_.set_version_flag("--version", std::string("qorva ") + QORVA_VERSION);
    app_.footer(kFooter);
    // Lets an unknown command get past CLI11 to the closing throw of parse(), which lists the
    // commands.
    app_.allow_extras();
    play_ = app_.add_subcommand("play", "play the project: a window, or --headless for a deterministic run");
    playCommand_.emplace(*play_, playSpecs(line_.play));
    playCommand_->positional("PROJECT", line_.play.project, kProjectHelp);
    validate_ = app_.add_subcommand("validate", "check every file of the project");
    validateCommand_.emplace(*validate_, std::vector<OptionSpec>{});
    validateCommand_->positional("PROJECT", line_.validate.project, kProjectHelp);
    prefs_ = app_.add_subcommand("prefs", "read and change the prefs store");
    prefs_->allow_extras();
    addPrefsAction("dump", PrefsAction::Dump, "write every entry as JSON", {});
    addPrefsAction("get", PrefsAction::Get, "print one entry", {"KEY"});
    // parsePrefs() reads the operands by position, so KEY, TYPE and VALUE must keep this order.
    addPrefsAction("set", PrefsAction::Set, "write one entry", {"KEY", "TYPE", "VALUE"});
    addPrefsAction("delete", PrefsAction::Delete, "remove one entry", {"KEY"});
  }

  CommandLine parse(const std::vector<std::string>& args) {
    if (args.empty()) throw UsageError("a command is needed: play, validate or prefs");
    // Only the first word counts as this command, so "play help" still plays a project folder
    // named help.
    if (args[0] == "help") return help(app_.help());
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes the words last first
    try {
      app_.parse(reversed);
    } catch (const CLI::CallForHelp&) {
      // Once a subcommand was read, CLI11 gives that one's help, so "play --help" lists play's
      // options; the call for "help" above comes before parsing and gives the top level's.
      return help(app_.help());
    } catch (const CLI::CallForVersion& e) {
      line_.kind = CommandKind::Version;
      line_.text = e.what();
      return line_;
    } catch (const CLI::ArgumentMismatch& e) {
      throw UsageError(mismatchText(e.what()));
    }
    if (play_->parsed()) return parsePlay();
    if (validate_->parsed()) return parseValidate();
    if (prefs_->parsed()) return parsePrefs();
    throw UsageError("unknown command \"" + args[0] + "\"; the commands are play, validate and prefs");
  }

 private:
  // CLI11 holds references to operand and the command's strings, so the object must not move;
  // actions_ keeps it behind a unique_ptr, and growing that vector leaves it in place.
  struct PrefsActionCommand {
    CLI::App* app;
    PrefsAction action;
    std::vector<const char*> operands;
    std::optional<Command> command;
    // Runs parallel to operands, so an action can declare at most three.
    std::string operand[3];
  };

  void addPrefsAction(const char* name, PrefsAction action, const char* help, std::vector<const char*> operands) {
    auto& a = actions_.emplace_back(std::make_unique<PrefsActionCommand>());
    a->app = prefs_->add_subcommand(name, help);
    a->action = action;
    a->operands = operands;
    a->command.emplace(*a->app, std::vector<OptionSpec>{{"--prefs", "FILE", "the prefs database (default: the project's, in the user's data folder)",
                                                         text(line_.prefs.prefs)}});
    for (size_t i = 0; i < operands.size(); ++i) a->command->positional(operands[i], a->operand[i], operandHelp(operands[i]));
    // Added after the operands so that they take the first words: "prefs get score game" reads the
    // key score from the project game, and a single word is the key.
    a->command->positional("PROJECT", line_.prefs.project, kProjectHelp);
  }

  static const char* operandHelp(const std::string& operand) {
    if (operand == "KEY") return "the entry's key";
    if (operand == "TYPE") return "int, float or string";
    return "the value, read as TYPE (put -- before a value that starts with -)";
  }

  CommandLine help(std::string text) {
    line_.kind = CommandKind::Help;
    line_.text = std::move(text);
    return line_;
  }

  // CLI11 names the option first: "--frames: 1 required TEXT missing", "--headless was given a
  // disallowed flag override".
  static std::string mismatchText(const std::string& what) {
    // Both message forms end the name at a colon or a blank, so one cut serves both.
    std::string name = what.substr(0, what.find_first_of(": "));
    if (!name.starts_with("-")) name = "--" + name;  // a flag's override names it without its dashes
    // Rests on CLI11's wording; with another text a flag would fall through to "needs a value".
    if (what.find("flag override") != std::string::npos) return name + " takes no value";
    return name + " needs a value";
  }

  CommandLine parsePlay() {
    line_.kind = CommandKind::Play;
    playCommand_->apply(oneProject("play"));
    // Has to follow apply(), since the setters fill line_.play only there.
    checkPlay(line_.play);
    return line_;
  }

  CommandLine parseValidate() {
    line_.kind = CommandKind::Validate;
    validateCommand_->apply(oneProject("validate"));
    return line_;
  }

  CommandLine parsePrefs() {
    line_.kind = CommandKind::Prefs;
    for (auto& a : actions_) {
      if (!a->app->parsed()) continue;
      const std::string name = a->app->get_name();
      PrefsOptions& o = line_.prefs;
      o.action = a->action;
      // Runs before the operands are checked, so "prefs get --foo" reports the unknown option
      // rather than the missing KEY.
      a->command->apply([&name](const std::string& word) { return "prefs " + name + " got an extra word \"" + word + "\""; });
      for (const char* operand : a->operands)
        if (!a->command->has(operand))
          throw UsageError(o.action == PrefsAction::Set ? "prefs set needs KEY TYPE VALUE" : "prefs " + name + " needs a KEY");
      // Only dump declares no operands; it ends here, before operand[0] would be taken for a key.
      if (a->operands.empty()) return line_;
      o.key = a->operand[0];
      // An operand can be given and still be empty, which has() does not notice.
      if (o.key.empty()) throw UsageError("a prefs key cannot be empty");
      if (o.action == PrefsAction::Set) {
        // The type must be stored first, because checkValue() picks its test by it.
        o.type = readType(a->operand[1]);
        o.value = a->operand[2];
        checkValue(o);
      }
      return line_;
    }
    // Reached when no action was read, as for a bare "prefs".
    throw UsageError("prefs needs one of dump, get, set or delete");
  }

  // Declared before app_ and the commands, which refer to it, so it is built before them and
  // destroyed after them.
  CommandLine line_;
  CLI::App app_{"qorva: plays a game's project, checks its files and reads its prefs store", "qorva"};
  CLI::App* play_ = nullptr;
  CLI::App* validate_ = nullptr;
  CLI::App* prefs_ = nullptr;
  std::optional<Command> playCommand_, validateCommand_;
  std::vector<std::unique_ptr<PrefsActionCommand>> actions_;
};

}  // namespace

// Without a frame list only the last frame is wanted: a run of 600 frames passes lastFrame 599 and
// gets its file at frame 599. With no known end, as in a window that runs until closed, no frame
// matches.
std::optional<std::string> PlayOptions::screenshotAt(uint64_t frame, std::optional<uint64_t> lastFrame) const {
  if (!screenshot) return std::nullopt;
  bool wanted = atFrames.empty() ? lastFrame && frame == *lastFrame
                                 : std::binary_search(atFrames.begin(), atFrames.end(), frame);
  if (!wanted) return std::nullopt;
  std::string file = *screenshot;
  // Replaces the first {frame}, 7 characters long: "shot-{frame}.png" at frame 60 becomes
  // "shot-60.png". A name without it is used as it stands.
  if (size_t at = file.find("{frame}"); at != std::string::npos) file.replace(at, 7, std::to_string(frame));
  return file;
}

// An explicit --frames is returned unchanged; --seconds is divided by the frame time and a part
// frame counts as a whole one, so 1 s at 0.3 s per frame is 3.33 and runs 4 frames.
std::optional<uint64_t> PlayOptions::frameCount() const {
  if (frames) return frames;
  // A tiny slack keeps 10 s at 1/60 from becoming 601 frames through rounding.
  if (seconds) return uint64_t(std::ceil(*seconds / frameDt - 1e-9));
  return std::nullopt;
}

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  // The parser's options write into its own CommandLine, so each line gets a parser of its own.
  return Parser().parse(args);
}

}  // namespace qv::app
