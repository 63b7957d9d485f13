#pragma once
// Feeds a fill-level material with its mesh's height: the bounds once, the
// fill every frame.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Drawable;
class Mesh;
class Material;

class Behaviour_SetShaderFillBound : public Component {
 public:
  static void describe(Schema<Behaviour_SetShaderFillBound>& s);

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

  int _materialIndex = 0;
  float _fill = 0.5f;
  float _objectHeight = 0;
  float _bottomOffset = 0;

 private:
  Ref<Drawable> _renderer;
  const Mesh* _mesh = nullptr;
  Material* _material = nullptr;
};

}  // namespace qv
