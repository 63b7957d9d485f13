// Linked into test programs that render offscreen. The GL driver leaks a
// little at exit, as drivers do; keeping SDL's video (and so the driver)
// loaded for the whole program lets the leak checker name it, and the
// suppressions leave it out.
#include <SDL2/SDL.h>

#include "platform/app/GlDriverLeaks.h"

// Weak: a test that links the player gets the same list from the player's own definition.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return qv::kGlDriverLeakSuppressions; }

namespace {
const bool g_videoKept = [] {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  return ok;
}();
}  // namespace
