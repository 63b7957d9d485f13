#pragma once
// Makes the points zone on the same object a paid one: every tick costs
// coins, and the zone is enabled only while the balance covers a tick.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_ProgressionTriggerCoin : public Component {
 public:
  static void describe(Schema<Behaviour_ProgressionTriggerCoin>& s);

  void onEnable() override;
  void onDisable() override;

  void SetListener();
  void UnsetListener();
  void UpdateTriggerStatus();
  void OnTriggerTick();
};

}  // namespace qv
