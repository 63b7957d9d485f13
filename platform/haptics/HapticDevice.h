#pragma once
// What makes a vibration felt. On a desktop that is game-controller rumble; tests put in a device
// that only remembers what it was asked.
#include <cstdint>

namespace qv {

struct Rumble {
  float low = 0;   // 0..1, the heavy motor
  float high = 0;  // 0..1, the light motor
  uint32_t milliseconds = 0;
};

class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  // `controllerId` -1 means every connected controller. True when some controller rumbled.
  virtual bool rumble(int controllerId, const Rumble& rumble) = 0;
};

}  // namespace qv
