#pragma once
// The life of one after-image, on the root of the copy a Behaviour_GhostTrail
// shows: `End` comes the trail's `_ghostActiveTime` after the image appeared,
// as a timed call of this component, so the image ends on its own time even
// when its trail has stopped, been disabled or gone. An ended image goes back
// to its trail, hidden, to be shown again; without its trail it is destroyed.
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_GhostTrail;

class Behaviour_AfterImage : public Component {
 public:
  static void describe(Schema<Behaviour_AfterImage>& s);

  // Starts the image's time.
  void show(Behaviour_GhostTrail& trail, float lifetime);
  void End();

  // The state of the model the image was copied from, as its trail numbers them (0: not to be kept).
  uint32_t batch() const { return batch_; }
  void setBatch(uint32_t batch) { batch_ = batch; }
  // Whether the image is on show, for dumps and tests.
  bool showing() const { return showing_; }

 private:
  Ref<Behaviour_GhostTrail> trail_;
  uint32_t batch_ = 0;
  bool showing_ = false;
};

}  // namespace qv
