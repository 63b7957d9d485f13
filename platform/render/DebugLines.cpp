/*
 * Keeps timed lines in one process-wide list; visible() prunes it and returns that same list, so
 * later calls change what the caller's reference shows.
 */
#include "platform/render/DebugLines.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"

namespace qv {
namespace {

std::vector<DebugLine>& store() {
  static std::vector<DebugLine>* lines = [] {
    auto* l = new std::vector<DebugLine>();
    Statics::onReset("render.debugLines", [l] { l->clear(); });
    return l;
  }();
  return *lines;
}

}  // namespace

void DebugLines::add(Vec3 from, Vec3 to, Color color, float seconds) {
  Runtime* rt = Runtime::current();
  double now = rt ? rt->time().time : 0.0;
  store().push_back({from, to, color, now + std::max(0.0f, seconds)});
}

const std::vector<DebugLine>& DebugLines::visible(double now) {
  auto& lines = store();
  // The strict comparison keeps a zero-second line added at time 5 while now is 5, and drops it at
  // any later time.
  std::erase_if(lines, [now](const DebugLine& l) { return l.until < now; });
  return lines;
}

void DebugLines::clear() { store().clear(); }

}  // namespace qv
