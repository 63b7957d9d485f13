#pragma once
// The directional light of the scene: it shines along its object's forward
// axis. The first enabled light is used; without one, a light from above and
// in front of the scene stands in, so a scene is never drawn black.
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class Runtime;

// Ambient plus intensity stays near 1, so a white surface facing the light is not washed out.
struct Lighting {
  Vec3 direction{0.3f, -0.8f, 0.52f};  // where the light travels, unit length
  Color color{1, 1, 1, 1};
  float intensity = 0.7f;
  Color ambient{0.3f, 0.3f, 0.33f, 1};
};

class Light final : public Component {
 public:
  Color color{1, 1, 1, 1};
  float intensity = 0.7f;
  Color ambient{0.3f, 0.3f, 0.33f, 1};

  // The lighting of a runtime's scene.
  static Lighting of(const Runtime& runtime);

  void onEnable() override;
  void onDisable() override;

  static void describe(Schema<Light>& s);
};

}  // namespace qv
