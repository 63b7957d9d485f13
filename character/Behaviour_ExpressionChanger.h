#pragma once
// Switches a character's face by name, in one of two authored styles: object
// expressions (one face object shown, the others hidden) or blend-shape
// expressions (one morph target of the head meshes fades in, the others
// out). Either style may tint a material toward the expression's colour.
#include <string>
#include <vector>

#include "platform/events/CallbackSlot.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Drawable;
class SkinnedMesh;

struct ExpressionObject {
  std::string _name;
  Ref<SceneObject> _faceObject;
  Ref<Drawable> _renderer;
  Color _materialColor{1, 1, 1, 1};

  const std::string& name() const { return _name; }
  static void describe(Schema<ExpressionObject>& s);
};

struct ExpressionBlendShape {
  std::string _name;
  int _index = 0;
  Color _materialColor{1, 1, 1, 1};

  const std::string& name() const { return _name; }
  static void describe(Schema<ExpressionBlendShape>& s);
};

class Behaviour_ExpressionChanger : public Component {
 public:
  static void describe(Schema<Behaviour_ExpressionChanger>& s);

  void onFirstFrame() override;

  void ChangeExpressionObject(const std::string& expressionName);
  void ChangeExpressionObjectDefault();
  void ChangeExpressionBlendShape(const std::string& expressionName);
  void ChangeExpressionBlendShapeDefault();
  void DisableAllOtherExpressionsObject();
  void DisableAllOtherExpressionsBlendShape();

  const std::string& activeExpression() const { return _activeExpression; }

  bool _changeMaterialColor = false;
  float _materialColorAnimDuration = 0.25f;
  Color _defaultColor{1, 1, 1, 1};
  std::string _activeExpression = "Default";
  Ref<SceneObject> _defaultExpression;
  Ref<Drawable> _characterDefaultRenderer;
  std::vector<ExpressionObject> _expressionsObject;
  std::vector<Ref<SkinnedMesh>> _headSkinnedMeshs;
  Ref<Drawable> _meshToChangeMaterial;
  float _blenshapeAnimAnimDuration = 0.25f;
  std::vector<ExpressionBlendShape> _expressionsBlendShape;
  CallbackSlot<> ExpressionChange;
  CallbackSlot<> ExpressionChangeDefault;

 private:
  void initializeExpressionChanger();
  void fadeShape(int index, float from, float to);
  void tintTo(Drawable* renderer, Color to);
};

}  // namespace qv
