// The game as a new player meets it, played by the built `qorva` program: three
// naive ways of playing, each in variants drawn from a seed, on every level.
//   stick:  the joystick held towards the goal (right, a little up or down), let go now and then;
//   touch:  a finger held on the goal's side of the screen, lifted now and then;
//   circle: the joystick turned round and round at full deflection.
// The default run plays a few variants of the first three levels; the full sweep
// (every level, strategy and variant) runs with QORVA_SWEEP=1:
//   QORVA_SWEEP=1 ctest --test-dir build/default -R NewPlayerSweep --output-on-failure
// and prints how many variants of each strategy win each level within 90 s.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

const std::string kProject = QORVA_ASSETS;
constexpr double kTimeLimit = 90;
constexpr int kFrames = 90 * 60;
constexpr int kLevels = 8;

enum class Strategy { Stick, Touch, Circle };
const char* nameOf(Strategy s) { return s == Strategy::Stick ? "stick" : s == Strategy::Touch ? "touch" : "circle"; }

// A small generator of our own, so the scripts are the same on every platform.
class Draw {
 public:
  explicit Draw(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
  double uniform(double lo, double hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * ((state_ >> 8) / double(1u << 24));
  }

 private:
  uint32_t state_;
};

std::string joystickLine(int frame, double x, double y) {
  std::ostringstream s;
  s << "{\"frame\": " << frame << ", \"event\": \"joystick\", \"object\": \"Player/Canvas/Joystick\", \"x\": " << x
    << ", \"y\": " << y << "}\n";
  return s.str();
}

std::string releaseLine(int frame) {
  return "{\"frame\": " + std::to_string(frame) +
         ", \"event\": \"joystick_release\", \"object\": \"Player/Canvas/Joystick\"}\n";
}

// The input of one variant: 90 s of play that starts in the level's first frame.
std::string scriptFor(Strategy strategy, uint32_t seed) {
  Draw d(seed);
  std::ostringstream out;
  int frame = 1;
  switch (strategy) {
    case Strategy::Stick: {
      double angle = d.uniform(-0.5, 0.5);  // radians off straight right
      while (frame < kFrames) {
        out << joystickLine(frame, std::cos(angle), std::sin(angle));
        frame += int(d.uniform(2, 6) * 60);
        out << releaseLine(frame);
        frame += int(d.uniform(0.2, 1) * 60);
      }
      break;
    }
    case Strategy::Touch: {
      while (frame < kFrames) {
        int x = int(d.uniform(640, 1040)), y = int(d.uniform(300, 1300));
        out << "{\"frame\": " << frame << ", \"event\": \"finger_down\", \"id\": 0, \"x\": " << x << ", \"y\": " << y
            << "}\n";
        frame += int(d.uniform(1, 5) * 60);
        out << "{\"frame\": " << frame << ", \"event\": \"finger_up\", \"id\": 0}\n";
        frame += int(d.uniform(0.2, 1) * 60);
      }
      break;
    }
    case Strategy::Circle: {
      double period = d.uniform(0.8, 2.0), phase = d.uniform(0, 6.283);
      for (; frame < kFrames; frame += 3) {
        // Clockwise, the way the hammer has to go round to throw the player to the right.
        double a = phase - 6.283 * (frame / 60.0) / period;
        out << joystickLine(frame, std::cos(a), std::sin(a));
      }
      break;
    }
  }
  return out.str();
}

struct Outcome {
  bool won = false;
  double at = 0;
  std::string out;
};

class NewPlayer : public ::testing::Test {
 protected:
  TempFolder dir;

  Outcome play(int level, Strategy strategy, uint32_t seed) {
    const std::string tag = std::string(nameOf(strategy)) + std::to_string(level) + "_" + std::to_string(seed);
    const std::string prefs = dir.file(tag + ".db");
    if (strategy == Strategy::Touch) {
      auto set = runQorvaProgram({"prefs", "set", "hammerControl", "string", "Touch", "--prefs", prefs});
      EXPECT_EQ(set.status, 0) << set.err;
    }
    writeText(dir.file(tag + ".jsonl"), scriptFor(strategy, seed));
    auto r = runQorvaProgram({"play", kProject, "--scene", "Level" + std::to_string(level), "--headless", "--frames",
                              std::to_string(kFrames), "--seed", std::to_string(seed), "--prefs", prefs, "--input",
                              dir.file(tag + ".jsonl")});
    Outcome o;
    o.out = r.out + r.err;
    // A platform carries the rig away from the scene's root, and while it rides the
    // script's path to the joystick finds nothing: those events are lost (the stick
    // keeps its last deflection, as under a thumb that stops moving). Nothing else may fail.
    if (r.status != 0) {
      std::istringstream lines(o.out);
      for (std::string line; std::getline(lines, line);) {
        if (line.find(".jsonl:") == std::string::npos) continue;
        EXPECT_NE(line.find("no object at \"Player/Canvas/Joystick\""), std::string::npos) << line;
      }
    }
    const std::string mark = "(Win at ";
    size_t at = r.out.find(mark);
    if (at != std::string::npos) {
      o.at = std::atof(r.out.c_str() + at + mark.size());
      o.won = o.at <= kTimeLimit;
    }
    return o;
  }
};

// A finger held on the right side, lifted now and then, gets a new player
// through each of the first three levels in most variants.
TEST_F(NewPlayer, TouchOnTheGoalsSideFinishesTheFirstThreeLevels) {
  for (int level = 1; level <= 3; ++level) {
    int wins = 0;
    for (uint32_t seed = 1; seed <= 3; ++seed) {
      Outcome o = play(level, Strategy::Touch, seed);
      wins += o.won;
    }
    EXPECT_GE(wins, 2) << "level " << level;
  }
}

// The same seed gives the same script and the same run.
TEST_F(NewPlayer, AVariantIsTheSameRunEveryTime) {
  EXPECT_EQ(scriptFor(Strategy::Circle, 7), scriptFor(Strategy::Circle, 7));
  EXPECT_NE(scriptFor(Strategy::Touch, 1), scriptFor(Strategy::Touch, 2));
  Outcome a = play(1, Strategy::Circle, 4), b = play(1, Strategy::Circle, 4);
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.at, b.at);
}

using NewPlayerSweep = NewPlayer;

TEST_F(NewPlayerSweep, EveryLevelStrategyAndVariant) {
  if (!std::getenv("QORVA_SWEEP")) GTEST_SKIP() << "the full sweep runs with QORVA_SWEEP=1";
  constexpr uint32_t kVariants = 10;
  std::ostringstream table;
  table << "level  stick  touch  circle   (variants won within 90 s, of " << kVariants
        << "; in brackets the mean time of the wins)\n";
  for (int level = 1; level <= kLevels; ++level) {
    table << "  " << level;
    for (Strategy s : {Strategy::Stick, Strategy::Touch, Strategy::Circle}) {
      int wins = 0;
      double seconds = 0;
      for (uint32_t seed = 1; seed <= kVariants; ++seed) {
        Outcome o = play(level, s, seed);
        wins += o.won;
        if (o.won) seconds += o.at;
      }
      std::ostringstream cell;
      cell << wins;
      if (wins) cell << " (" << int(seconds / wins + 0.5) << " s)";
      table << "  " << std::string(12 - std::min<size_t>(12, cell.str().size()), ' ') << cell.str();
    }
    table << "\n";
  }
  std::cout << table.str();
}

}  // namespace
}  // namespace qv::testing
