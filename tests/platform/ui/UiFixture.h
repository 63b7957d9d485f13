#pragma once
// A runtime with a root canvas on the default 1080 x 1920 screen and helpers
// that place rectangles by their bottom-left corner, in canvas units.
#include <string>
#include <vector>

#include "platform/events/Delegate.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class UiFixture : public TestRuntime {
 protected:
  UiCanvas& makeCanvas(const std::string& name, int sortOrder = 0, Transform* parent = nullptr) {
    SceneObject& o = make(name, parent);
    auto& c = o.addComponent<UiCanvas>();
    c.sortOrder = sortOrder;
    return c;
  }

  // An object under `parent` whose rectangle starts at `corner` with `size`.
  SceneObject& box(const std::string& name, SceneObject& parent, Vec2 corner, Vec2 size) {
    SceneObject& o = make(name, &parent.transform());
    auto& r = o.addComponent<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = {0, 0};
    r.anchoredPosition = corner;
    r.sizeDelta = size;
    return o;
  }

  template <class T>
  T& widget(const std::string& name, SceneObject& parent, Vec2 corner, Vec2 size) {
    return box(name, parent, corner, size).template addComponent<T>();
  }

  UiSystem& ui() { return rt->system<UiSystem>(); }

  void tap(Vec2 at) {
    ui().pointerDown(1, at);
    ui().pointerUp(1, at);
  }

  template <class T>
  static Delegate<void(T)> recorder(std::vector<T>& out) {
    return Delegate<void(T)>::lambda([&out](T v) { out.push_back(v); });
  }
  static Delegate<void()> counter(int& n) {
    return Delegate<void()>::lambda([&n] { ++n; });
  }
};

}  // namespace qv::testing
