// A finger record written as a file reads back field for field, placeholders
// and snapshots included; members at their default are left out of the file.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "recorders/FingerRecordFile.h"

namespace qv {
namespace {

TEST(FingerRecordFile, WhatIsWrittenReadsBackFieldForField) {
  Finger none;
  none.ghost = true;
  none.age = -1;
  Finger tap;
  tap.index = 3;
  tap.age = 0.1f;
  tap.lastSet = true;
  tap.tap = true;
  tap.tapCount = 2;
  tap.ghost = true;
  tap.lastPressure = 0.5f;
  tap.startScreenPosition = {10, 20};
  tap.lastScreenPosition = {11, 21};
  tap.screenPosition = {12.5f, 22};
  tap.startedOverUi = true;
  tap.snapshots = std::make_shared<std::vector<FingerSnapshot>>(std::vector<FingerSnapshot>{{0, {10, 20}}, {0.05f, {12.5f, 22}}});
  Data_FingerRecord record;
  record.AddFinger(none);
  record.AddFinger(tap);

  const std::string text = fingerRecordJson(record);
  const auto written = nlohmann::json::parse(text)["fields"]["_recordedFingers"];
  EXPECT_EQ(written[0].size(), 2u) << written[0];  // age and ghost: the rest is at its default
  const auto file = std::filesystem::temp_directory_path() / ("finger-record-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << text;
  Data_FingerRecord back = readFingerRecordFile(file);
  std::filesystem::remove(file);

  ASSERT_EQ(back.recordedFingers().size(), 2u);
  const Finger& a = back.recordedFingers()[0];
  EXPECT_EQ(a.age, -1);
  EXPECT_TRUE(a.ghost);
  EXPECT_FALSE(a.set);
  const Finger& b = back.recordedFingers()[1];
  EXPECT_EQ(b.index, 3);
  EXPECT_FLOAT_EQ(b.age, 0.1f);
  EXPECT_TRUE(b.lastSet && b.tap && b.ghost && b.startedOverUi);
  EXPECT_FALSE(b.set || b.swipe || b.old || b.expired);
  EXPECT_EQ(b.tapCount, 2);
  EXPECT_FLOAT_EQ(b.lastPressure, 0.5f);
  EXPECT_EQ(b.startScreenPosition, (Vec2{10, 20}));
  EXPECT_EQ(b.lastScreenPosition, (Vec2{11, 21}));
  EXPECT_EQ(b.screenPosition, (Vec2{12.5f, 22}));
  ASSERT_TRUE(b.snapshots);
  ASSERT_EQ(b.snapshots->size(), 2u);
  EXPECT_FLOAT_EQ((*b.snapshots)[1].age, 0.05f);
  EXPECT_EQ((*b.snapshots)[1].screenPosition, (Vec2{12.5f, 22}));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// The records of one touch share one growing snapshot list; the file holds it once and the
// records read back share it again. A new touch has a list of its own.
TEST(FingerRecordFile, TheRecordsOfATouchShareOneSnapshotList) {
  auto path = std::make_shared<std::vector<FingerSnapshot>>(std::vector<FingerSnapshot>{{0, {1, 1}}, {0.1f, {2, 2}}});
  auto next = std::make_shared<std::vector<FingerSnapshot>>(std::vector<FingerSnapshot>{{0, {9, 9}}});
  Data_FingerRecord record;
  for (int frame = 0; frame < 3; ++frame) {
    Finger f;
    f.set = true;
    f.lastSet = frame > 0;
    f.age = 0.1f * float(frame);
    f.snapshots = path;
    record.AddFinger(f);
  }
  Finger again;  // put down in the next frame: a new touch
  again.set = true;
  again.snapshots = next;
  record.AddFinger(again);

  const std::string text = fingerRecordJson(record);
  const auto fingers = nlohmann::json::parse(text)["fields"]["_recordedFingers"];
  EXPECT_TRUE(fingers[0].contains("snapshots"));
  EXPECT_FALSE(fingers[1].contains("snapshots"));
  EXPECT_FALSE(fingers[2].contains("snapshots"));
  EXPECT_TRUE(fingers[3].contains("snapshots"));

  const auto file = std::filesystem::temp_directory_path() / ("finger-touch-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << text;
  Data_FingerRecord back = readFingerRecordFile(file);
  std::filesystem::remove(file);
  const auto& f = back.recordedFingers();
  ASSERT_EQ(f.size(), 4u);
  ASSERT_TRUE(f[0].snapshots);
  EXPECT_EQ(f[0].snapshots->size(), 2u);
  EXPECT_EQ(f[1].snapshots, f[0].snapshots);
  EXPECT_EQ(f[2].snapshots, f[0].snapshots);
  ASSERT_TRUE(f[3].snapshots);
  EXPECT_NE(f[3].snapshots, f[0].snapshots);
  EXPECT_EQ((*f[3].snapshots)[0].screenPosition, (Vec2{9, 9}));
}

}  // namespace
}  // namespace qv
