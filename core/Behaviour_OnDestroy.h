#pragma once
// Reports its object's disabling and destruction, to designers through the
// event hooks and to code (the spawners) through the plain callbacks.
#include <functional>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_OnDestroy : public Component {
 public:
  static void describe(Schema<Behaviour_OnDestroy>& s);

  EventHook<> OnDestroyed;
  EventHook<> OnDisabled;
  std::function<void()> OnDestroyedAction;
  std::function<void()> OnDisabledAction;

  void onDisable() override;
  void onDestroy() override;
};

}  // namespace qv
