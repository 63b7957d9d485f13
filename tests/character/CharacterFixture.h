#pragma once
// A runtime with a main camera, a root canvas of one pixel per unit and the
// character, catalogue, core, physics and animation types registered.
#include <string>

#include "character/RegisterCharacter.h"
#include "components/RegisterComponents.h"
#include "core/RegisterCore.h"
#include "platform/anim/RegisterAnim.h"
#include "platform/input/InputState.h"
#include "platform/input/RegisterInput.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/Camera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/ui/RegisterUi.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class CharacterFixture : public TestRuntime {
 protected:
  CharacterFixture() {
    registerUiComponents(registry);
    registerInputComponents(registry);
    registerPhysicsComponents(registry);
    registerAnimComponents(registry);
    registerCoreComponents(registry);
    registerComponentsComponents(registry);
    registerCharacterComponents(registry);
    SceneObject& o = make("Main Camera");
    o.setTag("MainCamera");
    camera = &o.addComponent<Camera>();
    canvasObject = &make("Canvas");
    canvasObject->addComponent<UiCanvas>().scaleFactor = 1;
  }

  float step() const { return rt->time().physicsStep; }
  void steps(int n) { frames(n, step()); }

  // A joystick area of 200 x 200 pixels in the lower-left corner with its
  // background centred at (100, 100) and a handle range of 50 pixels.
  template <class Stick>
  Stick& joystick(const std::string& name = "Stick") {
    UiRect& area = box(name, *canvasObject, {0, 0}, {0, 0}, {200, 200});
    Stick& stick = area.object().addComponent<Stick>();
    stick.background = &box("Background", area.object(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    stick.handle = &box("Handle", stick.background->object(), {0.5f, 0.5f}, {0, 0}, {30, 30});
    stick.handleRange = 50;
    return stick;
  }
  UiRect& box(const std::string& name, SceneObject& parent, Vec2 pivot, Vec2 at, Vec2 size) {
    auto& r = make(name, &parent.transform()).addComponent<UiRect>();
    r.anchorMin = r.anchorMax = r.pivot = pivot;
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return r;
  }

  Registry registry;  // timed calls find operations by name
  Camera* camera = nullptr;
  SceneObject* canvasObject = nullptr;
  InputState& input = rt->system<InputState>();
};

}  // namespace qv::testing
