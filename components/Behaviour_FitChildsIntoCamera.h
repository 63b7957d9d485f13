#pragma once
// Widens the camera's view one degree a frame until every object below this
// one projects inside the viewport check.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Camera;
class VirtualCamera;

enum class ZoomOutMode { FOV = 0 };

class Behaviour_FitChildsIntoCamera : public Component {
 public:
  static void describe(Schema<Behaviour_FitChildsIntoCamera>& s);

  void onFirstFrame() override;
  void TryToZoomOut();

  ZoomOutMode _mode = ZoomOutMode::FOV;
  Ref<Camera> _camera;
  Ref<VirtualCamera> _vCam;

 private:
  bool anyChildOutside(const Camera& camera) const;
  void widen(Camera& camera);
  Routine retryAtEndOfFrame();
};

}  // namespace qv
