#pragma once
// The hammer test course of the game's project, loaded in-process with every
// component type of the player registered, and driven by the input scripts of
// assets/scripts/ exactly as `qorva play --input` drives it.
#include <memory>
#include <string>

#include "apps/qorva/Registration.h"
#include "core/GameManager.h"
#include "game/Behaviour_VLM_CheckPointController.h"
#include "game/Behaviour_VLM_HammerRotation.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/InputState.h"
#include "platform/physics/RigidBody.h"
#include "platform/scenes/SceneApi.h"
#include "tests/support/TestRuntime.h"

namespace qv::testing {

class CourseFixture : public TestRuntime {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  CourseFixture() {
    app::registerAllComponents();
    scenes = openScenes(*rt, ProjectFiles::open(QORVA_ASSETS), Registry::global());
    scenes->load("HammerTest");
    joystickRig = rt->findObject("Player");
    touchRig = rt->findObject("PlayerTouch");
  }
  ~CourseFixture() override {
    if (script) rt->system<InputState>().removeSource(*script);
    scenes.reset();
  }

  // Plays assets/scripts/<name> from the next frame on.
  void play(const std::string& name) {
    std::string path = std::string(QORVA_ASSETS) + "/scripts/" + name;
    script = std::make_unique<InputScriptPlayer>(*rt, InputScript::load(path), name);
    rt->system<InputState>().addSource(*script);
  }
  void run(double seconds) { advance(seconds, kFrame); }

  // The rig that plays; platforms re-parent it, so it is held rather than looked up.
  SceneObject& rig() const { return touchMode ? *touchRig : *joystickRig; }
  Transform& body() const { return rig().findChild("Body")->transform(); }
  SceneObject& hammer() const { return *rig().findChild("Hammer"); }
  RigidBody& hammerBody() const { return *hammer().getComponent<RigidBody>(); }
  // The hammer's turn about world z, degrees in (-180, 180]; 0 is upright.
  float hammerAngle() const {
    float z = hammer().transform().euler().z;
    return z > 180 ? z - 360 : z;
  }
  GameManager& game() const { return *GameManager::instance; }

  OpenScenes scenes;
  std::unique_ptr<InputScriptPlayer> script;
  Ref<SceneObject> joystickRig, touchRig;
  bool touchMode = false;
};

}  // namespace qv::testing
