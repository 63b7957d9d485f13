#pragma once
// Feeds a finger record back into the touch input, one record per frame, and
// raises the touch events for it, so everything listening to touches behaves
// as if the player touched the screen again.
#include <memory>
#include <vector>

#include "platform/input/Finger.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
struct Data_FingerRecord;

class Behaviour_ReplayFinger : public Component {
 public:
  static void describe(Schema<Behaviour_ReplayFinger>& s);

  void onFirstFrame() override;
  void onFrame() override;
  void ReplayFinger();

  // True once the working copy is built: on the first frame, or by an earlier ReplayFinger
  // called from the input step of the very first frame, which must not lose that frame's finger.
  bool prepared() const { return prepared_; }
  bool replayOver() const { return size_t(std::max(0, frameCounter)) >= _fingersCopy.size(); }

  bool _replayFromStart = false;
  std::shared_ptr<Data_FingerRecord> _fingers;
  int frameCounter = 0;

 private:
  void prepare();

  std::vector<Finger> _fingersCopy;
  bool prepared_ = false;
};

}  // namespace qv
