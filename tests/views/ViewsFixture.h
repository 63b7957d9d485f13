#pragma once
// A fresh runtime with the core, UI and view types registered (copies and
// timed calls go through their descriptions), a root canvas on the default
// 1080 x 1920 screen and helpers for rectangles.
#include <string>

#include "core/GameManager.h"
#include "core/RegisterCore.h"
#include "platform/schema/Schema.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestRuntime.h"
#include "views/RegisterViews.h"

namespace qv::testing {

class ViewsFixture : public TestRuntime {
 protected:
  ViewsFixture() {
    registerCoreComponents(registry);
    registerUiComponents(registry);
    registerViewsComponents(registry);
  }

  GameManager& makeManager() { return make("GameManager").addComponent<GameManager>(); }

  UiCanvas& makeCanvas(const std::string& name = "Canvas") { return make(name).addComponent<UiCanvas>(); }

  // An object under `parent` whose rectangle starts at `corner` with `size`, in canvas units.
  SceneObject& box(const std::string& name, SceneObject& parent, Vec2 corner, Vec2 size) {
    SceneObject& o = make(name, &parent.transform());
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = corner;
    r.sizeDelta = size;
    return o;
  }

  Registry registry;
};

}  // namespace qv::testing
