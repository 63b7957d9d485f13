#include "services/QorvaAnalytics.h"

#include "platform/runtime/Statics.h"

namespace qv {

CallbackSlot<std::string> QorvaAnalytics::OnRegisterEvent;
CallbackSlot<std::string, float> QorvaAnalytics::OnRegisterEventWithValue;

void QorvaAnalytics::registerReset() {
  static const bool registered = [] {
    Statics::onReset("QorvaAnalytics", [] {
      OnRegisterEvent.clear();
      OnRegisterEventWithValue.clear();
    });
    return true;
  }();
  (void)registered;
}

void QorvaAnalytics::RegisterEvent(const std::string& eventName) {
  registerReset();
  OnRegisterEvent.raise(eventName);
}

void QorvaAnalytics::RegisterEvent(const std::string& eventName, float eventValue) {
  registerReset();
  OnRegisterEventWithValue.raise(eventName, eventValue);
}

}  // namespace qv
