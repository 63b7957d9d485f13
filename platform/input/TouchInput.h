#pragma once
// The touch input: fingers with a history, built once per frame in the input
// step from the contacts the input state collected, and their events. A part of
// the runtime's input: `runtime.system<InputState>().touchInput()`.
//
// Each frame: fingers lifted in the previous frame leave the list; the others
// age and remember their last position; new contacts join at the end (the
// list stays in the order the fingers went down); moves and lifts are taken.
// Every live finger is handed to the UI system as a pointer (down, move, up,
// cancel), so widgets under it react, and whether its press landed on a widget
// is kept as startedOverUi. Then the events are raised, finger by finger in
// list order: tap, swipe, down, update (every finger, every frame), up; and
// last the gesture event with the fingers still touching, when there is one.
//
// A touch lifted within tapTime is a tap when it moved less than
// swipeThreshold pixels from where it went down, else a swipe. A tap that
// follows another within multiTapTime and within swipeThreshold pixels of it
// continues its series and counts up tapCount. A cancelled touch (the
// application lost focus) is neither and gives the UI no click.
//
// A contact that went down and up within one frame is seen down in that frame
// and lifted in the next, so every touch has a frame in which it is held.
#include <vector>

#include "platform/events/CallbackSlot.h"
#include "platform/input/Finger.h"

namespace qv {

class Runtime;
class InputState;
struct TouchPoint;

class TouchInput {
 public:
  explicit TouchInput(Runtime& runtime);
  TouchInput(const TouchInput&) = delete;
  TouchInput& operator=(const TouchInput&) = delete;

  float swipeThreshold = 50;  // pixels
  float tapTime = 0.25f;      // seconds
  float multiTapTime = 0.3f;  // seconds from one tap's release to the next touch

  // Fingers touching the screen and those lifted in this frame (set false),
  // in the order they went down.
  const std::vector<Finger>& fingers() const { return fingers_; }
  // Only the fingers touching the screen.
  std::vector<Finger> heldFingers() const;
  // The finger with this index in the list, or null.
  const Finger* finger(int index) const;

  // The list as a replay sets it; it holds until the next frame's input step
  // builds it again from the live fingers.
  void clearFingers() { fingers_.clear(); }
  void addFinger(const Finger& finger) { fingers_.push_back(finger); }

  CallbackSlot<const Finger&> onFingerDown;
  CallbackSlot<const Finger&> onFingerUp;
  CallbackSlot<const Finger&> onFingerTap;
  CallbackSlot<const Finger&> onFingerSwipe;
  CallbackSlot<const Finger&> onFingerUpdate;
  // The fingers touching the screen, once per frame while there is one.
  CallbackSlot<const std::vector<Finger>&> onGesture;

  // The frame's update, run by the input state after its sources.
  void update(const InputState& input);

 private:
  struct Tracked {
    Finger finger;
    bool seen = false;        // its contact was in this frame's input
    bool liftLater = false;   // went down and up within one frame
    bool cancelLater = false;
  };
  struct RecentTap {
    Vec2 position;
    double time = 0;
    int count = 0;
  };

  void beginFrame(float dt);
  void take(const TouchPoint& point);
  void press(const TouchPoint& point);
  void moveTo(Tracked& t, Vec2 position);
  void lift(Tracked& t, bool cancelled);
  void endTouch(Finger& f);
  void liftUnseen();
  int tapsBefore(Vec2 position);
  Tracked* findHeld(int index);
  std::shared_ptr<std::vector<FingerSnapshot>> freeSnapshotList();
  void raiseEvents();

  Runtime& runtime_;
  std::vector<Tracked> live_;
  std::vector<Finger> fingers_;
  std::vector<Finger> raising_, held_;  // the copies raiseEvents hands out
  std::vector<RecentTap> recentTaps_;
  std::vector<std::shared_ptr<std::vector<FingerSnapshot>>> snapshotLists_;
};

}  // namespace qv
