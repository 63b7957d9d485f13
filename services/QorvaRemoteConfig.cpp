#include "services/QorvaRemoteConfig.h"

#include "platform/runtime/Statics.h"

namespace qv {

bool QorvaRemoteConfig::isRemoteConnected = false;
QorvaRemoteConfig::Lookup QorvaRemoteConfig::GetRemoteValue;
CallbackSlot<> QorvaRemoteConfig::DoOnRemoteCache;

void QorvaRemoteConfig::registerReset() {
  static const bool registered = [] {
    Statics::onReset("QorvaRemoteConfig", [] {
      isRemoteConnected = false;
      GetRemoteValue = nullptr;
      DoOnRemoteCache.clear();
    });
    return true;
  }();
  (void)registered;
}

void QorvaRemoteConfig::DoOnRemoteConnected(const Delegate<void()>& something) {
  registerReset();
  if (something.empty()) return;
  if (isRemoteConnected) something();
  else DoOnRemoteCache += something;
}

// The waiting list stays as it is afterwards, as the facade has always kept it;
// a second call would run it again, which is why the binding calls this once.
void QorvaRemoteConfig::SetConnected() {
  registerReset();
  isRemoteConnected = true;
  DoOnRemoteCache.raise();
}

std::string QorvaRemoteConfig::GetValue(const std::string& key, const std::string& defaultValue) {
  registerReset();
  if (!isRemoteConnected || !GetRemoteValue) return defaultValue;
  std::optional<std::string> value = GetRemoteValue(key);
  if (!value || value->empty()) return defaultValue;
  return *value;
}

}  // namespace qv
