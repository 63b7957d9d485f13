// The win panel's lines, laid out as the level kit places them: in each state the panel can be in
// (the video offered, the video failed, the coins doubled) no two of its visible texts share a
// pixel of the screen. The leaderboard's rows are laid out by their own list and left out.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "apps/qorva/Registration.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "runner/PlaySession.h"
#include "tests/apps/qorva/RunProgram.h"

namespace qv::testing {
namespace {

struct Line {
  std::string path, text;
  Rect rect;
};

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<Line> visibleLines(Runtime& rt) {
  std::vector<Line> lines;
  for (Scene* s : rt.scenes())
    for (SceneObject* root : s->roots()) {
      SceneObject* panel = root->findByPath("Hud/WinPanel");
      if (!panel || !panel->activeInHierarchy()) continue;
      SceneObject* board = panel->findChild("Board");
      panel->visit([&](SceneObject& o) {
        for (SceneObject* p = &o; p; p = p->parent())
          if (p == board) return;
        UiText* text = o.getComponent<UiText>();
        UiRect* rect = o.getComponent<UiRect>();
        if (o.activeInHierarchy() && text && rect && !text->text().empty())
          lines.push_back({o.path(), text->text(), rect->screenRect()});
      });
    }
  return lines;
}

class WinPanelLayout : public ::testing::Test {
 protected:
  WinPanelLayout() { app::registerAllComponents(); }
  TempFolder dir;

  // Level 2 (its hold zone pays coins at the start, so the video is offered), won at frame 120.
  std::vector<Line> linesAfter(const std::string& ads, const std::string& taps) {
    writeText(dir.file(ads + ".jsonl"),
              "{\"frame\": 120, \"event\": \"call\", \"object\": \"Game/GameManager\", \"op\": \"WinGame\"}\n" + taps);
    app::PlayOptions o;
    o.project = QORVA_ASSETS;
    o.headless = true;
    o.scene = "Level2";
    o.frames = 200;
    o.prefs = dir.file(ads + ".db");
    o.input = dir.file(ads + ".jsonl");
    o.ads = ads;
    o.network = "off";
    std::ostringstream err;
    app::PlaySession session(o, err);
    EXPECT_TRUE(session.start()) << err.str();
    session.run(*o.frames);
    return visibleLines(session.runtime());
  }
};

TEST_F(WinPanelLayout, NoTwoLinesOfThePanelOverlapInAnyOfItsStates) {
  const std::string bonus = "{\"frame\": 150, \"event\": \"call\", \"object\": \"Game/Hud/WinPanel/Bonus\", \"op\": \"click\"}\n";
  struct State {
    std::string name, ads, taps, mustShow;
  };
  for (const State& s : {State{"offered", "earn", "", "Watch a video: x2"},
                         State{"failed", "fail", bonus, "No video this time. Try again"},
                         State{"doubled", "earn", bonus, "Coins doubled!"}}) {
    SCOPED_TRACE(s.name);
    const std::vector<Line> lines = linesAfter(s.ads, s.taps);
    bool shown = false;
    for (const Line& l : lines) shown |= l.text == s.mustShow;
    EXPECT_TRUE(shown) << "the panel is not in the state under test";
    for (size_t i = 0; i < lines.size(); ++i)
      for (size_t j = i + 1; j < lines.size(); ++j)
        EXPECT_FALSE(overlap(lines[i].rect, lines[j].rect))
            << "\"" << lines[i].text << "\" (" << lines[i].path << ") overlaps \"" << lines[j].text << "\" ("
            << lines[j].path << ")";
  }
}

}  // namespace
}  // namespace qv::testing
