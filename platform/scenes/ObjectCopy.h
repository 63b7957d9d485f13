#pragma once
// Copies a live scene object with its children: names, tags, layers, active
// flags, local placements, and every component with its described field
// values, enabled flags and authored hook listeners. References that point
// into the copied tree point to the matching part of the copy; references
// outside it are kept. The copy wakes when the call returns.
//
// Data assets read from the project's files (materials, store items) are
// shared with the copy. What a copy cannot take over is logged as a warning
// and left at its default: components of types without a description (their
// fields are not known) and data assets made in code (shared by ownership,
// which a live component does not hand out).
#include "platform/runtime/SceneObject.h"

namespace qv {

class ObjectCopy {
 public:
  // The copy goes last among `parent`'s children (a root when null).
  static SceneObject& copy(SceneObject& source, Transform* parent);
};

}  // namespace qv
