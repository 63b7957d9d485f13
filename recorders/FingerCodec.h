#pragma once
// A finger as a record in data files, so a recorded run can be kept in a
// project and replayed: {"index", "age", "set", "lastSet", "tap", "tapCount",
// "swipe", "old", "expired", "ghost", "lastPressure", "startScreenPosition",
// "lastScreenPosition", "screenPosition", "startedOverUi", "snapshots":
// [[age, x, y], ...]}. Every member is optional; the current pressure is not
// kept, as a replay does not copy it.
#include "platform/input/Finger.h"
#include "platform/schema/Codec.h"

namespace qv {

namespace fingercodec {
void read(const Json& v, Finger& out, ReadContext& ctx);
Json write(const Finger& f);
}  // namespace fingercodec

template <> struct Codec<Finger> {
  static std::string typeName() { return "finger record"; }
  static void read(const Json& v, Finger& o, ReadContext& c) { fingercodec::read(v, o, c); }
  static Json write(const Finger& v, WriteContext&) { return fingercodec::write(v); }
};

}  // namespace qv
