#pragma once
// One candidate of a random event: its weight in the draw and the hook raised when it is drawn.
#include <cstdint>

#include "platform/events/EventHook.h"

namespace qv {

template <class T>
class Schema;

struct RandomEvent {
  int32_t _weight = 100;
  EventHook<> Event;

  int32_t weight() const { return _weight; }
  static void describe(Schema<RandomEvent>& s);
};

}  // namespace qv
