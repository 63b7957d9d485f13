#pragma once
// A runtime with its input state and a root canvas of one pixel per unit on
// the default 1080 x 1920 screen. Reports made between frames take effect in
// the next frame's input step, so tests feed fingers and keys directly.
#include <string>
#include <vector>

#include "platform/input/InputState.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class InputFixture : public TestRuntime {
 protected:
  InputState& input = rt->system<InputState>();
  TouchInput& touch = rt->system<InputState>().touchInput();
  KeyInput& keys = rt->system<InputState>().keyInput();

  UiCanvas& canvas(float scaleFactor = 1) {
    auto& c = make("Canvas").addComponent<UiCanvas>();
    c.scaleFactor = scaleFactor;
    return c;
  }

  // A rectangle under `parent` with its pivot (and anchors) at `pivot`, placed at `at` units from the anchor.
  UiRect& box(const std::string& name, SceneObject& parent, Vec2 pivot, Vec2 at, Vec2 size) {
    auto& r = make(name, &parent.transform()).addComponent<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = pivot;
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return r;
  }

  // The first finger in the list; a copy, so it can be kept across frames.
  Finger first() const {
    EXPECT_FALSE(touch.fingers().empty());
    return touch.fingers().empty() ? Finger{} : touch.fingers().front();
  }
};

}  // namespace qv::testing
