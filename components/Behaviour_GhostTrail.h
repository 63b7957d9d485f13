#pragma once
// Leaves after-images of an animated model while the trail runs: every
// `_ghostCreationTime` seconds a copy of the model appears where the model
// is, its animation switched off so its pose freezes, its first renderer
// drawn with `_ghostMaterial`, and `_ghostActiveTime` seconds later it is
// gone (also when the trail has stopped or its component is gone).
//
// Copies are kept for reuse, so a running trail allocates nothing once it has
// as many as live at once: an ended image is hidden (inactive, so nothing of it
// draws or runs) and shown again for a later after-image, taking over the
// model's current pose first: the placement of every part, the active flags
// of the parts and the enabled flags of their components. What a pose does not
// cover (parts, components, meshes or materials added, removed or replaced in
// the model, another ghost material) makes the trail drop its kept copies and
// copy the model afresh. Kept copies go with the trail or with their scene.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Material;
class Behaviour_AfterImage;

class Behaviour_GhostTrail : public Component {
 public:
  static void describe(Schema<Behaviour_GhostTrail>& s);

  void StartTrail();
  void StopTrail();
  // One after-image now; the trail's repetition calls it by name.
  void CreateGhost();

  void onDisable() override;
  void onDestroy() override;
  // How many after-images this trail has shown, for dumps and tests.
  int afterImagesMade() const { return made_; }
  // How many of them were fresh copies of the model (the others were kept ones shown again).
  int afterImageCopies() const { return copies_; }
  // Makes, hidden, as many copies as the trail shows at once, so that its after-images reuse
  // them from the first on: for a trail that must not allocate when it starts.
  void prepareCopies();
  // An ended after-image comes back to be kept, or is destroyed when it can no longer be shown.
  void takeBack(Behaviour_AfterImage& image);

  float _ghostActiveTime = 0.5f;
  float _ghostCreationTime = 0.1f;
  Ref<SceneObject> _targetModel;
  std::shared_ptr<Material> _ghostMaterial;
  EventHook<> onTrailEnabled;
  EventHook<> onTrailDisabled;

 private:
  Behaviour_AfterImage& copyModel(SceneObject& model);
  // A model that no longer reads as the kept copies' did starts a new batch, without them.
  void checkModel(const SceneObject& model);
  Behaviour_AfterImage* takeKept(SceneObject& model);
  void dress(SceneObject& model, Behaviour_AfterImage& image);
  void describeModel(const SceneObject& model, std::vector<uintptr_t>& out) const;
  void releaseKept();

  int made_ = 0;
  int copies_ = 0;
  // What the kept copies were made from; a model that no longer reads the same starts a new batch.
  std::vector<uintptr_t> modelPrint_;
  std::vector<uintptr_t> scratchPrint_;
  uint32_t batch_ = 0;
  size_t batchCopies_ = 0;  // copies made in this batch that can be kept
  std::vector<Ref<Behaviour_AfterImage>> kept_;
};

}  // namespace qv
