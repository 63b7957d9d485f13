/*
 * Checks the general date and time text in both directions. Fixed tables pin what each locale
 * writes, a round trip shows that written text reads back to the same second, and a list of
 * malformed texts shows that the reader is strict about shape as well as range. Failed reads come
 * back as an empty optional.
 */
#include "platform/runtime/DateText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// An impossible date in a table throws here through value(), so it can't pass as a default moment.
// The kind defaults to local because that is what the reader returns.
DateTime at(int y, int mo, int d, int h, int mi, int s, DateKind k = DateKind::Local) {
  return DateTime::fromCivil(y, mo, d, h, mi, s, 0, k).value();
}

// Hours 0 and 12 are both written as 12 on the twelve-hour clock, told apart by AM and PM, and the
// year is padded to four digits. Locale names match in any letter case, the empty name and
// "invariant" give the same pattern, and fr-FR shows a locale that gets the en-US one.
TEST(DateText, EachLocaleWritesItsGeneralPattern) {
  struct Case {
    DateTime moment;
    const char* locale;
    const char* text;
  } cases[] = {
      {at(2026, 12, 23, 9, 12, 2), "en-US", "12/23/2026 9:12:02 AM"},
      {at(2026, 1, 5, 0, 5, 9), "en-US", "1/5/2026 12:05:09 AM"},
      {at(2026, 1, 5, 12, 0, 0), "en-US", "1/5/2026 12:00:00 PM"},
      {at(2026, 1, 5, 23, 59, 59), "en-US", "1/5/2026 11:59:59 PM"},
      {at(1, 1, 1, 0, 0, 0), "en-US", "1/1/0001 12:00:00 AM"},
      {at(2026, 12, 23, 9, 12, 2), "pt-BR", "23/12/2026 09:12:02"},
      {at(2026, 1, 5, 21, 0, 7), "PT-br", "05/01/2026 21:00:07"},
      {at(2026, 12, 23, 9, 12, 2), "", "12/23/2026 09:12:02"},
      {at(2026, 1, 5, 9, 12, 2), "invariant", "01/05/2026 09:12:02"},
      {at(2026, 12, 23, 15, 12, 2), "fr-FR", "12/23/2026 3:12:02 PM"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatGeneral(c.moment, c.locale), c.text) << c.locale;
}

TEST(DateText, WhatIsWrittenReadsBackInEveryLocale) {
  const DateTime moments[] = {at(2026, 12, 23, 9, 12, 2),  at(2024, 2, 29, 0, 0, 0),   at(2024, 2, 29, 12, 30, 0),
                              at(2025, 7, 4, 23, 59, 59),  at(1, 1, 1, 0, 0, 0),       at(9999, 12, 31, 23, 59, 59),
                              at(2026, 10, 10, 10, 10, 10)};
  for (const char* locale : {"en-US", "pt-BR", "", "invariant", "de-DE"}) {
    for (DateTime m : moments) {
      std::string text = formatGeneral(m, locale);
      EXPECT_EQ(parseGeneral(text, locale), m) << locale << " " << text;
    }
  }
  // Milliseconds are not written; the kind read back is always local.
  EXPECT_EQ(parseGeneral(formatGeneral(DateTime{at(2026, 1, 1, 1, 1, 1, DateKind::Utc).ticks + 1234}, "en-US")),
            at(2026, 1, 1, 1, 1, 1));
}

TEST(DateText, ReadingAcceptsOnlyThePatternsOwnShapes) {
  // Reading is a little wider than writing: en-US takes padded months, days and hours and any
  // letter case in the AM/PM mark. 9 Pm becomes hour 21.
  EXPECT_EQ(parseGeneral("01/05/2026 09:01:02 am", "en-US"), at(2026, 1, 5, 9, 1, 2));
  EXPECT_EQ(parseGeneral("1/5/2026 9:01:02 Pm", "en-US"), at(2026, 1, 5, 21, 1, 2));

  struct Bad {
    const char* locale;
    // A std::string keeps its length, so the entry with a NUL as its twentieth character reaches
    // the parser whole and isn't cut to a valid text.
    std::string text;
  } bad[] = {
      {"en-US", ""},
      {"en-US", "12/23/2026"},
      {"en-US", "13/1/2026 1:00:00 AM"},
      {"en-US", "2/30/2026 1:00:00 AM"},
      {"en-US", "2/29/2023 1:00:00 AM"},
      {"en-US", "1/1/2026 0:00:00 AM"},
      {"en-US", "1/1/2026 13:00:00 PM"},
      {"en-US", "1/1/2026 1:60:00 AM"},
      {"en-US", "1/1/2026 1:00:00"},
      {"en-US", "1/1/2026 1:00:00 XM"},
      {"en-US", " 1/1/2026 1:00:00 AM"},
      {"en-US", "1/1/2026 1:00:00 AM "},
      {"en-US", "001/1/2026 1:00:00 AM"},
      {"en-US", "1/1/26 1:00:00 AM"},
      {"en-US", "1/1/0000 1:00:00 AM"},
      {"en-US", "1-1-2026 1:00:00 AM"},
      {"en-US", std::string("1/1/2026 1:00:00 AM\0", 20)},
      {"en-US", "1/1/2026 1:00:00 AM" + std::string(100, ' ')},
      {"en-US", "23/12/2026 09:12:02"},
      {"pt-BR", "12/23/2026 9:12:02 AM"},
      {"pt-BR", "1/12/2026 09:12:02"},
      {"pt-BR", "23/12/2026 9:12:02"},
      {"pt-BR", "23/12/2026 24:00:00"},
      {"pt-BR", "31/04/2026 10:00:00"},
      {"invariant", "12/23/2026 09:12:02 AM"},
  };
  // The brackets make leading and trailing spaces visible in a failure message.
  for (const auto& b : bad) EXPECT_EQ(parseGeneral(b.text, b.locale), std::nullopt) << b.locale << " [" << b.text << "]";
}

}  // namespace
}  // namespace qv
