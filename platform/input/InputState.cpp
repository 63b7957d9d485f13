#include "platform/input/InputState.h"

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"
#include "platform/runtime/Statics.h"

namespace qv {
namespace {
InputState* g_input = nullptr;

std::string idText(int id) { return std::to_string(id); }
}  // namespace

bool KeyNameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

InputState::InputState(Runtime& runtime)
    : runtime_(runtime),
      touchInput_(std::make_unique<TouchInput>(runtime)),
      keyInput_(std::make_unique<KeyInput>(*this)) {
  runtime_.addSystem(*this);
}

InputState::~InputState() { runtime_.removeSystem(*this); }

InputState& InputState::of(Runtime& runtime) {
  if (InputState* input = find(runtime)) return *input;
  // One left over belongs to another runtime that is still alive (its reset would have dropped it).
  delete g_input;
  g_input = new InputState(runtime);
  Statics::onReset("input.state", [] {
    delete g_input;
    g_input = nullptr;
  });
  return *g_input;
}

InputState* InputState::find(Runtime& runtime) { return g_input && &g_input->runtime_ == &runtime ? g_input : nullptr; }

void InputState::addSource(InputSource& source) {
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void InputState::removeSource(InputSource& source) { std::erase(sources_, &source); }

void InputState::onInput() {
  beginFrame();
  polling_ = true;
  std::vector<std::function<void()>> queued;
  queued.swap(queued_);
  for (auto& apply : queued) apply();
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->poll(*this);
  polling_ = false;
  touchInput_->update(*this);
  keyInput_->update(runtime_.time().unscaledDelta);
}

// This frame's transitions start clean; contacts lifted last frame leave.
void InputState::beginFrame() {
  std::erase_if(touches_, [](const TouchPoint& t) { return t.up; });
  for (TouchPoint& t : touches_) t.down = false;
  pressed_.clear();
  released_.clear();
}

template <class F>
void InputState::report(F&& apply) {
  if (polling_) apply();
  else queued_.emplace_back(std::forward<F>(apply));
}

void InputState::fingerDown(int id, Vec2 position, float pressure) {
  report([=, this] { applyFingerDown(id, position, pressure); });
}
void InputState::fingerMove(int id, Vec2 position, std::optional<float> pressure) {
  report([=, this] { applyFingerMove(id, position, pressure); });
}
void InputState::fingerUp(int id, std::optional<Vec2> position) {
  report([=, this] { applyFingerUp(id, position, false); });
}
void InputState::fingerCancel(int id) {
  report([=, this] { applyFingerUp(id, std::nullopt, true); });
}
void InputState::keyDown(std::string_view key) {
  report([k = std::string(key), this] { applyKeyDown(k); });
}
void InputState::keyUp(std::string_view key) {
  report([k = std::string(key), this] { applyKeyUp(k); });
}

TouchPoint* InputState::findTouch(int id) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchPoint& t) { return t.id == id; });
  return it == touches_.end() ? nullptr : &*it;
}

const TouchPoint* InputState::touch(int id) const { return const_cast<InputState*>(this)->findTouch(id); }

void InputState::applyFingerDown(int id, Vec2 position, float pressure) {
  if (TouchPoint* t = findTouch(id)) {
    if (!t->up) {
      Log::warning("Finger " + idText(id) + " went down while it was already down; ignored");
      return;
    }
    // Lifted and put down again within one frame: a new touch.
    std::erase_if(touches_, [&](const TouchPoint& g) { return g.id == id; });
  }
  touches_.push_back({id, position, position, pressure, true, false, false});
}

void InputState::applyFingerMove(int id, Vec2 position, std::optional<float> pressure) {
  TouchPoint* t = findTouch(id);
  if (!t || t->up) {
    Log::warning("Finger " + idText(id) + " moved while it was not down; ignored");
    return;
  }
  t->position = position;
  if (pressure) t->pressure = *pressure;
}

void InputState::applyFingerUp(int id, std::optional<Vec2> position, bool cancelled) {
  TouchPoint* t = findTouch(id);
  if (!t || t->up) {
    Log::warning("Finger " + idText(id) + " was lifted while it was not down; ignored");
    return;
  }
  if (position) t->position = *position;
  t->up = true;
  t->cancelled = cancelled;
}

void InputState::applyKeyDown(std::string_view key) {
  // A key held down repeats no press.
  if (held_.contains(key)) return;
  held_.emplace(key);
  pressed_.emplace(key);
}

void InputState::applyKeyUp(std::string_view key) {
  auto it = held_.find(key);
  if (it == held_.end()) {
    Log::warning("Key \"" + std::string(key) + "\" was released while it was not held; ignored");
    return;
  }
  held_.erase(it);
  released_.emplace(key);
}

}  // namespace qv
