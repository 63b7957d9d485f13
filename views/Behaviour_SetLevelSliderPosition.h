#pragma once
// Put on the moving object or on the goal: hands its own transform to the
// scene's level bar on its first frame and whenever TrySetPosition is called.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_SetLevelSliderPosition : public Component {
 public:
  static void describe(Schema<Behaviour_SetLevelSliderPosition>& s);

  void onFirstFrame() override;

  // Does nothing while no bar is registered.
  void TrySetPosition();

  bool isStartPosition() const { return _startPosition; }
  void setStartPosition(bool on) { _startPosition = on; }

 private:
  // True: this object is the one that moves; false: it is the goal.
  bool _startPosition = false;
};

}  // namespace qv
