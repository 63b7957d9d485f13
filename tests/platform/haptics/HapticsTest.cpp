/*
 * Checks which haptic requests reach a rumble device and what is recorded of the rest. Calls to
 * Haptics::play and Haptics::vibrate go through static state to a fake device, which appends what
 * it was asked to a vector in the fixture. Tests compare that vector with Haptics::requests(),
 * where silenced requests appear too. The last test uses ControllerRumble directly, without the
 * fake.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/haptics/ControllerRumble.h"
#include "platform/haptics/Haptics.h"
#include "platform/haptics/HapticsJson.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

struct Asked {
  int controllerId;
  Rumble rumble;
};

class FakeDevice final : public HapticDevice {
 public:
  explicit FakeDevice(std::vector<Asked>& asked) : asked_(asked) {}
  bool rumble(int controllerId, const Rumble& r) override {
    asked_.push_back({controllerId, r});
    return true;
  }

 private:
  std::vector<Asked>& asked_;
};

class HapticsTest : public TestRuntime {
 protected:
  // The fake keeps a reference to asked, which is already constructed when this body runs. The
  // destructor body detaches the fake before asked is destroyed, so the static state never keeps a
  // device that points into a finished test.
  HapticsTest() { Haptics::useDevice(std::make_unique<FakeDevice>(asked)); }
  ~HapticsTest() override { Haptics::useDevice(nullptr); }
  std::vector<Asked> asked;
};

TEST_F(HapticsTest, RequestsAreRecordedAndOnlyRumblingOnesReachTheDevice) {
  advance(0.5);
  Haptics::play(HapticKind::HeavyImpact, true, true, -1);
  Haptics::play(HapticKind::Success, false, false, -1);
  Haptics::play(HapticKind::None, false, true, 2);

  const auto& r = Haptics::requests();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].kind, HapticKind::HeavyImpact);
  EXPECT_TRUE(r[0].fallbackToRegular);
  EXPECT_TRUE(r[0].played);
  EXPECT_TRUE(r[0].rumbled);
  EXPECT_NEAR(r[0].time, 0.5, 1e-6);
  EXPECT_TRUE(r[1].played);
  EXPECT_FALSE(r[1].rumbled);
  EXPECT_FALSE(r[2].rumbled);  // None has nothing to feel
  ASSERT_EQ(asked.size(), 1u);
  // The controller id reaches the device as it was given, -1 included.
  EXPECT_EQ(asked[0].controllerId, -1);
  EXPECT_EQ(asked[0].rumble.milliseconds, Haptics::rumbleOf(HapticKind::HeavyImpact).milliseconds);

  auto json = hapticRequestsJson();
  EXPECT_EQ(json[0]["kind"], "HeavyImpact");
  EXPECT_EQ(json[2]["controllerId"], 2);
  EXPECT_EQ(json[1]["played"], true);
}

TEST_F(HapticsTest, SwitchedOffEveryRequestIsSilencedButRecorded) {
  Haptics::setEnabled(false);
  Haptics::play(HapticKind::Failure, true, true, -1);
  Haptics::vibrate();
  ASSERT_EQ(Haptics::requests().size(), 2u);
  for (const HapticRequest& r : Haptics::requests()) {
    EXPECT_FALSE(r.played);
    EXPECT_FALSE(r.rumbled);
  }
  EXPECT_TRUE(Haptics::requests()[1].plain);
  EXPECT_TRUE(asked.empty());

  Haptics::setEnabled(true);
  Haptics::vibrate();
  EXPECT_TRUE(Haptics::requests().back().played);
  // One entry, from the second vibrate(): the two requests made while switched off were dropped,
  // not kept for later.
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(HapticsTest, TheSwitchAndTheRecordStartAfreshWithEachRuntime) {
  Haptics::setEnabled(false);
  Haptics::play(HapticKind::Warning, false, false, -1);
  // The old runtime has to go first. Assigning the new one directly would construct it while the
  // old one still existed.
  rt.reset();
  rt = std::make_unique<Runtime>();
  EXPECT_TRUE(Haptics::enabled());
  EXPECT_TRUE(Haptics::requests().empty());
}

// No controller on this machine: nothing rumbles, and nothing is said about it.
TEST_F(HapticsTest, ControllerRumbleWithoutControllersIsQuiet) {
  ControllerRumble device;
  bool rumbled = device.rumble(-1, Haptics::rumbleOf(HapticKind::LightImpact));
  // Asked after the rumble call, so it sees SDL in the state that call left it in.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_NumJoysticks() > 0) GTEST_SKIP() << "a controller is connected";
  EXPECT_FALSE(rumbled);
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace qv::testing
