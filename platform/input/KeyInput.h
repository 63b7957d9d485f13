#pragma once
// Keys as components read them, and axes made of keys. An axis reads −1, 0 or
// 1 raw (positive keys held minus negative keys held) and a smoothed value
// that moves towards the raw one at `sensitivity` units per second, falls back
// to 0 at `gravity` units per second when no key is held, and with `snap`
// starts from 0 when the opposite direction is pressed. Axes follow real
// (unscaled) time, so they answer while the game is paused.
//
// "Horizontal": Left / A negative, Right / D positive. "Vertical": Down / S
// negative, Up / W positive. Key names are the window's ("Left", "A"), matched
// without regard to case.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Runtime;
class InputState;

struct AxisKeys {
  std::vector<std::string> negative;
  std::vector<std::string> positive;
  float gravity = 3;
  float sensitivity = 3;
  bool snap = true;
};

// A part of the runtime's input: `runtime.system<InputState>().keyInput()`.
class KeyInput {
 public:
  explicit KeyInput(const InputState& input);
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  bool keyDown(std::string_view key) const;  // pressed in this frame
  bool keyUp(std::string_view key) const;    // released in this frame
  bool keyHeld(std::string_view key) const;

  // An unknown axis reads 0 and is logged at error level.
  float axisRaw(std::string_view axis) const;
  float axis(std::string_view axis) const;
  // Adds an axis or replaces the keys of one; its value starts again from 0.
  void defineAxis(std::string name, AxisKeys keys);

  // The frame's update, run by the input state after its sources.
  void update(float unscaledDelta);

 private:
  struct Axis {
    std::string name;
    AxisKeys keys;
    float raw = 0;
    float value = 0;
  };
  const Axis* findAxis(std::string_view name) const;
  float rawOf(const AxisKeys& keys) const;

  const InputState& input_;
  std::vector<Axis> axes_;
};

}  // namespace qv
