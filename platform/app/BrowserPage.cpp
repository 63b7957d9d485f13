#ifdef __EMSCRIPTEN__
#include "platform/app/BrowserPage.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/runtime/Project.h"

namespace qv {
namespace {

std::function<bool()>& browserFrame() {
  static std::function<bool()> frame;
  return frame;
}

void oneFrame() {
  const double start = emscripten_get_now();
  const bool more = browserFrame()();
  // The page keeps the frames' times (the first one marks the first frame shown).
  EM_ASM({ if (Module.qorvaFrameDone) Module.qorvaFrameDone($0); }, emscripten_get_now() - start);
  if (!more) {
    emscripten_cancel_main_loop();
    EM_ASM({ if (Module.qorvaEnded) Module.qorvaEnded(); });
  }
}

// The page measures env(safe-area-inset-*) and the canvas in CSS pixels; the frame is the
// screen's shape, letterboxed into the canvas, so only what the insets cover of it is unsafe.
Rect browserSafeArea(const Screen& screen) {
  double left = EM_ASM_DOUBLE({ return Module.qorvaSafeInsets ? Module.qorvaSafeInsets.left : 0; });
  double right = EM_ASM_DOUBLE({ return Module.qorvaSafeInsets ? Module.qorvaSafeInsets.right : 0; });
  double top = EM_ASM_DOUBLE({ return Module.qorvaSafeInsets ? Module.qorvaSafeInsets.top : 0; });
  double bottom = EM_ASM_DOUBLE({ return Module.qorvaSafeInsets ? Module.qorvaSafeInsets.bottom : 0; });
  double cssWidth = EM_ASM_DOUBLE({ return Module.canvas.clientWidth || 0; });
  double cssHeight = EM_ASM_DOUBLE({ return Module.canvas.clientHeight || 0; });
  if (cssWidth <= 0 || cssHeight <= 0) return screen.safeArea;
  const double scale = std::min(cssWidth / screen.width, cssHeight / screen.height);
  const double barX = (cssWidth - screen.width * scale) / 2, barY = (cssHeight - screen.height * scale) / 2;
  auto covered = [&](double inset, double bar) { return std::max(0.0, inset - bar) / scale; };
  const float l = float(covered(left, barX)), r = float(covered(right, barX));
  const float t = float(covered(top, barY)), b = float(covered(bottom, barY));
  // Still inside the project's own safe area: a browser without insets keeps it as it is.
  const Rect& own = screen.safeArea;
  const float x0 = std::max(own.x, l), y0 = std::max(own.y, b);
  const float x1 = std::min(own.x + own.width, float(screen.width) - r);
  const float y1 = std::min(own.y + own.height, float(screen.height) - t);
  if (x1 <= x0 || y1 <= y0) return own;
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void fitProjectToBrowser(ProjectSettings& project) {
  if (project.physicsThreads != 1)
    Log::info("Physics: one thread in the browser (the page runs without worker threads)");
  project.physicsThreads = 1;
  project.screen.safeArea = browserSafeArea(project.screen);
}

void playInBrowser(std::function<bool()> frame) {
  browserFrame() = std::move(frame);
  // 0 frames per second: the browser's animation frame paces the loop.
  emscripten_set_main_loop(&oneFrame, 0, 0);
}

}  // namespace qv
#endif
