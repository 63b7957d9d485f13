/*
 * Turns pointer positions into a capped deflection and moves the handle to match. Presses and
 * drags go through follow, which measures the point from the base in units of handleRange;
 * setDeflection then stores the capped result and places the handle. A script's hold is converted
 * to a screen point and enters through the same hooks, while held_, pointer_ and scriptHold_
 * decide whose drags and releases count.
 */
#include "platform/input/UiJoystick.h"

#include <algorithm>
#include <cmath>

#include "platform/schema/Schema.h"

namespace qv {
namespace {
Vec2 capped(Vec2 v) { return v.length() > 1 ? v.normalized() : v; }
}  // namespace

void UiJoystick::describe(Schema<UiJoystick>& s) {
  s.field("interactable", &UiJoystick::interactable)
      .field("background", &UiJoystick::background)
      .field("handle", &UiJoystick::handle)
      .field("handleRange", &UiJoystick::handleRange)
      .field("deadZone", &UiJoystick::deadZone)
      .field("keepLastDeflection", &UiJoystick::keepLastDeflection);
}

Vec2 UiJoystick::direction() const {
  float length = deflection_.length();
  float dead = std::clamp(deadZone, 0.0f, 1.0f);
  if (length <= dead || length == 0) return {};
  // Stretches the part past the dead zone and keeps the direction: with a dead zone of 0.2, a
  // length of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5.
  return deflection_ * ((length - dead) / (1 - dead) / length);
}

UiRect* UiJoystick::base() const {
  if (UiRect* b = background.get()) return b;
  return rect();
}

// The handle's offset from the background's centre is the deflection.
void UiJoystick::onFirstFrame() {
  if (UiRect* h = handle.get()) h->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  showDeflection();
}

void UiJoystick::onDisable() {
  // A disabled widget gets no release, so it lets go now.
  endHold();
  if (!keepLastDeflection) setDeflection({});
}

void UiJoystick::onPointerDown(const UiPointer& p) {
  held_ = true;
  pointer_ = p.id;
  scriptHold_ = p.id == kScriptPointer;
  follow(p.position);
}

void UiJoystick::onDrag(const UiPointer& p) {
  if (held_ && p.id == pointer_) follow(p.position);
}

void UiJoystick::onPointerUp(const UiPointer& p) {
  // A second finger that took the stick over owns the release.
  if (!held_ || p.id != pointer_) return;
  endHold();
  if (!keepLastDeflection) setDeflection({});
}

void UiJoystick::endHold() { held_ = scriptHold_ = false; }

void UiJoystick::follow(Vec2 screen) {
  UiRect* b = base();
  // Negated so that a NaN range is turned away along with zero and negative ones, before the
  // division below.
  if (!b || !(handleRange > 0)) return setDeflection({});
  setDeflection(b->screenToLocal(screen) / handleRange);
}

void UiJoystick::setDeflection(Vec2 d) {
  deflection_ = capped(d);
  showDeflection();
}

void UiJoystick::showDeflection() {
  if (UiRect* h = handle.get()) h->anchoredPosition = deflection_ * handleRange;
}

Vec2 UiJoystick::screenPointOf(Vec2 d) const {
  UiRect* b = base();
  if (!b) return {};
  return b->pivotOnScreen() + mul(d * handleRange, b->frame().unit);
}

void UiJoystick::hold(Vec2 d) {
  // Clamping each axis first can turn the direction: (3, 0.5) becomes (1, 0.5), then about (0.89,
  // 0.45) once capped.
  d = capped({std::clamp(d.x, -1.0f, 1.0f), std::clamp(d.y, -1.0f, 1.0f)});
  Vec2 at = screenPointOf(d);
  if (scriptHold_) onDrag({kScriptPointer, at, at, {}});
  else onPointerDown({kScriptPointer, at, at, {}});
  // The script holds it and the value is the one asked for, whatever a variant's hooks did.
  held_ = scriptHold_ = true;
  pointer_ = kScriptPointer;
  setDeflection(d);
}

bool UiJoystick::release() {
  if (!scriptHold_) return false;
  Vec2 at = screenPointOf(deflection_);
  onPointerUp({kScriptPointer, at, at, {}});
  // Repeated for a variant whose pointer-up leaves the hold standing.
  endHold();
  return true;
}

Vec2 UiJoystick::screenToLocalInParent(Vec2 screen) const {
  UiRect* b = background.get();
  if (!b) {
    UiRect* own = rect();
    return own ? own->screenToLocal(screen) : screen;
  }
  // The gap from the pivot to the point, in the parent's units, is added to where the background
  // already is.
  return b->anchoredPosition + divOrZero(screen - b->pivotOnScreen(), b->parentFrame().unit);
}

}  // namespace qv
