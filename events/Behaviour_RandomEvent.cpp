/*
 * Draws one of the listed events by weight and raises its hook. A WeightedPicker, built once from
 * the weights, holds the candidates' indices; InvokeRandomEvent either draws at once or schedules
 * SortAndInvoke after a random delay, and SortAndInvoke does the draw and the raise.
 */
#include "events/Behaviour_RandomEvent.h"

#include <algorithm>

#include "core/Extension_Behaviour.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void RandomEvent::describe(Schema<RandomEvent>& s) {
  s.field("_weight", &RandomEvent::_weight).field("Event", &RandomEvent::Event);
}

void Behaviour_RandomEvent::describe(Schema<Behaviour_RandomEvent>& s) {
  s.field("_callOnEnable", &Behaviour_RandomEvent::_callOnEnable)
      .field("_removeOnInvoke", &Behaviour_RandomEvent::_removeOnInvoke)
      .field("_randomDelayCall", &Behaviour_RandomEvent::_randomDelayCall)
      .field("_randomDelayCallRange", &Behaviour_RandomEvent::_randomDelayCallRange)
      .field("_events", &Behaviour_RandomEvent::_events);
  s.op("InvokeRandomEvent", &Behaviour_RandomEvent::InvokeRandomEvent)
      .op("InitializeRandomizer", &Behaviour_RandomEvent::InitializeRandomizer)
      .op("SortAndInvoke", &Behaviour_RandomEvent::SortAndInvoke);
}

void Behaviour_RandomEvent::onEnable() {
  if (_callOnEnable) InvokeRandomEvent();
}

void Behaviour_RandomEvent::InitializeRandomizer() {
  // An existing picker is kept, so candidates already removed stay removed across later enablings,
  // and weights edited after the first build have no effect.
  if (_randomizer) return;
  _randomizer = std::make_unique<WeightedPicker>();
  for (size_t i = 0; i < _events.size(); ++i)
    if (!_randomizer->set(int(i), _events[i]._weight))
      Log::error("Behaviour_RandomEvent on " + object().name() + ": the weight of event " + std::to_string(i) +
                 " is negative (" + std::to_string(_events[i]._weight) + "); it is never drawn");
}

void Behaviour_RandomEvent::InvokeRandomEvent() {
  InitializeRandomizer();
  if (!_randomDelayCall) {
    SortAndInvoke();
    return;
  }
  // The two ends may be given in either order: x 5 and y 2 yield a delay between 2 and 5.
  float lo = std::min(_randomDelayCallRange.x, _randomDelayCallRange.y);
  float hi = std::max(_randomDelayCallRange.x, _randomDelayCallRange.y);
  float delay = runtime().random().range(lo, hi);
  // Not cancelled by disabling; only a component that is gone by then raises nothing.
  Ref<Behaviour_RandomEvent> self(this);
  // The draw happens when the delay ends, so several pending calls each choose from what is left
  // at that time.
  Extension_Behaviour::DoDelayed(*this, delay, [self] {
    if (self) self->SortAndInvoke();
  }, false);
}

void Behaviour_RandomEvent::SortAndInvoke() {
  InitializeRandomizer();
  // With _removeOnInvoke and two events of positive weight, the first two calls raise one each and
  // the third finds nothing and warns.
  std::optional<int> drawn = _removeOnInvoke ? _randomizer->drawAndRemove(runtime().random())
                                             : _randomizer->draw(runtime().random());
  if (!drawn) {
    Log::warning("Behaviour_RandomEvent on " + object().name() +
                 " has nothing left to draw (every event removed, or every weight 0); no event is raised");
    return;
  }
  // The list is public and can shrink after the picker was built; an index past its end raises
  // nothing.
  if (size_t(*drawn) < _events.size()) _events[size_t(*drawn)].Event.raise();
}

}  // namespace qv
