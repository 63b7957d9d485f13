/*
 * Checks parseJsonDocument by using Json::parse as the reference: each text goes through both, and
 * sameTree compares the results after toJson turns the document back into Json. documentOf is
 * tested by a round trip from Json to a document and back. Further tests read values straight from
 * a document without converting it, and make sure that repeated keys are refused, with manyKeys
 * building the large objects.
 */
#include <gtest/gtest.h>

#include "platform/schema/JsonText.h"

namespace qv::testing {
namespace {

// Json's == takes 1 and 1u for equal; the codecs tell them apart, so kinds are compared too.
bool sameTree(const Json& a, const Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!sameTree(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    // The sizes are known to be equal, so one end test serves both iterators. Keys are compared
    // position by position, so the same members in another order do not match.
    auto ia = a.items().begin(), ib = b.items().begin();
    for (; ia != a.items().end(); ++ia, ++ib)
      if (ia.key() != ib.key() || !sameTree(ia.value(), ib.value())) return false;
    return true;
  }
  return a == b;
}

// The entry at repeatAt is named k2 but keeps its own number: with 16, the text holds "k2": 2 and
// later "k2": 16. The default -1 matches no index, so all keys differ.
std::string manyKeys(int n, int repeatAt = -1) {
  std::string text = "{";
  for (int i = 0; i < n; ++i) text += (i ? ", \"k" : "\"k") + std::to_string(i == repeatAt ? 2 : i) + "\": " + std::to_string(i);
  return text + "}";
}

TEST(JsonDocument, HoldsWhatTheTextSaysInOrderWithItsKinds) {
  std::string longList = "[";
  // Runs from -500 to 499, so one long list mixes negative and non-negative integers, which are
  // different kinds.
  for (int i = 0; i < 1000; ++i) longList += (i ? ", " : "") + std::to_string(i - 500);
  longList += "]";
  // 18446744073709551615 is the largest unsigned 64-bit value and would not fit a signed one.
  // 2.5e3 equals 2500 but must stay a floating-point number.
  const std::string texts[] = {
      "null", "true", "-7", "7", "18446744073709551615", "2.5e3", "\"\"",
      R"("esc \"q\" \\ \n \u00e9 \ud83d\ude00")",
      "[]", "{}", "[[], {}, [[1]], {\"a\": {}}]",
      R"({"z": 1, "a": [1, -1, 1.5, "x", null, false], "m": {"k\u00e9y": {"ref": "A/B"}}})",
      manyKeys(40), longList,
      // Keys repeated from object to object, some alike in length and in their first, middle and last letters.
      R"([{"abcde": 1, "axcde": 2}, {"axcde": 3, "abcde": 4, "abcdf": 5}, {"abcde": {"axcde": 6, "abcde": 7}}])",
      "// a comment\n{\"a\": /* inline */ [1, 2]}",
  };
  for (const std::string& text : texts) {
    JsonTextError e;
    auto doc = parseJsonDocument(text, e);
    ASSERT_TRUE(doc) << text << ": " << e.message;
    const Json expected = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    EXPECT_TRUE(sameTree(toJson(doc->root()), expected)) << text;
    EXPECT_TRUE(sameTree(toJson(documentOf(expected).root()), expected)) << text;
  }
}

TEST(JsonDocument, ReadsValuesInPlace) {
  JsonTextError e;
  auto parsed = parseJsonDocument(R"({"list": [1, -2, 3.5, "s"], "flag": true, "empty": ""})", e);
  ASSERT_TRUE(parsed);
  // Values live in the document's blocks, so a moved document keeps them.
  JsonDocument doc = std::move(*parsed);
  const JsonValue* list = doc.root().find("list");
  ASSERT_TRUE(list && list->isArray());
  ASSERT_EQ(list->size(), 4u);
  // An integer without a minus sign is held as Unsigned, even one as small as 1.
  EXPECT_EQ((*list)[0].kind(), JsonValue::Kind::Unsigned);
  EXPECT_EQ((*list)[1].integer(), -2);
  EXPECT_EQ((*list)[2].number(), 3.5);
  EXPECT_EQ((*list)[3].string(), "s");
  EXPECT_TRUE(doc.root().find("flag")->boolean());
  EXPECT_TRUE(doc.root().find("empty")->isString());
  EXPECT_EQ(doc.root().find("missing"), nullptr);
  // Looking up a key in a list gives null, just as a missing key does in an object.
  EXPECT_EQ(list->find("list"), nullptr);
  EXPECT_EQ(doc.root().members()[2].key, "empty");
}

TEST(JsonDocument, RefusesARepeatedKeyInALargeObject) {
  JsonTextError e;
  EXPECT_TRUE(parseJsonDocument(manyKeys(40), e));
  // The second k2 comes right after the first, in the middle, and as the last of 40 entries, so
  // the check must cover the whole object.
  for (int at : {3, 16, 39}) {
    EXPECT_FALSE(parseJsonDocument(manyKeys(40, at), e)) << at;
    EXPECT_EQ(e.message, "the key \"k2\" appears twice in one object");
  }
  // Keys are compared after their escapes are read.
  EXPECT_FALSE(parseJsonDocument(R"({"a": 1, "\u0061": 2})", e));
}

}  // namespace
}  // namespace qv::testing
