/*
 * Pins down the command line: which options the words turn into, what the defaults are, and with
 * which message a bad line is refused. The tests split a line with words(), pass it to
 * parseCommandLine and look at the result, whose kind says whether a command or a help text came
 * back. PlayOptions also derives two answers from its fields, the number of frames to run and the
 * screenshot file for a frame. Where output and exit status matter, runQorva is called in this
 * process with string streams.
 */
#include "runner/Options.h"

#include <gtest/gtest.h>

#include "apps/qorva/App.h"

#include <sstream>

namespace qv::app {
namespace {

// Splits at white space and knows no quoting, so an argument that is empty or holds a space cannot
// be written this way; such a list goes to parseCommandLine directly.
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

TEST(Options, PlayReadsEveryOption) {
  // Both spellings of an option are covered: "--scene Level2" has its value in the next word,
  // "--dump-scene=ds.json" in the same one.
  auto line = parseCommandLine(words(
      "play assets --headless --scene Level2 --frames 600 --frame-dt 0.02 --seed 42 --input in.jsonl "
      "--prefs p.db --clock 2026-03-14T15:00:00 --utc-offset -05:30 --log log.jsonl --dump-prefs dp.json "
      "--dump-scene=ds.json --analytics a.jsonl --remote-config https://config.example/r.json --ads fail "
      "--network off"));
  ASSERT_EQ(line.kind, CommandKind::Play);
  const PlayOptions& o = line.play;
  EXPECT_EQ(o.project, "assets");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scene, "Level2");
  EXPECT_EQ(o.frames, 600u);
  EXPECT_EQ(o.frameDt, 0.02);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.input, "in.jsonl");
  EXPECT_EQ(o.prefs, "p.db");
  // The time carries neither Z nor an offset, so its kind stays unspecified instead of being taken
  // as UTC.
  EXPECT_EQ(o.clock->kind, DateKind::Unspecified);
  // The sign covers the minutes too: -(5 * 60 + 30) = -330, where adding 30 to -300 would give
  // -270.
  EXPECT_EQ(o.utcOffsetMinutes, -330);
  EXPECT_EQ(o.log, "log.jsonl");
  EXPECT_EQ(o.dumpPrefs, "dp.json");
  EXPECT_EQ(o.dumpScene, "ds.json");
  EXPECT_EQ(o.analytics, "a.jsonl");
  EXPECT_EQ(o.remoteConfig, "https://config.example/r.json");
  EXPECT_EQ(o.ads, "fail");
  EXPECT_EQ(o.network, "off");
  // "offline" is stored as "off", so code that reads the option has one spelling to compare with.
  EXPECT_EQ(parseCommandLine(words("play --network offline")).play.network, "off");
}

TEST(Options, DefaultsAndFrameCounts) {
  auto o = parseCommandLine(words("play")).play;
  EXPECT_EQ(o.project, ".");
  EXPECT_FALSE(o.headless);
  EXPECT_DOUBLE_EQ(o.frameDt, 1.0 / 60.0);
  // Without --frames or --seconds the run has no set end, which is not the same as the 0 frames
  // asked for below.
  EXPECT_EQ(o.frameCount(), std::nullopt);
  // 10 s at the default 1/60 s are 600 frames; floating-point error in the division must not make
  // it 599 or 601.
  EXPECT_EQ(parseCommandLine(words("play --seconds 10")).play.frameCount(), 600u);
  // 0.05 / 0.02 is 2.5, and the half frame counts as a whole one.
  EXPECT_EQ(parseCommandLine(words("play --seconds 0.05 --frame-dt 0.02")).play.frameCount(), 3u);
  EXPECT_EQ(parseCommandLine(words("play --frames 0")).play.frameCount(), 0u);
}

TEST(Options, ScreenshotFrames) {
  // The second argument of screenshotAt is the last frame of the run, or nullopt when the run has
  // no known end.
  auto one = parseCommandLine(words("play --screenshot s.png")).play;
  EXPECT_EQ(one.screenshotAt(9, 9), "s.png");  // the last frame by default
  EXPECT_EQ(one.screenshotAt(8, 9), std::nullopt);
  // {frame} is replaced by the frame number, and the list need not be in ascending order.
  auto many = parseCommandLine(words("play --screenshot shots/f{frame}.png --at-frame 300,60")).play;
  EXPECT_EQ(many.screenshotAt(60, 600), "shots/f60.png");
  EXPECT_EQ(many.screenshotAt(300, std::nullopt), "shots/f300.png");
  // Frames named with --at-frame replace the default, so the last frame gets no picture of its
  // own.
  EXPECT_EQ(many.screenshotAt(599, 599), std::nullopt);
}

TEST(Options, PrefsAndValidateCommands) {
  // "-12.5" begins with a dash and is still taken as the value, not as an option. The project
  // folder follows the three operands, even with --prefs in between.
  auto set = parseCommandLine(words("prefs set coins float -12.5 --prefs x.db assets")).prefs;
  EXPECT_EQ(set.action, PrefsAction::Set);
  EXPECT_EQ(set.key, "coins");
  EXPECT_EQ(set.type, PrefsValueType::Float);
  EXPECT_EQ(set.value, "-12.5");
  EXPECT_EQ(set.prefs, "x.db");
  EXPECT_EQ(set.project, "assets");
  auto get = parseCommandLine(words("prefs get coins")).prefs;
  EXPECT_EQ(get.action, PrefsAction::Get);
  EXPECT_EQ(get.project, ".");
  // After "--" a word that looks like an option is a value.
  auto dashed = parseCommandLine(words("prefs set motto string -- --loud")).prefs;
  EXPECT_EQ(dashed.value, "--loud");
  EXPECT_EQ(parseCommandLine(words("prefs dump")).prefs.action, PrefsAction::Dump);
  EXPECT_EQ(parseCommandLine(words("prefs delete gems")).prefs.action, PrefsAction::Delete);
  EXPECT_EQ(parseCommandLine(words("validate assets")).validate.project, "assets");
  EXPECT_EQ(parseCommandLine(words("play --help")).kind, CommandKind::Help);
}

TEST(Options, EveryCommandHasItsHelpAndTheProgramItsVersion) {
  struct Case {
    const char* line;
    std::vector<const char*> mentions;
  } cases[] = {
      {"--help", {"play", "validate", "prefs", "--version", "exit status"}},
      {"-h", {"play", "validate", "prefs"}},
      {"help", {"play", "validate", "prefs"}},
      {"play -h", {"PROJECT", "--headless", "--frame-dt", "--remote-config", "--network"}},
      {"play --frames ten --help", {"--frames"}},  // help wins over a bad value before it
      {"validate --help", {"PROJECT"}},
      {"prefs -h", {"dump", "get", "set", "delete"}},
      {"prefs set -h", {"KEY", "TYPE", "VALUE", "--prefs"}},
  };
  for (const auto& c : cases) {
    CommandLine line = parseCommandLine(words(c.line));
    ASSERT_EQ(line.kind, CommandKind::Help) << c.line;
    for (const char* m : c.mentions) EXPECT_NE(line.text.find(m), std::string::npos) << c.line << " lacks " << m;
  }
  // The help of one command leaves out the others.
  EXPECT_EQ(parseCommandLine(words("play -h")).text.find("prefs set"), std::string::npos);

  std::ostringstream out, err;
  // The argument list starts after the program name, unlike argv.
  EXPECT_EQ(runQorva({"--version"}, out, err), 0);
  EXPECT_EQ(out.str(), "qorva " QORVA_VERSION "\n");
  out.str("");
  EXPECT_EQ(runQorva({"play", "-h"}, out, err), 0);
  EXPECT_NE(out.str().find("--dump-scene"), std::string::npos);
  // err was not cleared in between, so this covers both calls above.
  EXPECT_EQ(err.str(), "");
  // --version stands for a command and is not an option of play; a command line that cannot be
  // used exits with 2.
  EXPECT_EQ(runQorva({"play", "--version"}, out, err), 2);
  EXPECT_NE(err.str().find("qorva: unknown option --version"), std::string::npos);
}

TEST(Options, RefusesBadCommandLinesWithTheReason) {
  // Each error is a part of the expected message. Several rows sit just past a limit: 3000000000
  // is above the largest 32-bit int, 2147483647; 1e39 is above the largest float, about 3.4e38;
  // +14:30 is beyond +14:00; and February has no 30th day.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"", "a command is needed: play, validate or prefs"},
      {"run", "unknown command \"run\"; the commands are play, validate and prefs"},
      {"play --fast", "unknown option --fast"},
      {"play --frames", "--frames needs a value"},
      {"play --frames=", "--frames needs a value"},
      {"play --frames ten", "--frames needs a whole number of frames, not \"ten\""},
      {"play --frames -5", "--frames needs a whole number of frames, not \"-5\""},
      {"play --frames 10 --seconds 2", "give either --frames or --seconds, not both"},
      {"play --seconds 0", "--seconds needs a number of seconds above 0"},
      {"play --seconds inf", "--seconds needs a number of seconds, not \"inf\""},
      {"play --frame-dt 2", "--frame-dt needs a frame time above 0 and at most 1 second"},
      {"play --frame-dt 0", "--frame-dt needs a frame time above 0"},
      {"play --seed 1.5", "--seed needs a whole number, not \"1.5\""},
      {"play --seed 1 --seed 2", "--seed is given twice"},
      {"play --headless=yes", "--headless takes no value"},
      {"play --clock tomorrow", "--clock needs an ISO 8601 time"},
      {"play --clock 2026-02-30T00:00:00Z", "--clock needs an ISO 8601 time"},
      {"play --utc-offset 2", "--utc-offset needs an offset from -14:00 to +14:00"},
      {"play --utc-offset +14:30", "--utc-offset needs an offset"},
      {"play --utc-offset +02:60", "--utc-offset needs an offset"},
      {"play a b", "play takes one project folder, not \"b\" too"},
      {"validate a b", "validate takes one project folder"},
      {"validate --scene x", "unknown option --scene"},
      {"prefs", "prefs needs one of dump, get, set or delete"},
      {"prefs list", "prefs needs one of dump, get, set or delete"},
      {"prefs get", "prefs get needs a KEY"},
      {"prefs set coins float", "prefs set needs KEY TYPE VALUE"},
      {"prefs set coins double 1", "the type of a prefs value is int, float or string, not \"double\""},
      {"prefs set coins int 1.5", "an int prefs value is a whole number"},
      {"prefs set coins int 3000000000", "an int prefs value is a whole number"},
      {"prefs set coins float nan", "a float prefs value is a finite number, not \"nan\""},
      {"prefs set coins float 1e39", "a float prefs value is a finite number"},
      {"prefs get a b c", "prefs get got an extra word \"c\""},
      {"prefs dump --prefs", "--prefs needs a value"},
      {"play --at-frame 5", "--at-frame needs --screenshot FILE"},
      {"play --ads always", "--ads needs earn, fail or none, not \"always\""},
      {"play --network no", "--network needs on or off, not \"no\""},
      {"play --screenshot s.png --at-frame 5,x", "--at-frame needs whole numbers of frames separated by commas"},
      {"play --screenshot s.png --at-frame 5,", "--at-frame needs whole numbers"},
      {"play --screenshot s.png --at-frame 5,9", "several --at-frame frames need {frame} in the --screenshot file name"},
      {"play --screenshot s{frame}.png --at-frame 9,5,9", "--at-frame names a frame twice"},
      {"play -x", "unknown option -x"},
      {"play --fast=1", "unknown option --fast"},
      {"play --headless --headless", "--headless is given twice"},
      {"prefs get --prefs a.db --prefs b.db k", "--prefs is given twice"},
      {"prefs delete", "prefs delete needs a KEY"},
  };
  // An empty key cannot come out of words(), so the list is written out.
  EXPECT_THROW(parseCommandLine({"prefs", "set", "", "int", "1"}), UsageError);
  for (const auto& c : cases) {
    // A line that is accepted by mistake is recorded and the loop goes on, so one run shows all
    // the failing rows. An exception of another type is not caught here and fails the test.
    try {
      parseCommandLine(words(c.line));
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << c.line << " -> " << e.what();
    }
  }
}

}  // namespace
}  // namespace qv::app
