#pragma once
// What the player's fingers and keys are doing in this frame. Sources (the
// input script now, the window's events later) report changes during the
// frame's input step; components read the result for the rest of the frame.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Math.h"
#include "platform/runtime/Runtime.h"

namespace qv {

struct Finger {
  int id = 0;
  Vec2 position;       // screen pixels, origin at the top left
  Vec2 startPosition;  // where it went down
  bool down = false;   // went down in this frame
  bool up = false;     // lifted in this frame; it is gone in the next one
};

class InputState;

// Something that feeds the input state once per frame, in the input step.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void poll(InputState& input) = 0;
};

class InputState final : public RuntimeSystem {
 public:
  // Joins the runtime's frame until destroyed.
  explicit InputState(Runtime& runtime);
  ~InputState() override;
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;

  // The input of the current runtime; nullptr when none was made.
  static InputState* current();

  void addSource(InputSource& source);
  void removeSource(InputSource& source);

  // Reports from sources. Impossible sequences (a second down for a finger
  // that is down, a move of a finger that is not) are logged and ignored.
  void fingerDown(int id, Vec2 position);
  void fingerMove(int id, Vec2 position);
  void fingerUp(int id, std::optional<Vec2> position = std::nullopt);
  void keyDown(std::string_view key);
  void keyUp(std::string_view key);

  // Fingers touching the screen, plus those lifted in this frame, in the order they went down.
  const std::vector<Finger>& fingers() const { return fingers_; }
  const Finger* finger(int id) const;
  bool keyHeld(std::string_view key) const { return held_.contains(key); }
  bool keyPressed(std::string_view key) const { return pressed_.contains(key); }
  bool keyReleased(std::string_view key) const { return released_.contains(key); }

  void onInput() override;

 private:
  Finger* findFinger(int id);
  void beginFrame();

  Runtime& runtime_;
  std::vector<InputSource*> sources_;
  std::vector<Finger> fingers_;
  std::set<std::string, std::less<>> held_, pressed_, released_;
};

}  // namespace qv
