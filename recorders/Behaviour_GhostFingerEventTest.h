#pragma once
// A visual check that replayed touches arrive: hides an object while a finger
// is down and shows it again when the finger lifts.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
struct Finger;

class Behaviour_GhostFingerEventTest : public Component {
 public:
  static void describe(Schema<Behaviour_GhostFingerEventTest>& s);

  void onEnable() override;
  void onDisable() override;

  Ref<SceneObject> _test;

 private:
  void fingerDown(const Finger& f);
  void fingerUp(const Finger& f);
};

}  // namespace qv
