#include "platform/input/TouchInput.h"

#include <algorithm>

#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/ui/UiSystem.h"

namespace qv {
namespace {
// A finger held still records nothing; one dragged for minutes keeps its latest positions.
constexpr size_t kMaxSnapshots = 1024;
// Room for a short drag before a list grows; lists kept for reuse.
constexpr size_t kFirstSnapshots = 64;
constexpr size_t kKeptSnapshotLists = 16;

void record(Finger& f) {
  if (!f.snapshots) return;
  auto& list = *f.snapshots;
  if (list.size() >= kMaxSnapshots) list.erase(list.begin());
  list.push_back({f.age, f.screenPosition});
}

// A listener that throws loses its own call, not the rest of the frame's input.
template <class Slot, class Arg>
void raiseGuarded(Slot& slot, const char* what, const Arg& arg) {
  try {
    slot.raise(arg);
  } catch (const std::exception& e) {
    Log::error(std::string("Exception in a ") + what + " listener: " + e.what());
  }
}
}  // namespace

TouchInput::TouchInput(Runtime& runtime) : runtime_(runtime) {}

std::vector<Finger> TouchInput::heldFingers() const {
  std::vector<Finger> out;
  for (const Finger& f : fingers_)
    if (f.set) out.push_back(f);
  return out;
}

const Finger* TouchInput::finger(int index) const {
  auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.index == index; });
  return it == fingers_.end() ? nullptr : &*it;
}

void TouchInput::update(const InputState& input) {
  beginFrame(runtime_.time().unscaledDelta);
  for (const TouchPoint& p : input.touches()) take(p);
  liftUnseen();
  fingers_.clear();
  for (const Tracked& t : live_) fingers_.push_back(t.finger);
  raiseEvents();
}

void TouchInput::beginFrame(float dt) {
  std::erase_if(live_, [](const Tracked& t) { return !t.finger.set; });
  for (Tracked& t : live_) {
    Finger& f = t.finger;
    f.lastSet = f.set;
    f.lastScreenPosition = f.screenPosition;
    f.lastPressure = f.pressure;
    f.tap = f.swipe = false;
    f.age += dt;
    f.old = f.age > tapTime;
    t.seen = false;
  }
}

TouchInput::Tracked* TouchInput::findHeld(int index) {
  for (Tracked& t : live_)
    if (t.finger.set && t.finger.index == index) return &t;
  return nullptr;
}

void TouchInput::take(const TouchPoint& p) {
  Tracked* t = findHeld(p.id);
  if (p.down) {
    // Lifted and put down again within one frame: the old touch ends first.
    if (t) lift(*t, t->cancelLater);
    press(p);
    return;
  }
  if (!t) return;
  t->seen = true;
  t->finger.pressure = p.pressure;
  moveTo(*t, p.position);
  if (p.up) lift(*t, p.cancelled);
}

void TouchInput::press(const TouchPoint& p) {
  Tracked t;
  Finger& f = t.finger;
  f.index = p.id;
  f.set = true;
  f.pressure = p.pressure;
  f.startScreenPosition = f.lastScreenPosition = f.screenPosition = p.startPosition;
  f.tapCount = tapsBefore(p.startPosition);
  f.snapshots = freeSnapshotList();
  record(f);
  f.startedOverUi = runtime_.system<UiSystem>().pointerDown(p.id, p.startPosition);
  t.seen = true;
  t.liftLater = p.up;
  t.cancelLater = p.cancelled;
  live_.push_back(std::move(t));
  moveTo(live_.back(), p.position);
}

// A list that no finger, live or copied, still shares is handed to the next
// touch with its buffer, so touches after the first few allocate nothing.
std::shared_ptr<std::vector<FingerSnapshot>> TouchInput::freeSnapshotList() {
  for (auto& list : snapshotLists_)
    if (list.use_count() == 1) {
      list->clear();
      return list;
    }
  auto list = std::make_shared<std::vector<FingerSnapshot>>();
  list->reserve(kFirstSnapshots);
  if (snapshotLists_.size() < kKeptSnapshotLists) snapshotLists_.push_back(list);
  return list;
}

void TouchInput::moveTo(Tracked& t, Vec2 position) {
  Finger& f = t.finger;
  if (position == f.screenPosition) return;
  f.screenPosition = position;
  record(f);
  runtime_.system<UiSystem>().pointerMove(f.index, position);
}

void TouchInput::lift(Tracked& t, bool cancelled) {
  Finger& f = t.finger;
  f.set = false;
  f.pressure = 0;
  f.expired = f.old;
  if (cancelled) {
    runtime_.system<UiSystem>().pointerCancel(f.index);
    return;
  }
  runtime_.system<UiSystem>().pointerUp(f.index, f.screenPosition);
  endTouch(f);
}

// Only a short touch is a gesture of its own; a long one was a hold.
void TouchInput::endTouch(Finger& f) {
  if (f.old) return;
  if (f.swipeScreenDelta().length() >= swipeThreshold) {
    f.swipe = true;
    return;
  }
  f.tap = true;
  ++f.tapCount;
  recentTaps_.push_back({f.startScreenPosition, runtime_.time().unscaledTime, f.tapCount});
}

// Fingers whose contact is no longer reported: those that went down and up
// within the previous frame, or a source that dropped one without a lift.
void TouchInput::liftUnseen() {
  for (Tracked& t : live_)
    if (t.finger.set && !t.seen) lift(t, t.cancelLater);
}

int TouchInput::tapsBefore(Vec2 position) {
  double now = runtime_.time().unscaledTime;
  std::erase_if(recentTaps_, [&](const RecentTap& r) { return now - r.time > multiTapTime; });
  for (auto it = recentTaps_.rbegin(); it != recentTaps_.rend(); ++it)
    if ((it->position - position).length() < swipeThreshold) return it->count;
  return 0;
}

void TouchInput::raiseEvents() {
  // Copies: a listener may change the list (a replay does) while they are raised.
  // Members, so their buffers serve every frame.
  raising_ = fingers_;
  held_.clear();
  for (const Finger& f : raising_) {
    if (f.tap) raiseGuarded(onFingerTap, "finger-tap", f);
    if (f.swipe) raiseGuarded(onFingerSwipe, "finger-swipe", f);
    if (f.down()) raiseGuarded(onFingerDown, "finger-down", f);
    raiseGuarded(onFingerUpdate, "finger-update", f);
    if (f.up()) raiseGuarded(onFingerUp, "finger-up", f);
  }
  for (const Finger& f : raising_)
    if (f.set) held_.push_back(f);
  if (!held_.empty()) raiseGuarded(onGesture, "gesture", held_);
}

}  // namespace qv
