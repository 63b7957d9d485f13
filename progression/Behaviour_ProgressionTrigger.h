#pragma once
// A zone that feeds a progression, tick by tick, while a matching object
// stands within its radius. Each tick adds a fraction of the current level's
// requirement (at least one point).
#include <cstdint>
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "progression/Behaviour_Progression.h"

namespace qv {

template <class T>
class Schema;

class Collider;

class Behaviour_ProgressionTrigger : public Component {
 private:
  Ref<Behaviour_Progression> _progression;
  std::string _tag;
  int32_t _layer = -1;
  float _range = 1;
  float _tickRate = 0.03f;
  float _progressPerTick = 0.01f;
  Collider* _colliderResult[1] = {nullptr};

 public:
  EventHook<> OnTick;

  static void describe(Schema<Behaviour_ProgressionTrigger>& s);

  void onEnable() override;
  void onDisable() override;

  void CheckTrigger();

  float progressPerTick() const { return _progressPerTick; }
  void configure(Behaviour_Progression* progression, float range, float tickRate, float progressPerTick) {
    _progression = progression;
    _range = range;
    _tickRate = tickRate;
    _progressPerTick = progressPerTick;
  }
};

}  // namespace qv
