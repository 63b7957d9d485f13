#pragma once
// Runs an after-image trail only while the hammer swings fast: the trail
// starts when the hammer's spin rises to `_minSpeed` (radians a second about
// any axis) and stops when it falls below it again, so a slow turn or a
// hammer at rest leaves nothing behind.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_GhostTrail;
class RigidBody;

class Behaviour_VLM_SwingTrail : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_SwingTrail>& s);

  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onDisable() override;

  bool trailRunning() const { return _running; }
  // How many times the trail was started.
  int trailStarts() const { return _starts; }

 private:
  Ref<RigidBody> _body;
  Ref<Behaviour_GhostTrail> _trail;
  float _minSpeed = 7;
  bool _running = false;
  int _starts = 0;
};

}  // namespace qv
