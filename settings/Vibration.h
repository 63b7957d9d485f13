#pragma once
// One named vibration in the haptic manager's list; the flags go to the haptics library as they are.
#include <string>

#include "platform/haptics/HapticKind.h"

namespace qv {

template <class T>
class Schema;

struct Vibration {
  std::string _name;
  HapticKind _type = HapticKind::Selection;
  bool _defaultToRegularVibrate = false;
  bool _alsoRumble = false;

  static void describe(Schema<Vibration>& s);
};

}  // namespace qv
