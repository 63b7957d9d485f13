/*
 * Answers key queries from the input state and keeps a raw and a smoothed value for each named
 * axis. update() recomputes both once per frame from the keys held, and axisRaw() and axis() just
 * return what it stored. Axis names, like key names, are matched without regard to case.
 */
#include "platform/input/KeyInput.h"

#include <algorithm>
#include <cmath>

#include "platform/input/InputState.h"
#include "platform/log/Log.h"

namespace qv {
namespace {
float moveTowards(float from, float to, float maxDelta) {
  // Lands on the target instead of passing it: from 0.95 towards 1 with a step of 0.1 the result
  // is 1.
  if (std::fabs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}

bool sameName(std::string_view a, std::string_view b) { return !KeyNameLess{}(a, b) && !KeyNameLess{}(b, a); }
}  // namespace

KeyInput::KeyInput(const InputState& input) : input_(input) {
  defineAxis("Horizontal", {{"Left", "A"}, {"Right", "D"}});
  defineAxis("Vertical", {{"Down", "S"}, {"Up", "W"}});
}

bool KeyInput::keyDown(std::string_view key) const { return input_.keyPressed(key); }
bool KeyInput::keyUp(std::string_view key) const { return input_.keyReleased(key); }
bool KeyInput::keyHeld(std::string_view key) const { return input_.keyHeld(key); }

void KeyInput::defineAxis(std::string name, AxisKeys keys) {
  for (Axis& a : axes_)
    if (sameName(a.name, name)) {
      a = {std::move(name), std::move(keys)};
      return;
    }
  axes_.push_back({std::move(name), std::move(keys)});
}

const KeyInput::Axis* KeyInput::findAxis(std::string_view name) const {
  for (const Axis& a : axes_)
    if (sameName(a.name, name)) return &a;
  Log::error("There is no input axis named \"" + std::string(name) + "\"");
  return nullptr;
}

float KeyInput::axisRaw(std::string_view name) const {
  const Axis* a = findAxis(name);
  return a ? a->raw : 0.0f;
}

float KeyInput::axis(std::string_view name) const {
  const Axis* a = findAxis(name);
  return a ? a->value : 0.0f;
}

float KeyInput::rawOf(const AxisKeys& keys) const {
  auto anyHeld = [this](const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(), [this](const std::string& k) { return input_.keyHeld(k); });
  };
  // Several keys of one side count once, and both sides held together cancel out: 1 - 1 = 0.
  return float(anyHeld(keys.positive)) - float(anyHeld(keys.negative));
}

void KeyInput::update(float dt) {
  for (Axis& a : axes_) {
    a.raw = rawOf(a.keys);
    // Opposite keys held together also give 0 and let the value fall at `gravity`.
    if (a.raw == 0) {
      a.value = moveTowards(a.value, 0, a.keys.gravity * dt);
      continue;
    }
    // A negative product means the value still leans the other way. With 0.6, raw -1, sensitivity
    // 3 and dt 0.1, snapping gives -0.3 in this frame; without it the value would be 0.3.
    if (a.keys.snap && a.value * a.raw < 0) a.value = 0;
    a.value = moveTowards(a.value, a.raw, a.keys.sensitivity * dt);
  }
}

}  // namespace qv
