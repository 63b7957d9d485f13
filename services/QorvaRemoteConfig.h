#pragma once
// The facade over remote configuration: string values by key, available once
// the analytics binding declares the connection. Before it every lookup gives
// the caller's default, and work that needs remote values waits in
// DoOnRemoteCache. The facade knows no service: the binding installs the
// lookup and calls SetConnected. Process-wide, reset with the statics.
#include <functional>
#include <optional>
#include <string>

#include "platform/events/CallbackSlot.h"

namespace qv {

class QorvaRemoteConfig {
 public:
  using Lookup = std::function<std::optional<std::string>(const std::string& key)>;

  // An action of a component is skipped if the component is gone by then.
  static void DoOnRemoteConnected(const Delegate<void()>& something);
  static void SetConnected();
  static std::string GetValue(const std::string& key, const std::string& defaultValue);

  static bool isRemoteConnected;
  // A missing key answers nullopt.
  static Lookup GetRemoteValue;
  static CallbackSlot<> DoOnRemoteCache;

  static void registerReset();
};

}  // namespace qv
