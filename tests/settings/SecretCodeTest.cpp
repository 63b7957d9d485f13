// Secret codes: SHA-256 digests as lower-case hex, one action per digest, the project's default
// digest opening the debugger, and the code-entry screen's views.
#include <gtest/gtest.h>

#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "services/QorvaAnalytics.h"
#include "settings/QorvaSecretCode.h"
#include "settings/View_SecretCode.h"
#include "tests/settings/DebuggerFixture.h"

namespace qv::testing {
namespace {

using SecretCode = DebuggerFixture;

// The digest of "open-sesame".
const std::string kDigest = "d7ecdf25eaf3deba0f2628771dbdd22d4138ab6cf38f91ed02a2ca0dec7c8ab7";
// Must stay below kDigest: strings at namespace scope in one file are initialised in the order
// they are defined.
const std::string kSettings = R"({"secretCodeDigest": ")" + kDigest + R"("})";

TEST_F(SecretCode, DigestsAreSha256OfTheUtf8BytesInLowerCaseHex) {
  struct Case {
    std::string text, digest;
  };
  // In the last row the escape \xa3 ends at the "o" because that is not a hex digit; a letter from
  // a to f there would be read as part of the escape.
  for (const Case& c : std::vector<Case>{
           {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
           {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
           {"open-sesame", kDigest},
           {"\xc3\xa7\xc3\xa3o", QorvaSecretCode::ComputeSha256Hash("\xc3\xa7\xc3\xa3o")}}) {
    EXPECT_EQ(QorvaSecretCode::ComputeSha256Hash(c.text), c.digest) << c.text;
    // AddSecretCode refuses text that is not a digest, so computed digests have to pass this check
    // to be registered.
    EXPECT_TRUE(QorvaSecretCode::isDigest(QorvaSecretCode::ComputeSha256Hash(c.text)));
  }
}

TEST_F(SecretCode, EachDigestRunsItsOwnActionAndTheFirstRegistrationStays) {
  // The registered actions hold references to these counters, so they may run only while this test
  // does.
  int first = 0, second = 0;
  const std::string abc = QorvaSecretCode::ComputeSha256Hash("abc");
  EXPECT_TRUE(QorvaSecretCode::AddSecretCode(abc, [&] { ++first; }));
  // The duplicate is refused by return value and by log, and its action is dropped: one matching
  // attempt later leaves first at 1 and second at 0.
  EXPECT_FALSE(QorvaSecretCode::AddSecretCode(abc, [&] { ++second; }));
  EXPECT_TRUE(log.contains(LogLevel::Error, "The secret code digest " + abc + " is already registered; the first one stays"));
  QorvaSecretCode::TryCode("abc");
  QorvaSecretCode::TryCode("ABC");  // another code, another digest: nothing
  QorvaSecretCode::TryCode("");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
}

TEST_F(SecretCode, ADigestThatCouldNeverMatchIsRefused) {
  std::string upper = QorvaSecretCode::ComputeSha256Hash("abc");
  // Attempts are hashed to lower-case hex, so an upper-case digest would never equal one.
  for (char& ch : upper) ch = char(std::toupper(ch));
  int runs = 0;
  // Three ways to fail: upper-case letters, 3 characters in place of 64, and 65 characters.
  for (const std::string& bad : {upper, std::string("abc"), kDigest + "0"})
    EXPECT_FALSE(QorvaSecretCode::AddSecretCode(bad, [&] { ++runs; })) << bad;
  QorvaSecretCode::TryCode("abc");
  EXPECT_EQ(runs, 0);
  // One error for each refused digest; trying the code afterwards adds none.
  EXPECT_EQ(log.count(LogLevel::Error), 3);
}

TEST_F(SecretCode, TheProjectsDigestOpensTheDebuggerInAReleaseBuild) {
  open({{"Level", kEmptyScene}}, kSettings);
  manager->load("Level");
  frames(2);
  EXPECT_EQ(panels(), 0);  // release: not at start
  QorvaSecretCode::TryCode("open-sesame");
  frames(2);
  ASSERT_NE(panel(), nullptr);
  EXPECT_EQ(panel()->object().name(), "QorvaDebugger");
  EXPECT_TRUE(panel()->object().activeInHierarchy());
  // Entering it again leaves one working panel.
  QorvaSecretCode::TryCode("open-sesame");
  frames(2);
  EXPECT_EQ(panels(), 1);
  EXPECT_EQ(sectionShown(), "Debug");
}

TEST_F(SecretCode, WithoutTheSettingNoCodeIsRegistered) {
  open({{"Level", kEmptyScene}});
  manager->load("Level");
  // The lookup takes the digest, not the code's text.
  EXPECT_FALSE(QorvaSecretCode::hasCode(kDigest));
  EXPECT_TRUE(log.contains(LogLevel::Info, "No default secret code: the project has no setting secretCodeDigest"));
}

TEST_F(SecretCode, TheScreenReportsEachAttemptWithoutTheCodeAndTriesTheTypedText) {
  open({{"Level", R"({"objects": [{"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"name": "Open", "components": [{"type": "UiRect"}, {"type": "UiButton"}, {"type": "View_SecretCodeButton"}]}]}]})"}},
       kSettings);
  manager->load("Level");
  std::vector<std::string> events;
  // Subscribed before the button is pressed, so events from opening the screens would be collected
  // too; the final comparison shows there are none.
  QorvaAnalytics::OnRegisterEvent += Delegate<void(std::string)>::lambda([&](std::string e) { events.push_back(e); });
  frames(1);
  rt->findObject("Canvas/Open")->getComponent<UiButton>()->click();
  rt->findObject("Canvas/Open")->getComponent<UiButton>()->click();  // each press, a new screen
  // Each screen is a root object of the scene, and each comparison adds 1 or 0 to the count.
  int screens = 0;
  for (SceneObject* root : rt->activeScene()->roots()) screens += root->name() == "QorvaSecretCode";
  EXPECT_EQ(screens, 2);

  // Both screens share this path, so the lookup yields one of them, and both attempts go through
  // that same field.
  auto* input = rt->findObject("QorvaSecretCode/Backdrop/Input")->getComponent<UiInputField>();
  input->setText("wrong");
  input->submit();
  EXPECT_EQ(panels(), 0);
  // Reusing the field after a failed attempt shows that a wrong code leaves the screen usable.
  input->setText("open-sesame");
  input->submit();
  frames(1);
  EXPECT_EQ(panels(), 1);
  // One event for the wrong code and one for the right one, with identical text that ends at the
  // colon, so neither the code nor the outcome can be read from it.
  EXPECT_EQ(events, (std::vector<std::string>{"secret_code:", "secret_code:"}));
}

}  // namespace
}  // namespace qv::testing
