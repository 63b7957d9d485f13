#pragma once

namespace qv {

class Transform;
class Camera;

class Extension_Transform {
 public:
  // Destroys every child object: at the end of the frame while a frame runs, at once otherwise.
  static void DestroyChildren(Transform& myTransform);
  // True when the position, in the camera's viewport coordinates (0 to 1
  // across the view), has |x| or |y| above 1.
  static bool IsOutOfCamera(const Transform& myTransform, const Camera& _camera);
};

}  // namespace qv
