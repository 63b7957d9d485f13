#pragma once
// One finger of the touch input: where it is, where it started, how long it
// has been down and how its touch ended. A plain value, so a recorder can copy
// it and a replay can feed copies back.
//
// Scaled deltas are in density-independent pixels: screen pixels × 160 ÷ the
// screen's dpi (the project's Screen::dpi). The same gesture then measures
// the same on a small dense phone and on a large tablet; on a 160 dpi screen a
// scaled unit is one pixel, on the default 420 dpi screen about 2.6 pixels.
#include <memory>
#include <vector>

#include "platform/runtime/Math.h"

namespace qv {

struct Screen;

// The dpi at which one scaled unit is one pixel.
constexpr float kReferenceDpi = 160;
// Scaled units per pixel on this screen: 160 ÷ dpi, or 1 when the dpi is unknown (not above 0).
float touchScale(const Screen& screen);
// The same for the screen of the current runtime; 1 without one.
float currentTouchScale();

struct FingerSnapshot {
  float age = 0;  // the finger's age when it was here
  Vec2 screenPosition;
};

struct Finger {
  int index = 0;         // the pointer id: 0 for the mouse, the source's id for a touch
  float age = 0;         // seconds (unscaled) since it went down
  bool set = false;      // touching the screen in this frame
  bool lastSet = false;  // touching the screen in the previous frame
  bool tap = false;      // lifted in this frame as a tap
  int tapCount = 0;      // taps of this series at this place so far; this one counts once it is a tap
  bool swipe = false;    // lifted in this frame as a swipe
  bool old = false;      // held longer than the tap time: its touch can no longer tap or swipe
  bool expired = false;  // lifted after it had grown old
  bool ghost = false;    // a recorded copy fed back, not a live touch
  float pressure = 0;
  float lastPressure = 0;
  Vec2 startScreenPosition;
  Vec2 lastScreenPosition;  // in the previous frame
  Vec2 screenPosition;
  bool startedOverUi = false;  // it went down on a widget of the UI
  // Where it has been since it went down, one entry per frame in which it moved
  // (the most recent ones when a long touch outgrows the cap). Copies share the list.
  std::shared_ptr<std::vector<FingerSnapshot>> snapshots;

  bool down() const { return set && !lastSet; }  // went down in this frame
  bool up() const { return !set && lastSet; }    // lifted in this frame
  // Movement since the previous frame.
  Vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
  Vec2 scaledDelta() const { return screenDelta() * currentTouchScale(); }
  // Movement since it went down.
  Vec2 swipeScreenDelta() const { return screenPosition - startScreenPosition; }
  Vec2 swipeScaledDelta() const { return swipeScreenDelta() * currentTouchScale(); }
};

}  // namespace qv
