/*
 * Changes a character's expression by name, either by switching face objects on and off at once or
 * by fading blend-shape weights through tweens. Both styles share _activeExpression: a change
 * stores the new name, clears the other expressions, looks up the entry, shows it and raises
 * ExpressionChange. The default variants store "Default" and raise ExpressionChangeDefault
 * instead. Tints go back to _defaultColor, which is read from the default renderer on the first
 * frame when that renderer is set.
 */
#include "character/Behaviour_ExpressionChanger.h"

#include "platform/log/Log.h"
#include "platform/render/Drawable.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/tween/Tweens.h"

namespace qv {

void ExpressionObject::describe(Schema<ExpressionObject>& s) {
  s.field("_name", &ExpressionObject::_name)
      .field("_faceObject", &ExpressionObject::_faceObject)
      .field("_renderer", &ExpressionObject::_renderer)
      .field("_materialColor", &ExpressionObject::_materialColor);
}

void ExpressionBlendShape::describe(Schema<ExpressionBlendShape>& s) {
  s.field("_name", &ExpressionBlendShape::_name)
      .field("_index", &ExpressionBlendShape::_index)
      .field("_materialColor", &ExpressionBlendShape::_materialColor);
}

void Behaviour_ExpressionChanger::describe(Schema<Behaviour_ExpressionChanger>& s) {
  using T = Behaviour_ExpressionChanger;
  s.field("_changeMaterialColor", &T::_changeMaterialColor)
      .field("_materialColorAnimDuration", &T::_materialColorAnimDuration)
      .field("_defaultColor", &T::_defaultColor)
      .field("_activeExpression", &T::_activeExpression)
      .field("_defaultExpression", &T::_defaultExpression)
      .field("_characterDefaultRenderer", &T::_characterDefaultRenderer)
      .field("_expressionsObject", &T::_expressionsObject)
      .field("_headSkinnedMeshs", &T::_headSkinnedMeshs)
      .field("_meshToChangeMaterial", &T::_meshToChangeMaterial)
      .field("_blenshapeAnimAnimDuration", &T::_blenshapeAnimAnimDuration)
      .field("_expressionsBlendShape", &T::_expressionsBlendShape);
  s.op("ChangeExpressionObject", &T::ChangeExpressionObject)
      .op("ChangeExpressionObjectDefault", &T::ChangeExpressionObjectDefault)
      .op("ChangeExpressionBlendShape", &T::ChangeExpressionBlendShape)
      .op("ChangeExpressionBlendShapeDefault", &T::ChangeExpressionBlendShapeDefault)
      .op("DisableAllOtherExpressionsObject", &T::DisableAllOtherExpressionsObject)
      .op("DisableAllOtherExpressionsBlendShape", &T::DisableAllOtherExpressionsBlendShape);
}

void Behaviour_ExpressionChanger::onFirstFrame() { initializeExpressionChanger(); }

// Must run before anything tints that renderer: a tint applied earlier would be read here and kept
// as the default colour.
void Behaviour_ExpressionChanger::initializeExpressionChanger() {
  // The renderer's own colour wins over an authored default.
  if (Drawable* r = _characterDefaultRenderer.get()) _defaultColor = r->material().color();
}

// Fades the material to the given colour over _materialColorAnimDuration; a null renderer is
// ignored, so callers pass unset references straight in. The callbacks hold a Ref and test it on
// each call, since the renderer may be gone while the tween runs.
void Behaviour_ExpressionChanger::tintTo(Drawable* renderer, Color to) {
  if (!renderer) return;
  Ref<Drawable> target = renderer;
  runtime().system<Tweens>()
      .color([target] { return target ? target->material().color() : Color{}; },
             [target](Color c) {
               if (target) target->material().setColor(c);
             },
             to, _materialColorAnimDuration)
      .tieTo(*renderer);
}

// Spares the entries whose name equals _activeExpression, so callers set that first. The other
// faces are hidden and their colours reset at once, without a tween.
void Behaviour_ExpressionChanger::DisableAllOtherExpressionsObject() {
  for (ExpressionObject& e : _expressionsObject) {
    if (e._name == _activeExpression) continue;
    if (SceneObject* face = e._faceObject.get()) face->setActive(false);
    if (_changeMaterialColor)
      if (Drawable* r = e._renderer.get()) r->material().setColor(_defaultColor);
  }
}

void Behaviour_ExpressionChanger::ChangeExpressionObject(const std::string& expressionName) {
  _activeExpression = expressionName;
  DisableAllOtherExpressionsObject();
  ExpressionObject* chosen = nullptr;
  // The first match wins. With two entries of one name only the first is shown, and the second
  // keeps its state because the call above skipped it too.
  for (ExpressionObject& e : _expressionsObject)
    if (e._name == expressionName) {
      chosen = &e;
      break;
    }
  if (SceneObject* d = _defaultExpression.get()) d->setActive(false);
  // By now _activeExpression holds the unmatched name and the default face is hidden;
  // ExpressionChange is not raised.
  if (!chosen) return;  // no face shows: an authored name that matches no expression
  if (SceneObject* face = chosen->_faceObject.get()) face->setActive(true);
  if (_changeMaterialColor) {
    // The default renderer takes the colour at once, while the expression's own renderer fades to
    // it.
    if (Drawable* r = _characterDefaultRenderer.get()) r->material().setColor(chosen->_materialColor);
    tintTo(chosen->_renderer.get(), chosen->_materialColor);
  }
  ExpressionChange.raise();
}

void Behaviour_ExpressionChanger::ChangeExpressionObjectDefault() {
  _activeExpression = "Default";
  if (SceneObject* d = _defaultExpression.get()) d->setActive(true);
  if (_changeMaterialColor) tintTo(_characterDefaultRenderer.get(), _defaultColor);
  DisableAllOtherExpressionsObject();
  ExpressionChangeDefault.raise();
}

// Drives one shape index from one weight to another over _blenshapeAnimAnimDuration. The list of
// heads is copied into the callback, so later edits to _headSkinnedMeshs don't affect a running
// fade. The index is checked per mesh: index 5 is skipped on a head with 3 shapes and still
// applied to one with 10.
void Behaviour_ExpressionChanger::fadeShape(int index, float from, float to) {
  // The tween sets the weight on every head mesh, so two meshes showing one shape stay together.
  std::vector<Ref<SkinnedMesh>> heads = _headSkinnedMeshs;
  runtime().system<Tweens>()
      .value(from, to, _blenshapeAnimAnimDuration,
             [heads, index](float w) {
               for (const Ref<SkinnedMesh>& h : heads)
                 if (SkinnedMesh* m = h.get(); m && index >= 0 && index < m->blendShapeCount())
                   m->setBlendShapeWeight(index, w);
             })
      .tieTo(*this);
}

// Unlike the object version this spares no name, so the chosen shape also fades out if it was
// showing.
void Behaviour_ExpressionChanger::DisableAllOtherExpressionsBlendShape() {
  for (const ExpressionBlendShape& e : _expressionsBlendShape)
    for (const Ref<SkinnedMesh>& h : _headSkinnedMeshs) {
      SkinnedMesh* m = h.get();
      // Fades start at 100, so without the weight test a shape resting at 0 would jump to full
      // before fading away.
      if (m && e._index >= 0 && e._index < m->blendShapeCount() && m->blendShapeWeight(e._index) > 0)
        fadeShape(e._index, 100, 0);
    }
}

void Behaviour_ExpressionChanger::ChangeExpressionBlendShape(const std::string& expressionName) {
  _activeExpression = expressionName;
  DisableAllOtherExpressionsBlendShape();
  const ExpressionBlendShape* chosen = nullptr;
  for (const ExpressionBlendShape& e : _expressionsBlendShape)
    if (e._name == expressionName) {
      chosen = &e;
      break;
    }
  if (!chosen) {
    // Fading in shape 0 and tinting to transparent black for a mistyped name would break the face.
    Log::warning("Behaviour_ExpressionChanger on '" + name() + "': no blend-shape expression \"" + expressionName +
                 "\"; the others fade out and none fades in");
    return;
  }
  fadeShape(chosen->_index, 0, 100);  // started after the fade-outs, so it prevails on its shape
  if (_changeMaterialColor) tintTo(_meshToChangeMaterial.get(), chosen->_materialColor);
  ExpressionChange.raise();
}

// No shape fades in here: the default face is the head with every listed shape at 0.
void Behaviour_ExpressionChanger::ChangeExpressionBlendShapeDefault() {
  _activeExpression = "Default";
  DisableAllOtherExpressionsBlendShape();
  if (_changeMaterialColor) tintTo(_meshToChangeMaterial.get(), _defaultColor);
  ExpressionChangeDefault.raise();
}

}  // namespace qv
