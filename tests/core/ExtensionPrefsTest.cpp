/*
 * Checks how Extension_Prefs maps booleans, 64-bit numbers, string arrays and dates onto the plain
 * int, float and string entries of a PrefsStore. Tests write through one side and read through the
 * other: they set a value with the helper and look at the raw entries, or plant raw entries and
 * read them with the helper. A static store is installed for each test and removed afterwards, and
 * a log capture shows which failures are reported and which stay silent.
 */
#include "core/Extension_Prefs.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/log/Log.h"
#include "platform/prefs/Base64.h"
#include "platform/prefs/Prefs.h"

namespace qv {
namespace {

class ExtensionPrefsTest : public ::testing::Test {
 protected:
  // Prefs reaches its store through a static, so a new one is installed for each test; otherwise
  // keys such as "k" would carry over from one test to the next. The console is silenced because
  // several tests provoke errors on purpose.
  ExtensionPrefsTest() {
    Prefs::install(PrefsStore::open(":memory:"));
    Log::setConsole(false);
  }
  // Undoes both global changes, since the console switch and the installed store outlive the
  // fixture object.
  ~ExtensionPrefsTest() override {
    Log::setConsole(true);
    Prefs::install(nullptr);
  }

  PrefsStore& store() { return Prefs::store(); }
  LogCapture log;
};

TEST_F(ExtensionPrefsTest, ABooleanIsTrueOnlyForAStoredOne) {
  EXPECT_FALSE(Extension_Prefs::GetBool("b"));
  Extension_Prefs::SetBool("b", true);
  EXPECT_EQ(store().getInt("b", -1), 1);
  EXPECT_TRUE(Extension_Prefs::GetBool("b"));
  Extension_Prefs::SetBool("b", false);
  EXPECT_EQ(store().getInt("b", -1), 0);

  // Reading is stricter than a non-zero test: 2 and -1 are false too. The float 1 and the text "1"
  // below are false as well, so the type of the entry counts and not just its value.
  for (int32_t other : {2, -1, 0}) {
    store().setInt("b", other);
    EXPECT_FALSE(Extension_Prefs::GetBool("b")) << other;
  }
  store().setFloat("b", 1.f);
  EXPECT_FALSE(Extension_Prefs::GetBool("b"));
  store().setString("b", "1");
  EXPECT_FALSE(Extension_Prefs::GetBool("b"));
}

TEST_F(ExtensionPrefsTest, A64BitValueIsSplitIntoLowAndHighHalves) {
  struct Case {
    int64_t value;
    int32_t low, high;
  } cases[] = {
      {0, 0, 0},
      {1, 1, 0},
      {-1, -1, -1},
      {-2, -2, -1},
      {0x123456789ABCDEF0, int32_t(0x9ABCDEF0u), 0x12345678},
      {0x80000000, std::numeric_limits<int32_t>::min(), 0},
      {std::numeric_limits<int64_t>::min(), 0, std::numeric_limits<int32_t>::min()},
      {std::numeric_limits<int64_t>::max(), -1, std::numeric_limits<int32_t>::max()},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(Extension_Prefs::SetLong("n", c.value));
    // The fallback 7 matches no expected half, so a half that was never written fails here instead
    // of passing as a zero. For -2 the low half is -2 and the high half -1, the sign extension of
    // the value.
    EXPECT_EQ(store().getInt("n_lowBits", 7), c.low) << c.value;
    EXPECT_EQ(store().getInt("n_highBits", 7), c.high) << c.value;
    EXPECT_EQ(Extension_Prefs::GetLong("n"), c.value);
  }
  EXPECT_FALSE(store().hasKey("n"));
}

TEST_F(ExtensionPrefsTest, AMissingHalfReadsZero) {
  EXPECT_EQ(Extension_Prefs::GetLong("n"), 0);
  // The low half must be joined as an unsigned number. Sign-extending its -1 would fill the high
  // half with ones and give -1 in place of 0xFFFFFFFF.
  store().setInt("n_lowBits", -1);
  EXPECT_EQ(Extension_Prefs::GetLong("n"), 0xFFFFFFFF);
  store().deleteKey("n_lowBits");
  store().setInt("n_highBits", 2);
  EXPECT_EQ(Extension_Prefs::GetLong("n"), int64_t(2) << 32);
}

TEST_F(ExtensionPrefsTest, AStringArrayIsAHeaderInBase64ThenTheElements) {
  using Array = std::vector<std::optional<std::string>>;
  // The header is one type byte followed by one length byte per element, and the texts follow the
  // separator without gaps. Lengths alone divide them, so an element may itself contain the
  // separator, as "Tutorial|3" does below.
  EXPECT_EQ(Extension_Prefs::EncodeStringArray("k", {}), "Aw==|");
  EXPECT_EQ(Extension_Prefs::EncodeStringArray("k", Array{"a", "bc"}), "AwEC|abc");
  EXPECT_EQ(Extension_Prefs::EncodeStringArray("k", Array{"", ""}), "AwAA|");

  const std::vector<std::vector<std::string>> arrays = {
      {},
      {""},
      {"Tutorial1", "", "Tutorial|3", "ação"},
      {std::string(255, 'x'), std::string(255, 'y')},
      std::vector<std::string>(300, "z"),
  };
  for (const auto& array : arrays) {
    ASSERT_TRUE(Extension_Prefs::SetStringArray("k", Array(array.begin(), array.end())));
    EXPECT_EQ(Extension_Prefs::GetStringArray("k"), array);
  }
  EXPECT_EQ(log.count(LogLevel::Error), 0);
}

// Entries are checked in order and the first bad one decides the message, as the last two cases
// show by swapping a null and a 300-character text. One error is logged per call, and the array
// stored earlier stays readable.
TEST_F(ExtensionPrefsTest, ARefusedArrayIsLoggedAndStoresNothing) {
  using Array = std::vector<std::optional<std::string>>;
  Extension_Prefs::SetStringArray("k", Array{"kept"});
  struct Case {
    Array values;
    const char* error;
  } cases[] = {
      {{"a", std::nullopt}, "Can't save null entries in the string array when setting k"},
      {{std::string(256, 'x')}, "Strings cannot be longer than 255 characters when setting k"},
      {{std::nullopt, std::string(300, 'x')}, "Can't save null entries in the string array when setting k"},
      {{std::string(300, 'x'), std::nullopt}, "Strings cannot be longer than 255 characters when setting k"},
  };
  for (const auto& c : cases) {
    log.clear();
    EXPECT_FALSE(Extension_Prefs::SetStringArray("k", c.values));
    EXPECT_EQ(log.count(LogLevel::Error, c.error), 1) << c.error;
    EXPECT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(Extension_Prefs::GetStringArray("k"), std::vector<std::string>{"kept"});
  }
}

TEST_F(ExtensionPrefsTest, ReadingADamagedArrayLogsAndGivesAnEmptyArray) {
  const std::string corrupt = "Corrupt preference file for k";
  struct Case {
    std::string text;
    std::vector<std::string> result;
    std::string error;  // empty: none
  } cases[] = {
      {"abc", {}, corrupt},                               // no separator
      {"|abc", {}, corrupt},                              // separator first
      {"Aw=|x", {}, corrupt},                             // separator before the fifth character
      {"AgEC|abc", {}, "k is not a string array"},        // first header byte 2
      {base64Encode("\x04\x01") + "|a", {}, "k is not a string array"},
      {"AwEC|ab", {}, corrupt},                           // lengths promise more than is there
      {base64Encode("\x03\xff") + "|abc", {}, corrupt},
      {"A@==|x", {}, corrupt},                            // not Base64
      {"Aw=A|x", {}, corrupt},
      {"AwEC|abcdef", {"a", "bc"}, ""},                   // text after the last element is ignored
      {"Aw==|", {}, ""},
      {base64Encode(std::string_view("\x03\x00\x01", 3)) + "|x", {"", "x"}, ""},
      {"Aw==|" + std::string(Extension_Prefs::kMaxStringArrayText, 'x'), {}, corrupt},
  };
  // The last text has a valid header for an empty array, and text after the last element is
  // otherwise ignored. What gets it refused is its size, five characters more than
  // kMaxStringArrayText.
  for (const auto& c : cases) {
    log.clear();
    store().setString("k", c.text);
    EXPECT_EQ(Extension_Prefs::GetStringArray("k"), c.result) << c.text.substr(0, 20);
    if (c.error.empty()) {
      EXPECT_EQ(log.count(LogLevel::Error), 0) << c.text.substr(0, 20);
    } else {
      EXPECT_EQ(log.count(LogLevel::Error, c.error), 1) << c.text.substr(0, 20);
    }
  }
}

TEST_F(ExtensionPrefsTest, AMissingOrNonStringArrayEntry) {
  EXPECT_TRUE(Extension_Prefs::GetStringArray("k").empty());
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  // An absent key is a normal empty array and logs nothing, whereas an entry of another type
  // counts as corrupt.
  store().setInt("k", 3);
  EXPECT_TRUE(Extension_Prefs::GetStringArray("k").empty());
  EXPECT_EQ(log.count(LogLevel::Error, "Corrupt preference file for k"), 1);
}

TEST_F(ExtensionPrefsTest, ADateIsStoredInTheBinaryFormAcrossTwoHalves) {
  const int64_t plus2 = 2 * kTicksPerHour;
  DateTime utc = *DateTime::fromCivil(2026, 12, 23, 9, 12, 2, 0, DateKind::Utc);
  EXPECT_EQ(Extension_Prefs::GetDate("d", 0), std::nullopt);
  ASSERT_TRUE(Extension_Prefs::SetDate("d", utc, plus2));
  // The offset of 2 hours leaves a UTC moment unchanged, so the stored number equals the one made
  // with offset 0. For the local moment below it matters: 10:00 at +2 is 08:00 UTC, which a reader
  // at +5 sees as 13:00.
  EXPECT_EQ(Extension_Prefs::GetLong("d"), utc.toBinary(0));
  EXPECT_EQ(Extension_Prefs::GetDate("d", plus2), utc);

  // A local moment is the same instant for a reader in another offset.
  DateTime local = *DateTime::fromCivil(2026, 12, 23, 10, 0, 0, 0, DateKind::Local);
  Extension_Prefs::SetDate("d", local, plus2);
  EXPECT_EQ(Extension_Prefs::GetDate("d", 5 * kTicksPerHour),
            DateTime::fromCivil(2026, 12, 23, 13, 0, 0, 0, DateKind::Local));
}

TEST_F(ExtensionPrefsTest, ADateIsPresentOnlyWhenItsLowHalfIs) {
  store().setInt("d_highBits", 5);
  EXPECT_EQ(Extension_Prefs::GetDate("d", 0), std::nullopt);
  // With only the low half present the high half reads as zero, so the number is 77: that many
  // ticks and no kind bits, hence Unspecified.
  store().setInt("d_lowBits", 77);
  store().deleteKey("d_highBits");
  EXPECT_EQ(Extension_Prefs::GetDate("d", 0), (DateTime{77, DateKind::Unspecified}));

  // A number whose tick field lies beyond year 9999 is no date.
  Extension_Prefs::SetLong("d", std::numeric_limits<int64_t>::max() >> 1);
  // An absent date and one out of range both come back as nullopt; the log entry is what tells
  // them apart.
  EXPECT_EQ(Extension_Prefs::GetDate("d", 0), std::nullopt);
  EXPECT_EQ(log.count(LogLevel::Error, "The date stored under d is out of range"), 1);
}

TEST_F(ExtensionPrefsTest, ADateTextIsWrittenAndReadInTheLocalesFormat) {
  DateTime m = *DateTime::fromCivil(2026, 12, 23, 9, 12, 2, 0, DateKind::Local);
  EXPECT_EQ(Extension_Prefs::GetDateText("t", "pt-BR"), std::nullopt);
  ASSERT_TRUE(Extension_Prefs::SetDateText("t", m, "pt-BR"));
  EXPECT_EQ(store().getString("t"), "23/12/2026 09:12:02");
  // The text goes no finer than seconds, so the moment comes back equal only because its fraction
  // is zero. Reading needs the locale used for writing, since the text does not record it.
  EXPECT_EQ(Extension_Prefs::GetDateText("t", "pt-BR"), m);
  EXPECT_EQ(Extension_Prefs::GetDateText("t", "en-US"), std::nullopt);  // day 23 is no month

  Extension_Prefs::SetDateText("t", m);
  EXPECT_EQ(store().getString("t"), "12/23/2026 9:12:02 AM");
  EXPECT_EQ(Extension_Prefs::GetDateText("t"), m);
  store().setString("t", "yesterday");
  EXPECT_EQ(Extension_Prefs::GetDateText("t"), std::nullopt);
}

}  // namespace
}  // namespace qv
