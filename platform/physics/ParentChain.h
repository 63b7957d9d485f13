#pragma once
// A signature of an object's chain of parents: it changes when the object or
// one of its ancestors is re-parented, which may move a collider to another body.
#include <cstdint>

#include "platform/runtime/SceneObject.h"

namespace qv {

inline uint64_t parentChainOf(const SceneObject& o) {
  uint64_t h = 1469598103934665603ull;
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
    h ^= uint64_t(reinterpret_cast<uintptr_t>(t));
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace qv
