#pragma once
// The UI of one runtime: which canvases and layouts exist, the drawing order,
// pointer delivery and the keyboard focus. Owned by the runtime: made on first
// `runtime.system<UiSystem>()` and destroyed with the runtime.
//
// Drawing order: canvases by sort order (a nested canvas without
// overrideSorting draws in place inside its parent), then the hierarchy:
// a parent before its children, earlier siblings before later ones, an
// object's widgets in component order. What is drawn later is on top, and
// the pointer lands on the topmost widget that is a raycast target, skipping
// inactive objects, disabled components, hidden canvases and branches whose
// UiGroup lets the pointer through. The pointer is then handed to the
// nearest widget at or above the hit one that accepts pointers; when that
// widget is not interactable the pointer is caught and nothing happens.
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/runtime/Ref.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiWidget.h"

namespace qv {

class UiCanvas;
class UiInputField;
class UiLayout;

class UiSystem final : public RuntimeSystem {
 public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Pointers in screen pixels (origin at the bottom left). pointerDown says
  // whether the pointer landed on the UI, which the touch input records as
  // "started over the user interface".
  bool pointerDown(int pointerId, Vec2 screenPos);
  void pointerMove(int pointerId, Vec2 screenPos);
  void pointerUp(int pointerId, Vec2 screenPos);
  // Ends a pointer without a click (the application lost focus).
  void pointerCancel(int pointerId);
  bool isPointerDown(int pointerId) const { return presses_.contains(pointerId); }
  // Pixels a pressed pointer moves before a drag begins.
  float dragThreshold = 10;

  UiWidget* hitTest(Vec2 screenPos) const;
  bool isOverUi(Vec2 screenPos) const { return hitTest(screenPos) != nullptr; }
  // Widgets that are drawn, back to front.
  std::vector<UiWidget*> drawList() const;
  // The same into a caller's buffer, so a renderer can draw with no allocation per frame.
  void drawList(std::vector<UiWidget*>& out) const;

  // The keyboard goes to the focused input field.
  UiInputField* focusedField() const;
  void focus(UiInputField* field);
  void typeText(std::string_view text);
  void deleteBackward();
  void submit();

  // Rebuilds the layouts whose children changed, outer layouts first; runs
  // at the end of the late step, before drawing.
  void refreshLayouts();
  // Rebuilds every enabled layout now.
  void rebuildLayouts();
  void onRender() override { refreshLayouts(); }

  // Kept by the components themselves while they are enabled.
  void addCanvas(UiCanvas& canvas);
  void removeCanvas(UiCanvas& canvas);
  void addLayout(UiLayout& layout);
  void removeLayout(UiLayout& layout);

  Runtime& runtime() const { return runtime_; }

 private:
  struct Press {
    Ref<UiWidget> handler;  // null when the press landed on nothing that takes pointers
    Vec2 pressPosition;
    Vec2 last;
    bool dragging = false;
  };
  struct CanvasEntry {
    Ref<UiCanvas> canvas;
    uint64_t seq;
  };

  std::vector<UiCanvas*> layers() const;
  UiWidget* handlerFor(UiWidget& hit) const;
  UiWidget* live(const Ref<UiWidget>& w) const;
  template <class F>
  void deliver(UiWidget& w, const char* what, F&& f);
  void release(int pointerId, Vec2 screenPos, bool mayClick);
  std::vector<UiLayout*> layoutsOuterFirst();

  Runtime& runtime_;
  std::map<int, Press> presses_;
  std::vector<std::map<int, Press>::node_type> spareNodes_;  // of released presses, for the next ones
  mutable std::vector<UiWidget*> hitScratch_;
  std::vector<CanvasEntry> canvases_;
  // Reused by drawList(out): the sort keys and the layers of the last call.
  mutable std::vector<std::tuple<int, int, uint64_t, UiCanvas*>> keyedScratch_;
  void sortLayers() const;
  uint64_t nextSeq_ = 0;
  std::vector<Ref<UiLayout>> layouts_;
  Ref<UiInputField> focused_;
};

}  // namespace qv
