#pragma once
// Leaves after-images of an animated model while the trail runs: every
// `_ghostCreationTime` seconds a copy of the model appears where the model
// is, its animation switched off so its pose freezes, its first renderer
// drawn with `_ghostMaterial`, and `_ghostActiveTime` seconds later it is
// destroyed (also when the trail has stopped or its component is gone).
#include <memory>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Material;

class Behaviour_GhostTrail : public Component {
 public:
  static void describe(Schema<Behaviour_GhostTrail>& s);

  void StartTrail();
  void StopTrail();
  // One after-image now; the trail's repetition calls it by name.
  void CreateGhost();

  void onDisable() override;
  // How many after-images this trail has made, for dumps and tests.
  int afterImagesMade() const { return made_; }

  float _ghostActiveTime = 0.5f;
  float _ghostCreationTime = 0.1f;
  Ref<SceneObject> _targetModel;
  std::shared_ptr<Material> _ghostMaterial;
  EventHook<> onTrailEnabled;
  EventHook<> onTrailDisabled;

 private:
  int made_ = 0;
};

}  // namespace qv
