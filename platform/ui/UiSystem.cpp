/*
 * Decides which widgets are drawn and in what order, and routes pointers and keys to them.
 * sortLayers() puts the visible canvases in order in a shared buffer, drawList() walks each one's
 * branch, and hitTest() reads that list backwards so the topmost widget wins. Each press is stored
 * under its pointer id with the handler it found, and later moves and the release go to that
 * handler wherever the pointer is by then. Since callbacks may disable or destroy widgets, the
 * handler is checked again through live() between them.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <tuple>

#include "platform/log/Log.h"
#include "platform/runtime/Statics.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiInputField.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"

namespace qv {
namespace {

int depthOf(const SceneObject& o) {
  int d = 0;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

// An object waiting for its destruction still exists until the lifecycle scope ends, so it has to
// be ruled out explicitly.
bool usable(const UiWidget& w) { return w.isActiveAndEnabled() && !w.destroyed() && !w.object().destroyPending(); }

// The widgets of one drawing layer, in drawing order; nested canvases that
// are hidden or draw as their own layer are left out with their branches.
void collectWidgets(SceneObject& o, const UiCanvas& layer, std::vector<UiWidget*>& out) {
  if (!o.activeInHierarchy() || o.destroyPending()) return;
  // The layer's own object is exempt; otherwise a nested canvas with overrideSorting would cut off
  // its own branch at the start.
  if (&o != &layer.object())
    if (UiCanvas* c = o.getComponent<UiCanvas>(); c && (!c->enabled() || c->overrideSorting)) return;
  for (auto& c : o.components())
    if (auto* w = dynamic_cast<UiWidget*>(c.get()); w && usable(*w)) out.push_back(w);
  for (Transform* child : o.transform().children()) collectWidgets(child->object(), layer, out);
}
}  // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) { runtime_.addSystem(*this); }

UiSystem::~UiSystem() { runtime_.removeSystem(*this); }

// ---- registration ----

void UiSystem::addCanvas(UiCanvas& canvas) {
  // Keeps one entry per canvas and gives a canvas added again a higher sequence number, which puts
  // it above its equals.
  removeCanvas(canvas);
  canvases_.push_back({&canvas, nextSeq_++});
}

void UiSystem::removeCanvas(UiCanvas& canvas) {
  // Entries whose canvas no longer exists are swept out along the way.
  std::erase_if(canvases_, [&](const CanvasEntry& e) { return !e.canvas || e.canvas.get() == &canvas; });
}

void UiSystem::addLayout(UiLayout& layout) {
  if (std::find(layouts_.begin(), layouts_.end(), &layout) == layouts_.end()) layouts_.emplace_back(&layout);
}

void UiSystem::removeLayout(UiLayout& layout) {
  std::erase_if(layouts_, [&](const Ref<UiLayout>& l) { return !l || l.get() == &layout; });
}

// ---- drawing order and hits ----

// Canvases that draw as layers, bottom first. Equal sort orders keep a
// nested canvas above its parent, then the canvas enabled later on top.
std::vector<UiCanvas*> UiSystem::layers() const {
  sortLayers();
  std::vector<UiCanvas*> out;
  for (auto& k : keyedScratch_) out.push_back(std::get<3>(k));
  return out;
}

void UiSystem::sortLayers() const {
  keyedScratch_.clear();
  for (const CanvasEntry& e : canvases_) {
    UiCanvas* c = e.canvas.get();
    if (!c || !c->shown() || c->object().destroyPending()) continue;
    if (!c->isRoot() && !c->overrideSorting) continue;
    // Tuples compare from left to right: (0, 0, 5), (0, 2, 1) and (1, 0, 0) draw in that order, so
    // depth beats a later sequence number and the sort order beats both.
    keyedScratch_.emplace_back(c->effectiveSortOrder(), depthOf(c->object()), e.seq, c);
  }
  std::sort(keyedScratch_.begin(), keyedScratch_.end());  // sequence numbers are unique, so the pointer never decides
}

std::vector<UiWidget*> UiSystem::drawList() const {
  std::vector<UiWidget*> out;
  drawList(out);
  return out;
}

void UiSystem::drawList(std::vector<UiWidget*>& out) const {
  out.clear();
  sortLayers();
  for (auto& k : keyedScratch_) collectWidgets(std::get<3>(k)->object(), *std::get<3>(k), out);
}

UiWidget* UiSystem::hitTest(Vec2 screenPos) const {
  // A member buffer, so a press allocates nothing; nothing below calls out to a widget.
  std::vector<UiWidget*>& list = hitScratch_;
  drawList(list);
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    UiWidget* w = *it;
    if (!w->isRaycastTarget()) continue;
    UiRect* r = w->rect();
    if (!r || !r->screenRect().contains(screenPos)) continue;
    if (!UiGroup::blocksPointerAt(w->object())) continue;
    return w;
  }
  return nullptr;
}

// Climbs from the hit object, so a label inside a control hands the press to that control.
// Interactability is left to the caller: testing it here would let a press on a switched-off
// control climb on to another one above it.
UiWidget* UiSystem::handlerFor(UiWidget& hit) const {
  for (SceneObject* o = &hit.object(); o; o = o->parent())
    for (auto& c : o->components())
      if (auto* w = dynamic_cast<UiWidget*>(c.get()); w && usable(*w) && w->acceptsPointer()) return w;
  return nullptr;
}

// ---- pointers ----

UiWidget* UiSystem::live(const Ref<UiWidget>& w) const {
  UiWidget* p = w.get();
  return p && usable(*p) ? p : nullptr;
}

template <class F>
void UiSystem::deliver(UiWidget& w, const char* what, F&& f) {
  // An exception derived from std::exception ends here as a log entry, so the callbacks that
  // follow, such as onDragEnd after onPointerUp, still run.
  try {
    f(w);
  } catch (const std::exception& e) {
    Log::error(std::string("Exception in ") + what + " of " + w.type().name + " on " + w.object().name() + ": " + e.what());
  }
}

bool UiSystem::pointerDown(int pointerId, Vec2 screenPos) {
  if (presses_.contains(pointerId)) {
    Log::warning("Pointer " + std::to_string(pointerId) + " went down while it was already down; ignored");
    return isOverUi(screenPos);
  }
  // Destruction asked for by a handler waits until delivery is over.
  LifecycleScope scope(runtime_);
  UiWidget* hit = hitTest(screenPos);
  UiWidget* handler = hit ? handlerFor(*hit) : nullptr;
  // The press is still recorded, with no handler, and the function still returns true, so the
  // pointer counts as caught by the UI.
  if (handler && !handler->isInteractable()) handler = nullptr;
  // A press anywhere but on the focused field takes the focus away, empty space included. This
  // comes before delivery, so a focus() call made in onPointerDown is not undone.
  if (focused_ && focused_.get() != handler) focus(nullptr);
  // A map node kept from an earlier press, so pressing allocates nothing after the first few.
  if (!spareNodes_.empty()) {
    auto node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    // A key can be changed only while its node is outside the map.
    node.key() = pointerId;
    node.mapped() = {handler, screenPos, screenPos, false};
    presses_.insert(std::move(node));
  } else {
    presses_[pointerId] = {handler, screenPos, screenPos, false};
  }
  // The press is already stored, so a handler that calls isPointerDown() sees this pointer as
  // down.
  if (handler) deliver(*handler, "onPointerDown", [&](UiWidget& w) { w.onPointerDown({pointerId, screenPos, screenPos, {}}); });
  return hit != nullptr;
}

void UiSystem::pointerMove(int pointerId, Vec2 screenPos) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;  // a hovering mouse: nothing to deliver
  Press& press = it->second;
  UiPointer p{pointerId, screenPos, press.pressPosition, screenPos - press.last};
  // Updated before the early returns, so the next delta covers one move even if this one is not
  // delivered.
  press.last = screenPos;
  UiWidget* h = live(press.handler);
  if (!h || !h->isInteractable()) return;
  LifecycleScope scope(runtime_);
  if (!press.dragging) {
    // Measured from where the press began, so slow movement adds up: with a threshold of 10, three
    // moves of 4 pixels in one direction start the drag at 12.
    if ((screenPos - press.pressPosition).length() < dragThreshold) return;
    // Set before the callback, because the handler may release this pointer and `press` would then
    // no longer stand for it.
    press.dragging = true;
    deliver(*h, "onDragBegin", [&](UiWidget& w) { w.onDragBegin(p); });
  }
  // onDragBegin may have disabled or destroyed the widget. The move that starts a drag is also
  // delivered as its first onDrag.
  if (UiWidget* still = live(Ref<UiWidget>(h))) deliver(*still, "onDrag", [&](UiWidget& w) { w.onDrag(p); });
}

void UiSystem::pointerUp(int pointerId, Vec2 screenPos) { release(pointerId, screenPos, true); }

void UiSystem::pointerCancel(int pointerId) {
  auto it = presses_.find(pointerId);
  // Passing the last known position makes the delta of this release zero.
  if (it != presses_.end()) release(pointerId, it->second.last, false);
}

void UiSystem::release(int pointerId, Vec2 screenPos, bool mayClick) {
  auto it = presses_.find(pointerId);
  if (it == presses_.end()) return;
  // Copied and taken out of the map before any callback, so handlers already see the pointer as up
  // and may press it again.
  Press press = it->second;
  auto node = presses_.extract(it);
  node.mapped() = {};
  spareNodes_.push_back(std::move(node));
  UiWidget* h = live(press.handler);
  if (!h) return;
  LifecycleScope scope(runtime_);
  Ref<UiWidget> handler(h);
  UiPointer p{pointerId, screenPos, press.pressPosition, screenPos - press.last};
  deliver(*h, "onPointerUp", [&](UiWidget& w) { w.onPointerUp(p); });
  if (mayClick && live(handler) && h->isInteractable()) {
    // The release must lead to the same handler, not to the same widget: pressing a control's
    // label and releasing over its picture is still a click.
    UiWidget* hit = hitTest(screenPos);
    if (hit && handlerFor(*hit) == h) deliver(*h, "onPointerClick", [&](UiWidget& w) { w.onPointerClick(p); });
  }
  // Does not ask for isInteractable(), so a drag that began is also ended on a control switched to
  // non-interactable meanwhile, and after a cancel.
  if (press.dragging && live(handler)) deliver(*h, "onDragEnd", [&](UiWidget& w) { w.onDragEnd(p); });
}

// ---- keyboard ----

UiInputField* UiSystem::focusedField() const { return focused_.get(); }

void UiSystem::focus(UiInputField* field) { focused_ = field; }

void UiSystem::typeText(std::string_view text) {
  UiInputField* f = focused_.get();
  // Text for a disabled or non-interactable field is dropped; the focus is left as it is.
  if (f && f->isActiveAndEnabled() && f->isInteractable()) f->typeText(text);
}

void UiSystem::deleteBackward() {
  UiInputField* f = focused_.get();
  if (f && f->isActiveAndEnabled() && f->isInteractable()) f->deleteBackward();
}

void UiSystem::submit() {
  UiInputField* f = focused_.get();
  if (f && f->isActiveAndEnabled() && f->isInteractable()) f->submit();
}

// ---- layouts ----

std::vector<UiLayout*> UiSystem::layoutsOuterFirst() {
  // Dead references go first, as the loop below uses each one without a check.
  std::erase_if(layouts_, [](const Ref<UiLayout>& l) { return !l; });
  std::vector<UiLayout*> out;
  for (auto& l : layouts_)
    if (l->isActiveAndEnabled()) out.push_back(l.get());
  // The stable sort keeps layouts of equal depth in the order they were registered.
  std::stable_sort(out.begin(), out.end(), [](UiLayout* a, UiLayout* b) { return depthOf(a->object()) < depthOf(b->object()); });
  return out;
}

void UiSystem::refreshLayouts() {
  // Walks a separate list, so a layout added or removed during a refresh does not disturb the
  // loop.
  for (UiLayout* l : layoutsOuterFirst()) l->refresh();
}

void UiSystem::rebuildLayouts() {
  for (UiLayout* l : layoutsOuterFirst()) l->rebuild();
}

}  // namespace qv
