#pragma once
// The haptic feedback library: plays vibration patterns, with a global switch that silences
// everything, and keeps a record of every request, played or silenced, for tests and run dumps.
// Main thread only. The switch and the record go back to their start (on, empty) with the
// runtime statics; the device stays.
#include <memory>
#include <vector>

#include "platform/haptics/HapticDevice.h"
#include "platform/haptics/HapticKind.h"

namespace qv {

struct HapticRequest {
  HapticKind kind = HapticKind::None;
  bool fallbackToRegular = false;
  bool alsoRumble = false;
  int controllerId = -1;
  bool plain = false;     // the device's plain default vibration rather than a pattern
  double time = 0;        // game seconds when asked
  bool played = false;    // false: silenced by the switch
  bool rumbled = false;   // a controller actually rumbled
};

class Haptics {
 public:
  // Plays a pattern. Controllers rumble only when `alsoRumble` is set (-1: all of them).
  static void play(HapticKind kind, bool fallbackToRegular, bool alsoRumble, int controllerId = -1);
  // The plain default vibration, which on a phone is always felt and here rumbles every controller.
  static void vibrate();

  static void setEnabled(bool on);
  static bool enabled();

  static const std::vector<HapticRequest>& requests();
  static void clearRequests();

  // Null puts the game-controller device back.
  static void useDevice(std::unique_ptr<HapticDevice> device);

  // How a pattern feels on a rumble motor pair; None is nothing.
  static Rumble rumbleOf(HapticKind kind);
};

}  // namespace qv
