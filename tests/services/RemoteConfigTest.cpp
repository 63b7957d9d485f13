/*
 * Drives remote configuration on the runtime's advanced clock: a value source is installed behind
 * the analytics service, the start-up hooks run, and deferred actions and lookups are checked
 * before and after the connection. Scene switches are then tested on top of it, comparing a remote
 * value, or its default, with a required one. The last two tests need no runtime and cover how
 * version texts are parsed and ordered.
 */
#include <gtest/gtest.h>

#include "platform/runtime/StartupHooks.h"
#include "services/Behaviour_RemoteEvent.h"
#include "services/QorvaRemoteConfig.h"
#include "services/VersionText.h"
#include "platform/net/Http.h"
#include <unistd.h>
#include "tests/services/ServicesFixture.h"

namespace qv::testing {
namespace {

// Remote values that become ready only when the test says so.
class Remote : public ServicesFixture {
 protected:
  // Writes the document to a file, installs it as the remote source and then runs the start-up
  // hooks. The connection still takes time after this returns, so a test must call advance()
  // before it expects remote values.
  void installRemote(const std::string& document) {
    // The process id keeps test processes that run at the same time off each other's file.
    path = ::testing::TempDir() + "remote_" + std::to_string(::getpid()) + ".json";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs(document.c_str(), f);
    std::fclose(f);
    installAnalytics(RemoteConfigSource::fromFile(path));
    StartupHooks::runOnce();
  }
  std::string path;
};

TEST_F(Remote, ActionsDeferredBeforeTheConnectionRunOnceInOrderAndLaterOnesAtOnce) {
  std::vector<int> ran;
  QorvaRemoteConfig::DoOnRemoteConnected(Delegate<void()>::lambda([&] { ran.push_back(1); }));
  QorvaRemoteConfig::DoOnRemoteConnected(Delegate<void()>::lambda([&] { ran.push_back(2); }));
  QorvaRemoteConfig::DoOnRemoteConnected({});  // an empty action is nothing
  EXPECT_TRUE(ran.empty());
  installRemote(R"({"game_version": "1.3.0"})");
  EXPECT_EQ(QorvaRemoteConfig::GetValue("game_version", "none"), "none");  // not yet connected
  // At 0.9 s there is no connection and at 1.1 s in total there is one, so the two checks enclose
  // the moment it is made.
  advance(0.9);
  EXPECT_FALSE(QorvaRemoteConfig::isRemoteConnected);
  advance(0.2);
  EXPECT_TRUE(QorvaRemoteConfig::isRemoteConnected);
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  QorvaRemoteConfig::DoOnRemoteConnected(Delegate<void()>::lambda([&] { ran.push_back(3); }));
  // More time passes so that a second run of 1 or 2 would show up as extra entries.
  advance(3);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(QorvaRemoteConfig::GetValue("game_version", "none"), "1.3.0");
  EXPECT_EQ(QorvaRemoteConfig::GetValue("missing", "none"), "none");
}

TEST_F(Remote, AConfigurationThatNeverBecomesReadyKeepsEveryLookupOnItsDefault) {
  // An https source that cannot be reached: the poll goes on, nothing connects.
  Http::setOffline(true);
  installAnalytics(RemoteConfigSource::fromUrl(*rt, "https://config.invalid/remote.json"));
  StartupHooks::runOnce();
  int ran = 0;
  QorvaRemoteConfig::DoOnRemoteConnected(Delegate<void()>::lambda([&] { ++ran; }));
  // This is five times the 1.1 s within which a ready source connects in the test above.
  advance(5.5);
  EXPECT_FALSE(QorvaRemoteConfig::isRemoteConnected);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(QorvaRemoteConfig::GetValue("game_version", "1.0"), "1.0");
  EXPECT_TRUE(log.contains(LogLevel::Error, "Remote configuration from https://config.invalid/remote.json failed: the network is off"));
}

TEST_F(Remote, ARemoteSwitchComparesTheRemoteValueOrItsDefault) {
  installRemote(R"({"show_offer": "yes", "count": 3})");
  struct Case {
    std::string key, fallback, required;
    int hits;
  };
  // Each row gives the key, the local default, the required value and the expected number of
  // calls. In the second row the remote "yes" is compared with "no", so the event stays silent.
  const std::vector<Case> cases{
      {"show_offer", "no", "yes", 1},
      {"show_offer", "yes", "no", 0},
      {"count", "", "3", 1},        // numbers read as their text
      {"missing", "", "", 1},       // no remote value, both empty: a match
      {"missing", "a", "b", 0},
  };
  std::vector<Behaviour_RemoteEvent*> switches;
  for (const Case& c : cases) {
    auto& s = make("Switch").addComponent<Behaviour_RemoteEvent>();
    s._remoteKey = c.key;
    s._remoteDefaultValue = c.fallback;
    s._requiredRemoteValue = c.required;
    switches.push_back(&s);
  }
  // Sized in full before the listeners are added, because each of them keeps a reference to this
  // vector and its own copy of the index.
  std::vector<int> hits(cases.size(), 0);
  for (size_t i = 0; i < cases.size(); ++i)
    switches[i]->_onValueMatch.addListener(Delegate<void()>::lambda([&hits, i] { ++hits[i]; }));
  // Long enough for the connection; the switches then check themselves without being called.
  advance(1.5);
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(hits[i], cases[i].hits) << cases[i].key << " " << cases[i].required;
  EXPECT_TRUE(log.contains(LogLevel::Info, "Remote value of `show_offer` is `yes`."));
}

TEST_F(Remote, ASwitchThatDoesNotCheckOnStartWaitsForACall) {
  installRemote(R"({"k": "v"})");
  auto& s = make("Switch").addComponent<Behaviour_RemoteEvent>();
  // Set before time first advances, so the switch never gets to check by itself.
  s._checkOnStart = false;
  s._remoteKey = "k";
  s._requiredRemoteValue = "v";
  listen(s._onValueMatch);
  advance(2);
  EXPECT_EQ(hits(), 0);
  s.CheckEvent();
  EXPECT_EQ(hits(), 1);
  s._requiredRemoteValue = "other";
  // CallEvent() raises the event without comparing: "v" no longer equals the required "other", yet
  // the count goes from 1 to 2.
  s.CallEvent();
  EXPECT_EQ(hits(), 2);
}

TEST(VersionText, ComparesPartByPartTheFirstMostSignificant) {
  struct Case {
    const char *local, *remote;
    bool newer;
  };
  // Missing parts count as zero, so "1.3" and "1.3.0" are equal and neither is newer. Parts
  // compare as numbers, not text: 10 is above 2, and 1.9 is below 1.10.
  for (Case c : {Case{"1.2.9", "1.3.0", true}, Case{"1.3.0", "1.2.9", false}, Case{"1.3", "1.3.0", false},
                 Case{"1", "1.0.1", true}, Case{"2.0.0", "10.0.0", true}, Case{"1.10", "1.9", false}}) {
    auto local = parseVersion(c.local);
    auto remote = parseVersion(c.remote);
    // Both must have parsed before they are dereferenced below.
    ASSERT_TRUE(local && remote) << c.local << " " << c.remote;
    EXPECT_EQ(isNewerVersion(*remote, *local), c.newer) << c.local << " -> " << c.remote;
  }
}

TEST(VersionText, RefusesWhatIsNotOneToThreeNumbers) {
  // Empty parts, a fourth part, signs, spaces and letters are refused, and so is a number too
  // large for 32 bits.
  for (const char* bad : {"", "1.", ".1", "1..2", "1.2.3.4", "v1.2", "1.2-beta", "-1.0", "+1", "99999999999", " 1"})
    EXPECT_FALSE(parseVersion(bad)) << '"' << bad << '"';
  EXPECT_EQ(parseVersion("7"), (VersionParts{7, 0, 0}));
}

}  // namespace
}  // namespace qv::testing
