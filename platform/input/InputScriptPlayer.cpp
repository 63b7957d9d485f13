/*
 * Splits a script's events into a frame queue and a time queue and plays those that have come due
 * at each poll. poll() gathers them from both queues, puts them back into written order and hands
 * them to play(), which drives the input state or the runtime. An event waits until those ahead of
 * it in its own queue are due. What cannot be carried out goes to fail(), and the run continues.
 */
#include "platform/input/InputScriptPlayer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/input/ScriptCall.h"
#include "platform/input/ScriptJoystick.h"
#include "platform/log/Log.h"

namespace qv {
namespace {
// Sums of frame deltas drift below exact multiples (60 × 1/60 < 1).
constexpr double kTimeSlack = 1e-9;
}

InputScriptPlayer::InputScriptPlayer(Runtime& runtime, InputScript script, std::string fileName)
    : runtime_(runtime), script_(std::move(script)), fileName_(std::move(fileName)) {
  // The queues hold pointers into script_, so its events must stay in place while the player
  // lives.
  for (const ScriptEvent& e : script_.events()) (e.frame ? byFrame_ : byTime_).push_back(&e);
  // Room for every event at once, so polling never allocates.
  due_.reserve(script_.events().size());
  origin_ = lastRealTime_ = runtime_.time().realTime;
}

size_t InputScriptPlayer::pending() const { return (byFrame_.size() - nextFrame_) + (byTime_.size() - nextTime_); }

void InputScriptPlayer::poll(InputState& input) {
  // The previous poll's real time is where this frame starts, so it is saved before being
  // overwritten. The first poll gets origin_ here and so plays the events at time 0.
  frameStart_ = lastRealTime_;
  lastRealTime_ = runtime_.time().realTime;
  due_.clear();
  while (nextFrame_ < byFrame_.size() && *byFrame_[nextFrame_]->frame <= frame_) due_.push_back(byFrame_[nextFrame_++]);
  // If the first poll reads 0.5 s after origin_, an event at time 0.5 plays in the second poll,
  // whose frame starts there.
  while (nextTime_ < byTime_.size() && *byTime_[nextTime_]->time <= frameStart_ - origin_ + kTimeSlack)
    due_.push_back(byTime_[nextTime_++]);
  // Events due in the same frame happen in the order they are written.
  std::sort(due_.begin(), due_.end(), [](const ScriptEvent* a, const ScriptEvent* b) { return a->line < b->line; });
  for (const ScriptEvent* e : due_) play(*e, input);
  ++frame_;
}

void InputScriptPlayer::play(const ScriptEvent& e, InputState& input) {
  using K = ScriptEventKind;
  switch (e.kind) {
    // Down and move events have a position by now: the line parser refuses them without x and y.
    case K::FingerDown: input.fingerDown(e.fingerId, *e.position); break;
    case K::FingerMove: input.fingerMove(e.fingerId, *e.position); break;
    case K::FingerUp: input.fingerUp(e.fingerId, e.position); break;
    case K::KeyDown: input.keyDown(e.key); break;
    case K::KeyUp: input.keyUp(e.key); break;
    case K::Pause: runtime_.setAppPaused(e.value); break;
    case K::Focus: runtime_.setAppFocused(e.value); break;
    case K::ClockAdvance:
    case K::ClockSet: playClock(e); break;
    case K::Call:
      if (auto problem = callScriptOperation(runtime_, e)) fail(e, *problem);
      break;
    case K::JoystickHold:
    case K::JoystickRelease:
      if (auto problem = moveScriptJoystick(runtime_, e)) fail(e, *problem);
      break;
  }
}

void InputScriptPlayer::playClock(const ScriptEvent& e) {
  auto* clock = dynamic_cast<ManualClock*>(&runtime_.clock());
  if (!clock) return fail(e, "clock events need a manual clock, and this run reads the system clock");
  try {
    if (e.kind == ScriptEventKind::ClockAdvance) clock->advance(e.advanceSeconds);
    // A time written without a zone is local time at the clock's offset.
    else clock->set(e.moment.kind == DateKind::Unspecified ? e.moment.withKind(DateKind::Local) : e.moment);
  } catch (const std::out_of_range&) {
    fail(e, "the clock would leave the calendar (years 1 to 9999)");
  }
}

void InputScriptPlayer::fail(const ScriptEvent& e, const std::string& message) {
  std::string text = fileName_ + ":" + std::to_string(e.line) + ": " + message;
  Log::error(text);
  failures_.push_back(std::move(text));
}

}  // namespace qv
