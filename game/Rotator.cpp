/*
 * Turns the object a little each frame: speed 3 over 0.02 s adds 6 degrees.
 */
#include "game/Rotator.h"

#include "platform/runtime/Time.h"
#include "platform/schema/Schema.h"

namespace qv {

void Rotator::describe(Schema<Rotator>& s) { s.field("speed", &Rotator::speed); }

void Rotator::onFrame() { transform().rotate({0, 0, speed * time().delta / 0.01f}); }

}  // namespace qv
