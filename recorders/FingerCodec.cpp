/*
 * Converts a Finger to and from a JSON object. read reports members it does not know and then
 * fills the fields one by one, while write emits the same member names. A new field therefore
 * needs an entry in the known list, a member call and a line in write. The current pressure is not
 * stored.
 */
#include "recorders/FingerCodec.h"

#include <string_view>

namespace qv::fingercodec {
namespace {

// A missing key leaves out with the value it had, so older or shorter records keep the caller's
// defaults. The At object puts the key into the context while the value is read, so that an error
// can be placed.
template <class T>
void member(const Json& v, const char* key, T& out, ReadContext& ctx) {
  auto it = v.find(key);
  if (it == v.end()) return;
  ReadContext::At at(ctx, key);
  Codec<T>::read(*it, out, ctx);
}

// A missing list leaves out.snapshots untouched, whereas an empty one gives an empty list rather
// than null.
void readSnapshots(const Json& v, Finger& out, ReadContext& ctx) {
  auto it = v.find("snapshots");
  if (it == v.end()) return;
  ReadContext::At at(ctx, "snapshots");
  if (!it->is_array()) {
    ctx.error("expected a list of [age, x, y], found " + codec::describeValue(*it));
    return;
  }
  auto list = std::make_shared<std::vector<FingerSnapshot>>();
  for (size_t i = 0; i < it->size(); ++i) {
    ReadContext::At element(ctx, i);
    // The Vec3 is just a carrier for three numbers: [0.5, 10, 20] becomes age 0.5 at screen
    // position (10, 20).
    Vec3 s;
    codec::readVec3((*it)[i], s, ctx);
    list->push_back({s.x, {s.y, s.z}});
  }
  // The finger receives the list after the loop, so a value that is not an array leaves the
  // earlier snapshots in place.
  out.snapshots = std::move(list);
}

}  // namespace

void read(const Json& v, Finger& out, ReadContext& ctx) {
  if (!v.is_object()) {
    ctx.error("expected a finger record (an object), found " + codec::describeValue(v));
    return;
  }
  static constexpr std::string_view known[] = {"index", "age", "set", "lastSet", "tap", "tapCount", "swipe", "old",
                                               "expired", "ghost", "lastPressure", "startScreenPosition",
                                               "lastScreenPosition", "screenPosition", "startedOverUi", "snapshots"};
  // Checking names up front brings a misspelt member to light, which the member calls would
  // otherwise pass over as missing.
  for (auto& [key, value] : v.items()) {
    bool isKnown = false;
    for (std::string_view k : known) isKnown = isKnown || k == key;
    if (!isKnown) ctx.error("unknown member \"" + key + "\" of a finger record");
  }
  member(v, "index", out.index, ctx);
  member(v, "age", out.age, ctx);
  member(v, "set", out.set, ctx);
  member(v, "lastSet", out.lastSet, ctx);
  member(v, "tap", out.tap, ctx);
  member(v, "tapCount", out.tapCount, ctx);
  member(v, "swipe", out.swipe, ctx);
  member(v, "old", out.old, ctx);
  member(v, "expired", out.expired, ctx);
  member(v, "ghost", out.ghost, ctx);
  member(v, "lastPressure", out.lastPressure, ctx);
  member(v, "startScreenPosition", out.startScreenPosition, ctx);
  member(v, "lastScreenPosition", out.lastScreenPosition, ctx);
  member(v, "screenPosition", out.screenPosition, ctx);
  member(v, "startedOverUi", out.startedOverUi, ctx);
  readSnapshots(v, out, ctx);
}

Json write(const Finger& f) {
  auto vec2 = [](Vec2 p) { return Json::array({p.x, p.y}); };
  Json out = {{"index", f.index},
              {"age", f.age},
              {"set", f.set},
              {"lastSet", f.lastSet},
              {"tap", f.tap},
              {"tapCount", f.tapCount},
              {"swipe", f.swipe},
              {"old", f.old},
              {"expired", f.expired},
              {"ghost", f.ghost},
              {"lastPressure", f.lastPressure},
              {"startScreenPosition", vec2(f.startScreenPosition)},
              {"lastScreenPosition", vec2(f.lastScreenPosition)},
              {"screenPosition", vec2(f.screenPosition)},
              {"startedOverUi", f.startedOverUi}};
  // A null list is left out and an empty one is written as an empty array, so reading into a fresh
  // Finger keeps the two apart.
  if (f.snapshots) {
    Json list = Json::array();
    // Each snapshot becomes a nested array in the order readSnapshots expects: age, x, y.
    for (const FingerSnapshot& s : *f.snapshots) list.push_back({s.age, s.screenPosition.x, s.screenPosition.y});
    out["snapshots"] = std::move(list);
  }
  return out;
}

}  // namespace qv::fingercodec
