#pragma once
// Rumble through SDL's game controllers. The controller subsystem starts on the first request
// that wants rumble; when it cannot start, or no controller is connected, requests are dropped
// without a word, as a phone without a vibration motor would.
#include <map>

#include "platform/haptics/HapticDevice.h"

struct _SDL_GameController;

namespace qv {

class ControllerRumble final : public HapticDevice {
 public:
  ~ControllerRumble() override;
  bool rumble(int controllerId, const Rumble& rumble) override;

 private:
  bool ensureStarted();
  void openConnected();

  enum class State { NotStarted, Started, Unavailable } state_ = State::NotStarted;
  std::map<int, _SDL_GameController*> open_;  // by joystick device index
};

}  // namespace qv
