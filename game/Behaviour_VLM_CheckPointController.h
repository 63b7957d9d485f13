#pragma once
// The obstacle course's keeper of the last checkpoint, on the player's body.
// The checkpoint starts where the body starts; checkpoint zones move it on.
// Returning to it moves the whole rig (the body's parent when it has one, so
// the hammer comes along) and stops every body of the rig, so the player
// does not arrive with the speed of the fall.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_VLM_CheckPointController : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_CheckPointController>& s);

  void LoadCheckPoint();
  void SetCheckPoint(Vec3 position);
  Vec3 checkPoint() const { return _checkPoint; }

  void onCreate() override;

 private:
  Vec3 _checkPoint{};
};

}  // namespace qv
