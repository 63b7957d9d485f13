#pragma once
// The directional light of the scene: it shines along its object's forward
// axis. The first enabled light is used; without one, a light from above and
// in front of the scene stands in, so a scene is never drawn black.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;

struct Lighting {
  Vec3 direction{0.3f, -0.8f, 0.52f};  // where the light travels, unit length
  Color color{1, 1, 1, 1};
  float intensity = 1;
  Color ambient{0.4f, 0.4f, 0.45f, 1};
};

class Light final : public Component {
 public:
  Color color{1, 1, 1, 1};
  float intensity = 1;
  Color ambient{0.4f, 0.4f, 0.45f, 1};

  // The lighting of the current runtime's scene.
  static Lighting current();

  void onEnable() override;
  void onDisable() override;

  static void describe(Schema<Light>& s);
};

}  // namespace qv
