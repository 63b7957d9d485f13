#pragma once
// The root of a widget tree, drawn in screen space over the scene. A root
// canvas covers the whole screen; its scale factor says how many pixels one
// canvas unit is, either fixed or following the screen's size against a
// reference resolution. A canvas inside another one is laid out like any
// rectangle and, with overrideSorting, draws as its own layer.
#include "platform/runtime/Component.h"
#include "platform/runtime/Project.h"
#include "platform/ui/UiGeometry.h"

namespace qv {

template <class T>
class Schema;

enum class UiScaleMode { ConstantPixels, ScaleWithScreen };

class UiCanvas final : public Component {
 public:
  // Canvases draw in ascending order; a higher order is on top.
  int sortOrder = 0;
  // For a nested canvas: draw as a layer of its own with sortOrder, instead
  // of in place inside its parent canvas.
  bool overrideSorting = false;
  UiScaleMode scaleMode = UiScaleMode::ConstantPixels;
  float scaleFactor = 1;  // ConstantPixels
  Vec2 referenceResolution{1080, 1920};  // ScaleWithScreen
  // ScaleWithScreen: 0 follows the width, 1 the height, values between blend the two.
  float matchWidthOrHeight = 0;

  void onEnable() override;
  void onDisable() override;

  // The nearest canvas above this one, or null for a root canvas.
  UiCanvas* parentCanvas() const;
  bool isRoot() const { return parentCanvas() == nullptr; }
  UiCanvas& rootCanvas();
  // Pixels per canvas unit; a nested canvas uses its root's.
  float pixelsPerUnit() const;
  // The canvas's rectangle on the screen: the whole screen for a root canvas.
  UiFrame frame() const;
  Rect pixelRect() const { return frame().rect; }
  int effectiveSortOrder() const;
  // Whether this canvas and every canvas above it are enabled.
  bool shown() const;

  // The scale of a root canvas on a screen of this size.
  static float scaleFor(UiScaleMode mode, float factor, Vec2 reference, float match, const Screen& screen);

  static void describe(Schema<UiCanvas>& s);
};

}  // namespace qv
