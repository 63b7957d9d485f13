/*
 * Sets the local rotation afresh from game time each frame, so no error builds up and other local
 * rotation is overwritten.
 */
#include "game/Pendulum.h"

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Pendulum::describe(Schema<Pendulum>& s) {
  s.field("speed", &Pendulum::speed)
      .field("limit", &Pendulum::limit)
      .field("randomStart", &Pendulum::randomStart)
      .field("random", &Pendulum::random);
}

void Pendulum::onCreate() {
  // Replaces any authored `random`.
  if (randomStart) random = runtime().random().range(0.0f, 1.0f);
}

// Random 0.5 at speed 1.5 shifts the phase by 0.75 radians: about 51 degrees at time 0 with limit
// 75.
float Pendulum::angleAt(double time) const { return limit * float(std::sin(time + double(random * speed))); }

void Pendulum::onFrame() { transform().setLocalRotation(Quat::fromEuler({0, 0, angleAt(time().time)})); }

}  // namespace qv
