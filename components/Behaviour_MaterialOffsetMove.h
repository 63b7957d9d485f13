#pragma once
// Scrolls a texture of its renderer's material every frame.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Drawable;

class Behaviour_MaterialOffsetMove : public Component {
 public:
  static void describe(Schema<Behaviour_MaterialOffsetMove>& s);

  void onCreate() override;
  void onFrame() override;

  std::string shaderTextureName = "_MainTex";
  float speed = 0;
  Vec2 directions;
  Ref<Drawable> render;
};

}  // namespace qv
