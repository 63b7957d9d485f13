#pragma once

namespace qv {

class Transform;

class Extension_Transform {
 public:
  // Destroys every child object: at the end of the frame while a frame runs, at once otherwise.
  static void DestroyChildren(Transform& myTransform);
};

}  // namespace qv
