/*
 * Exercises two adapters directly, without a runtime: one flattens a JSON object into a map of
 * strings, the other turns analytics calls into JSON lines that go to a callback and are also kept
 * in a list. The lines are parsed back before they are compared, so key order and spacing do not
 * matter.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/adapters/JsonLinesAnalytics.h"
#include "platform/adapters/RemoteConfigSource.h"

namespace qv {
namespace {

TEST(RemoteConfigSource, KeepsTextsNumbersAndBooleansAndRefusesOtherDocuments) {
  auto values = RemoteConfigSource::parse(R"({"a": "x", "n": 2.5, "b": true, "nested": {"c": 1}, "list": [1]})");
  EXPECT_EQ(values, (std::map<std::string, std::string>{{"a", "x"}, {"n", "2.5"}, {"b", "true"}}));
  // A repeated key has to throw as well, because a plain nlohmann parse would silently keep just
  // one of the two values.
  for (const char* bad : {"", "[1]", "\"text\"", "{\"a\": ", "{\"a\": 1, \"a\": 2}"})
    EXPECT_THROW(RemoteConfigSource::parse(bad), std::runtime_error) << bad;
  EXPECT_THROW(RemoteConfigSource::parse(std::string(200, '[') + std::string(200, ']')), std::runtime_error);
  EXPECT_THROW(RemoteConfigSource::fromFile("/nonexistent/remote.json"), std::runtime_error);
}

TEST(JsonLinesAnalytics, WritesOneLinePerEventAndSurvivesTextThatIsNotUtf8) {
  std::vector<std::string> sink;
  JsonLinesAnalytics analytics(RemoteConfigSource::empty(), [&](const std::string& l) { sink.push_back(l); });
  analytics.designEvent("PurchaseItem:hat");
  // The byte 0xFF cannot occur in UTF-8 and nlohmann's dump throws on it by default, yet this
  // event must still give a line that parses.
  analytics.designEvent("bad\xff", 1.5f);
  analytics.progressionEvent(ProgressionStatus::Complete, "level_003", "bonus");
  EXPECT_EQ(analytics.remoteValue("game_version"), std::nullopt);
  // Three events give four lines: looking up the missing remote value is recorded too, last and
  // with a null value.
  ASSERT_EQ(sink.size(), 4u);
  EXPECT_EQ(sink, analytics.lines());
  EXPECT_EQ(nlohmann::json::parse(sink[0]), (nlohmann::json{{"event", "design"}, {"id", "PurchaseItem:hat"}}));
  EXPECT_EQ(nlohmann::json::parse(sink[1])["value"], 1.5);
  EXPECT_EQ(nlohmann::json::parse(sink[2])["id2"], "bonus");
  EXPECT_TRUE(nlohmann::json::parse(sink[3])["value"].is_null());
  EXPECT_TRUE(analytics.remoteReady());
}

}  // namespace
}  // namespace qv
