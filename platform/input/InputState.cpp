/*
 * Turns finger and key reports into the state of one frame. onInput() clears the last frame's
 * transitions, applies the reports queued since then, polls the sources, whose reports apply at
 * once, and then updates the touch and key inputs. That order matters, because those two read the
 * state the reports have built. Reports that fit no current contact or held key are logged and
 * change nothing.
 */
#include "platform/input/InputState.h"

#include <algorithm>
#include <cctype>

#include "platform/log/Log.h"

namespace qv {
namespace {
std::string idText(int id) { return std::to_string(id); }
}  // namespace

// The cast to unsigned char is needed because std::tolower is undefined for negative char values,
// which bytes above 127 can be.
bool KeyNameLess::operator()(std::string_view a, std::string_view b) const {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

std::vector<std::string>::const_iterator KeySet::find(std::string_view key) const {
  const KeyNameLess less;
  // Two names are the same key when neither sorts before the other, so "left" finds "Left".
  return std::find_if(names_.begin(), names_.end(), [&](const std::string& n) { return !less(n, key) && !less(key, n); });
}

bool KeySet::erase(std::string_view key) {
  auto it = find(key);
  if (it == names_.end()) return false;
  names_.erase(it);
  return true;
}

InputState::InputState(Runtime& runtime)
    : runtime_(runtime),
      touchInput_(std::make_unique<TouchInput>(runtime)),
      keyInput_(std::make_unique<KeyInput>(*this)) {
  runtime_.addSystem(*this);
}

InputState::~InputState() { runtime_.removeSystem(*this); }

void InputState::addSource(InputSource& source) {
  // A source added twice is kept once; otherwise it would be polled twice in a frame.
  if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void InputState::removeSource(InputSource& source) { std::erase(sources_, &source); }

void InputState::onInput() {
  beginFrame();
  // Set before the queued reports run, so a report made from here until the sources are done
  // applies at once.
  polling_ = true;
  // Swapped with a member, so both buffers serve every frame.
  applying_.clear();
  applying_.swap(queued_);
  for (const Report& r : applying_) apply(r);
  applying_.clear();
  // Indexed, with the size read again at each turn: a poll may add a source, which can move the
  // vector's storage, and the new one is still polled in this step.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->poll(*this);
  // From here on reports are queued again, so one made during the two updates below waits for the
  // next frame.
  polling_ = false;
  touchInput_->update(*this);
  keyInput_->update(runtime_.time().unscaledDelta);
}

// This frame's transitions start clean; contacts lifted last frame leave.
void InputState::beginFrame() {
  // A lifted contact stays through the frame of its lift so that components can see it, and goes
  // here at the start of the next.
  std::erase_if(touches_, [](const TouchPoint& t) { return t.up; });
  for (TouchPoint& t : touches_) t.down = false;
  pressed_.clear();
  released_.clear();
}

void InputState::report(Report r) {
  if (polling_) apply(r);
  else queued_.push_back(std::move(r));
}

void InputState::apply(const Report& r) {
  using K = Report::Kind;
  switch (r.kind) {
    // Both optionals are filled by fingerDown(), so they can be dereferenced; a move may come
    // without pressure and passes the optional on.
    case K::FingerDown: applyFingerDown(r.id, *r.position, *r.pressure); break;
    case K::FingerMove: applyFingerMove(r.id, *r.position, r.pressure); break;
    case K::FingerUp: applyFingerUp(r.id, r.position, false); break;
    case K::FingerCancel: applyFingerUp(r.id, std::nullopt, true); break;
    case K::KeyDown: applyKeyDown(r.key); break;
    case K::KeyUp: applyKeyUp(r.key); break;
  }
}

void InputState::fingerDown(int id, Vec2 position, float pressure) {
  report({Report::Kind::FingerDown, id, position, pressure, {}});
}
void InputState::fingerMove(int id, Vec2 position, std::optional<float> pressure) {
  report({Report::Kind::FingerMove, id, position, pressure, {}});
}
void InputState::fingerUp(int id, std::optional<Vec2> position) {
  report({Report::Kind::FingerUp, id, position, std::nullopt, {}});
}
void InputState::fingerCancel(int id) { report({Report::Kind::FingerCancel, id, std::nullopt, std::nullopt, {}}); }
void InputState::keyDown(std::string_view key) {
  report({Report::Kind::KeyDown, 0, std::nullopt, std::nullopt, std::string(key)});
}
void InputState::keyUp(std::string_view key) {
  report({Report::Kind::KeyUp, 0, std::nullopt, std::nullopt, std::string(key)});
}

TouchPoint* InputState::findTouch(int id) {
  // The pointer returned leads into touches_ and holds only until a contact is added or erased.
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
  // Start and current position are the same at first. The flags are down, up and cancelled, in
  // that order.
  touches_.push_back({id, position, position, pressure, true, false, false});
}

void InputState::applyFingerMove(int id, Vec2 position, std::optional<float> pressure) {
  TouchPoint* t = findTouch(id);
  if (!t || t->up) {
    Log::warning("Finger " + idText(id) + " moved while it was not down; ignored");
    return;
  }
  t->position = position;
  // Without a new pressure the contact keeps its last one.
  if (pressure) t->pressure = *pressure;
}

void InputState::applyFingerUp(int id, std::optional<Vec2> position, bool cancelled) {
  TouchPoint* t = findTouch(id);
  if (!t || t->up) {
    Log::warning("Finger " + idText(id) + " was lifted while it was not down; ignored");
    return;
  }
  // A lift without a position happens where the finger was last seen.
  if (position) t->position = *position;
  t->up = true;
  t->cancelled = cancelled;
}

void InputState::applyKeyDown(std::string_view key) {
  // A key held down repeats no press.
  if (held_.contains(key)) return;
  held_.insert(key);
  // pressed_ is separate from held_, so a key that goes down and up within one frame ends it
  // pressed and released but not held.
  pressed_.insert(key);
}

void InputState::applyKeyUp(std::string_view key) {
  // Erasing doubles as the check: false means the key was not held, and no release is recorded.
  if (!held_.erase(key)) {
    Log::warning("Key \"" + std::string(key) + "\" was released while it was not held; ignored");
    return;
  }
  released_.insert(key);
}

}  // namespace qv
