#pragma once
// Screen tools for buttons: TakeScreenShot saves the screen as
// dir/screenshot_N.png with N counting from 0 in every run (a new
// run overwrites the pictures of the last one), and UpdateCanvas lays the
// screen interface out again at once, so a capture right after a change shows
// it settled.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiRect;

class View_PrintScreenButton : public Component {
 public:
  // Queues a capture of the current frame to a PNG file; false when it cannot.
  using Capture = std::function<bool(const std::string& path)>;

  // The folder that receives the pictures, absolute or relative to the working directory.
  std::string dir;

 private:
  std::vector<Ref<UiRect>> _canvasRoots;

 public:
  int32_t index = 0;

  static void describe(Schema<View_PrintScreenButton>& s);

  void TakeScreenShot();
  void UpdateCanvas();

  // "{dir}/screenshot_{index}.png".
  static std::string screenshotPath(const std::string& dir, int32_t index);
  // The screen capture every button uses; the engine's by default. Reset with the runtime's statics.
  static void setCapture(Capture capture);

  const std::vector<Ref<UiRect>>& canvasRoots() const { return _canvasRoots; }
  void setCanvasRoots(std::vector<Ref<UiRect>> roots) { _canvasRoots = std::move(roots); }

 private:
  bool prepareFolder() const;
};

}  // namespace qv
