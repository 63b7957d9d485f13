// The debugger's platform tools: the performance monitor's measures, the console's coloured
// recent log and the inspector's live fields and edits.
#include <gtest/gtest.h>

#include "platform/debug/InGameConsole.h"
#include "platform/debug/PerformanceMonitor.h"
#include "platform/debug/RegisterDebug.h"
#include "platform/debug/SceneExplorer.h"
#include "platform/render/RegisterRender.h"
#include "platform/render/RenderSystem.h"
#include "platform/schema/Schema.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {
namespace {

class Test_Tuned : public Component {
 public:
  float speed = 2.5f;
  int32_t lives = 3;
  bool armed = false;
  std::string label = "x";
  static void describe(Schema<Test_Tuned>& s) {
    s.field("speed", &Test_Tuned::speed).field("lives", &Test_Tuned::lives).field("armed", &Test_Tuned::armed).field("label", &Test_Tuned::label);
  }
};

class DebugTools : public TestRuntime {
 protected:
  DebugTools() {
    registerUiComponents(registry);
    registerDebugComponents(registry);
    registry.component<Test_Tuned>("Test_Tuned");
    canvas = &make("Canvas");
    canvas->addComponent<UiCanvas>();
  }
  // A UI child with a rectangle filling its parent and optionally a text.
  SceneObject& area(const std::string& name, bool withText) {
    SceneObject& o = make(name, &canvas->transform());
    o.addComponent<UiRect>().stretchToParent();
    if (withText) o.addComponent<UiText>();
    return o;
  }
  Registry registry;
  SceneObject* canvas = nullptr;
};

TEST_F(DebugTools, TheMonitorCountsFramesObjectsAndDrawCallsAndGraphsTheFrameTimes) {
  rt->system<RenderSystem>();  // the monitor counts the draw calls of this runtime's renderer
  SceneObject& text = area("Text", true);
  SceneObject& graph = area("Graph", false);
  SceneObject& o = scene().createAsleep("Monitor");
  auto& m = o.addComponent<PerformanceMonitor>();
  m.text = text.getComponent<UiText>();
  m.graph = graph.getComponent<UiRect>();
  m.bars = 10;
  o.addComponent<UiImage>();  // something to draw
  o.addComponent<UiRect>();
  o.setActive(false);
  scene().wake(o);
  EXPECT_EQ(m.stats(), nullptr);  // switched off: measures nothing
  o.setActive(true);
  frames(5, 1.0 / 60.0);
  frames(1, 1.0 / 20.0);
  ASSERT_NE(m.stats(), nullptr);
  EXPECT_EQ(m.stats()->samples().size(), 6u);
  EXPECT_NEAR(m.stats()->samples().back().frameSeconds, 0.05, 1e-6);
  EXPECT_EQ(m.stats()->samples().back().physicsSteps, 2);  // 0.05 s of 0.02 s steps, with the carry
  EXPECT_GT(m.stats()->samples().back().drawCalls, 0);
  const std::string report = m.report();
  EXPECT_NE(report.find("FPS 45.0\nFrame 22.2 ms"), std::string::npos) << report;  // six frames over 0.1333 s
  EXPECT_NE(report.find("Objects " + std::to_string(scene().allObjects().size())), std::string::npos) << report;
  // Ten bars, drawn before the frame's own sample: the four without a sample yet are hidden, and
  // one frame on, the slow frame's bar is the newest and the tallest.
  frames(1, 1.0 / 60.0);
  ASSERT_EQ(graph.transform().children().size(), 10u);
  int shown = 0;
  for (Transform* bar : graph.transform().children()) shown += bar->object().activeSelf();
  EXPECT_EQ(shown, 6);
  auto height = [&](size_t i) { return graph.transform().children()[i]->object().getComponent<UiRect>()->sizeDelta.y; };
  EXPECT_GT(height(9), height(8));
  EXPECT_EQ(graph.transform().children()[9]->object().getComponent<UiImage>()->color.r, 0.95f);  // red: 50 ms
}

TEST_F(DebugTools, TheConsoleShowsTheNewestEntriesColouredByLevel) {
  SceneObject& lines = area("Lines", false);
  SceneObject& o = scene().createAsleep("Console");
  auto& c = o.addComponent<InGameConsole>();
  c.lines = lines.getComponent<UiRect>();
  c.lineCount = 3;
  c.maxCharacters = 10;
  o.setActive(false);
  scene().wake(o);
  Log::info("before it was shown");  // heard while switched off
  Log::warning("careful");
  Log::error("broken\nsecond line");
  Log::info("newest entry, long enough to be cut");
  o.setActive(true);
  frames(1);
  ASSERT_EQ(lines.transform().children().size(), 3u);
  auto line = [&](size_t i) { return lines.transform().children()[i]->object().getComponent<UiText>(); };
  EXPECT_EQ(line(0)->text(), "careful");
  EXPECT_EQ(line(0)->color, c.warningColor);
  EXPECT_EQ(line(1)->text(), "broken");
  EXPECT_EQ(line(1)->color, c.errorColor);
  EXPECT_EQ(line(2)->text(), "newest en…");
  EXPECT_EQ(line(2)->color, c.infoColor);
}

TEST_F(DebugTools, TheInspectorShowsTheTreeAndEditsNumbersAndBooleansLive) {
  SceneObject& player = make("Player");
  SceneObject& hand = make("Hand", &player.transform());
  auto& tuned = hand.addComponent<Test_Tuned>();
  SceneObject& tree = area("Tree", true);
  SceneObject& detail = area("Detail", true);
  SceneObject& o = make("Inspector");
  auto& ins = o.addComponent<SceneExplorer>();
  ins.treeText = tree.getComponent<UiText>();
  ins.detailText = detail.getComponent<UiText>();
  ins.step = 0.5f;
  ins.SelectObject("Player/Hand");
  EXPECT_NE(ins.tree().find(">   Hand\n"), std::string::npos) << ins.tree();
  EXPECT_EQ(ins.details().rfind("Player/Hand\nTransform\n> position.x: 0.0\n", 0), 0u) << ins.details();
  ins.IncreaseField();  // the transform's numbers come first
  EXPECT_EQ(hand.transform().localPosition().x, 0.5f);
  ins.SelectPreviousField();  // wraps to the last field
  EXPECT_EQ(ins.selectedFieldName(), "Test_Tuned.label");
  for (int i = 0; i < 10; ++i) ins.SelectNextField();  // round to the first component field
  EXPECT_NE(ins.details().find("Test_Tuned\n> speed: 2.5\n  lives: 3\n  armed: false\n  label: x"), std::string::npos)
      << ins.details();

  ins.IncreaseField();
  EXPECT_EQ(tuned.speed, 3.0f);
  ins.SelectNextField();
  ins.DecreaseField();  // whole numbers move by whole steps
  EXPECT_EQ(tuned.lives, 2);
  ins.SetFieldNumber(7.6f);
  EXPECT_EQ(tuned.lives, 8);
  ins.SelectNextField();
  ins.ToggleField();
  EXPECT_TRUE(tuned.armed);
  ins.IncreaseField();  // not a number: refused, unchanged
  EXPECT_TRUE(tuned.armed);
  EXPECT_TRUE(log.contains(LogLevel::Warning, "Inspector: Test_Tuned.armed is not a number"));
  ins.SelectNextField();
  ins.ToggleField();
  EXPECT_EQ(tuned.label, "x");

  tuned.lives = 42;  // changed by the game: shown at the next refresh
  frames(1);
  EXPECT_NE(detail.getComponent<UiText>()->text().find("lives: 42"), std::string::npos);
  ins.SelectNextObject();
  EXPECT_NE(ins.selected(), &hand);
  ins.SelectPreviousObject();
  EXPECT_EQ(ins.selected(), &hand);
}

}  // namespace
}  // namespace qv::testing
