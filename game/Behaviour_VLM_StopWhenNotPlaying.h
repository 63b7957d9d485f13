#pragma once
// Lets go of the hammer when play ends (the win, a pause): a finger or key
// still held from the run would otherwise keep the hammer spinning and the
// player rolling under the panel. It stops the input once, as lifting the
// finger would; a press on the panel is over the UI and starts nothing.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Behaviour_VLM_PlayerInput;

class Behaviour_VLM_StopWhenNotPlaying : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_StopWhenNotPlaying>& s);

  void onFrame() override;

 private:
  Ref<Behaviour_VLM_PlayerInput> _input;
  bool _wasPlaying = false;
};

}  // namespace qv
