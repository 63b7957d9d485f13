#pragma once
// The analytics facade: named events and level progress handed to callback
// slots that an analytics binding fills. Process-wide, reset with the
// runtime's statics.
#include <string>

#include "platform/events/CallbackSlot.h"

namespace qv {

class QorvaAnalytics {
 public:
  static void RegisterEvent(const std::string& eventName);
  static void RegisterEvent(const std::string& eventName, float eventValue);

  static CallbackSlot<std::string> OnRegisterEvent;
  static CallbackSlot<std::string, float> OnRegisterEventWithValue;

  static void registerReset();
};

}  // namespace qv
