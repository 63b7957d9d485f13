#include "platform/input/InputState.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace qv {
namespace {
InputState* g_current = nullptr;
}

InputState::InputState(Runtime& runtime) : runtime_(runtime) {
  runtime_.addSystem(*this);
  g_current = this;
}

InputState::~InputState() {
  runtime_.removeSystem(*this);
  if (g_current == this) g_current = nullptr;
}

InputState* InputState::current() { return g_current; }

void InputState::addSource(InputSource& source) { sources_.push_back(&source); }

void InputState::removeSource(InputSource& source) { std::erase(sources_, &source); }

void InputState::onInput() {
  beginFrame();
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->poll(*this);
}

// This frame's transitions start clean; fingers lifted last frame leave.
void InputState::beginFrame() {
  std::erase_if(fingers_, [](const Finger& f) { return f.up; });
  for (Finger& f : fingers_) f.down = false;
  pressed_.clear();
  released_.clear();
}

Finger* InputState::findFinger(int id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

const Finger* InputState::finger(int id) const { return const_cast<InputState*>(this)->findFinger(id); }

void InputState::fingerDown(int id, Vec2 position) {
  if (Finger* f = findFinger(id)) {
    if (!f->up) {
      Log::warning("Finger " + std::to_string(id) + " went down while it was already down; ignored");
      return;
    }
    // Lifted and put down again within one frame: a new touch.
    std::erase_if(fingers_, [&](const Finger& g) { return g.id == id; });
  }
  fingers_.push_back({id, position, position, true, false});
}

void InputState::fingerMove(int id, Vec2 position) {
  Finger* f = findFinger(id);
  if (!f || f->up) {
    Log::warning("Finger " + std::to_string(id) + " moved while it was not down; ignored");
    return;
  }
  f->position = position;
}

void InputState::fingerUp(int id, std::optional<Vec2> position) {
  Finger* f = findFinger(id);
  if (!f || f->up) {
    Log::warning("Finger " + std::to_string(id) + " was lifted while it was not down; ignored");
    return;
  }
  if (position) f->position = *position;
  f->up = true;
}

void InputState::keyDown(std::string_view key) {
  // A key held down repeats no press.
  if (held_.contains(key)) return;
  held_.emplace(key);
  pressed_.emplace(key);
}

void InputState::keyUp(std::string_view key) {
  auto it = held_.find(key);
  if (it == held_.end()) {
    Log::warning("Key \"" + std::string(key) + "\" was released while it was not held; ignored");
    return;
  }
  held_.erase(it);
  released_.emplace(key);
}

}  // namespace qv
