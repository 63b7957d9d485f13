#pragma once
// Removes its object once it has reached given world coordinates: per axis,
// at or beyond the target value; an axis left at 0 is not watched.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_DestroyAfterDistance : public Component {
 public:
  static void describe(Schema<Behaviour_DestroyAfterDistance>& s);

  Vec3 targetPosition{0, 0, 0};

  void onFirstFrame() override;
  // Whether the object's world position has reached a watched target value.
  bool reachedTarget() const;

 private:
  Routine checkAtFrameEnds();
};

}  // namespace qv
