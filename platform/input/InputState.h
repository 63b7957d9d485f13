#pragma once
// What the player's fingers and keys are doing in this frame. Sources (the
// input script, the window's events) report changes during the frame's input
// step; then the touch input and the key input turn the raw state into
// fingers with their events and keys with their axes, and components read
// the result for the rest of the frame.
//
// Screen positions are pixels with the origin at the bottom-left corner, x to
// the right and y up, like the UI and the cameras; a source whose y runs down
// (a window's mouse) flips it before reporting.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"

namespace qv {

// A contact as a source reports it, before the touch input gives it a history.
struct TouchPoint {
  int id = 0;
  Vec2 position;       // screen pixels, origin at the bottom left
  Vec2 startPosition;  // where it went down
  float pressure = 1;
  bool down = false;       // went down in this frame
  bool up = false;         // lifted in this frame; it is gone in the next one
  bool cancelled = false;  // lifted without a release (the application lost focus)
};

class InputState;

// Something that feeds the input state once per frame, in the input step.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void poll(InputState& input) = 0;
};

// Key names compare without regard to case: "Left", "left" and "LEFT" are one key.
struct KeyNameLess {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const;
};

// The keys held, pressed or released: a few names matched without regard to
// case. Kept in a vector, so keys pressed frame after frame reuse its room
// (key names are short enough to be stored in place).
class KeySet {
 public:
  bool contains(std::string_view key) const { return find(key) != names_.end(); }
  void insert(std::string_view key) {
    if (!contains(key)) names_.emplace_back(key);
  }
  bool erase(std::string_view key);  // false when it was not there
  void clear() { names_.clear(); }

 private:
  std::vector<std::string>::const_iterator find(std::string_view key) const;
  std::vector<std::string> names_;
};

// The input of one runtime: `runtime.system<InputState>()`, made on first use and destroyed with
// the runtime.
class InputState final : public RuntimeSystem {
 public:
  ~InputState() override;
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;

  void addSource(InputSource& source);
  void removeSource(InputSource& source);

  // Reports from sources. Impossible sequences (a second down for a finger
  // that is down, a move of a finger that is not) are logged and ignored.
  // Reports made outside the input step (from a test, between frames) are
  // kept and take effect in the next frame's input step.
  void fingerDown(int id, Vec2 position, float pressure = 1);
  void fingerMove(int id, Vec2 position, std::optional<float> pressure = std::nullopt);
  void fingerUp(int id, std::optional<Vec2> position = std::nullopt);
  void fingerCancel(int id);
  void keyDown(std::string_view key);
  void keyUp(std::string_view key);

  // Contacts touching the screen, plus those lifted in this frame, in the order they went down.
  const std::vector<TouchPoint>& touches() const { return touches_; }
  const TouchPoint* touch(int id) const;
  bool keyHeld(std::string_view key) const { return held_.contains(key); }
  bool keyPressed(std::string_view key) const { return pressed_.contains(key); }
  bool keyReleased(std::string_view key) const { return released_.contains(key); }

  TouchInput& touchInput() { return *touchInput_; }
  KeyInput& keyInput() { return *keyInput_; }

  void onInput() override;
  Runtime& runtime() const { return runtime_; }

 private:
  friend class Runtime;
  explicit InputState(Runtime& runtime);

  TouchPoint* findTouch(int id);
  void beginFrame();
  // A source's report, as kept between frames: plain data, so keeping one
  // allocates nothing once the queue has room.
  struct Report {
    enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, KeyDown, KeyUp } kind;
    int id = 0;
    std::optional<Vec2> position;
    std::optional<float> pressure;
    std::string key;
  };
  // Runs a report now inside the input step, or keeps it for the next one.
  void report(Report r);
  void apply(const Report& r);
  void applyFingerDown(int id, Vec2 position, float pressure);
  void applyFingerMove(int id, Vec2 position, std::optional<float> pressure);
  void applyFingerUp(int id, std::optional<Vec2> position, bool cancelled);
  void applyKeyDown(std::string_view key);
  void applyKeyUp(std::string_view key);

  Runtime& runtime_;
  std::vector<InputSource*> sources_;
  std::vector<TouchPoint> touches_;
  KeySet held_, pressed_, released_;
  std::vector<Report> queued_, applying_;
  bool polling_ = false;
  std::unique_ptr<TouchInput> touchInput_;
  std::unique_ptr<KeyInput> keyInput_;
};

}  // namespace qv
