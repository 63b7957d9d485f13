#pragma once
// Raises one of its candidates' hooks, drawn by weight, at once or after a random delay of game
// time; optionally each candidate only once.
#include <memory>
#include <vector>

#include "events/RandomEvent.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/WeightedPicker.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_RandomEvent final : public Component {
 public:
  bool _callOnEnable = true;
  bool _removeOnInvoke = false;
  bool _randomDelayCall = false;
  Vec2 _randomDelayCallRange{0, 0};
  std::vector<RandomEvent> _events;

  static void describe(Schema<Behaviour_RandomEvent>& s);
  void onCreate() override { InitializeRandomizer(); }
  void onEnable() override;

  const std::vector<RandomEvent>& events() const { return _events; }
  const WeightedPicker* randomizer() const { return _randomizer.get(); }

  void InvokeRandomEvent();
  void InitializeRandomizer();
  void SortAndInvoke();

 private:
  std::unique_ptr<WeightedPicker> _randomizer;
};

}  // namespace qv
