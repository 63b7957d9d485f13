#pragma once
// A checkpoint zone: a trigger volume that, when the player enters it, makes
// its spawn point (this object's position unless one is set) the player's
// last checkpoint.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_VLM_CheckPoint : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_CheckPoint>& s);

  void onOverlapBegin(Collider& other) override;

 private:
  Ref<Transform> _spawnPoint;
};

}  // namespace qv
