/*
 * Drives rumble through SDL. Each request first starts the controller subsystem if needed, then
 * brings the table of open handles in line with what is attached, and then sets the motors; the
 * table owns its handles, which are closed on detach or in the destructor.
 */
#include "platform/haptics/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {
// Clamping first keeps the product within Uint16: 0.5 gives 32767.5, rounded to 32768.
Uint16 motor(float v) { return Uint16(std::lround(std::clamp(v, 0.0f, 1.0f) * 0xffff)); }
}  // namespace

ControllerRumble::~ControllerRumble() {
  for (auto& [index, c] : open_) SDL_GameControllerClose(c);
  if (state_ == State::Started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool ControllerRumble::ensureStarted() {
  // A failed start is remembered as Unavailable, so later requests return false without asking SDL
  // again.
  if (state_ == State::NotStarted)
    state_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0 ? State::Started : State::Unavailable;
  return state_ == State::Started;
}

// Controllers come and go; each request looks again at what is plugged in.
void ControllerRumble::openConnected() {
  SDL_GameControllerUpdate();
  std::erase_if(open_, [](auto& e) {
    if (SDL_GameControllerGetAttached(e.second)) return false;
    SDL_GameControllerClose(e.second);
    return true;
  });
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (!open_.count(i) && SDL_IsGameController(i))
      if (SDL_GameController* c = SDL_GameControllerOpen(i)) open_[i] = c;
}

bool ControllerRumble::rumble(int controllerId, const Rumble& r) {
  if (!ensureStarted()) return false;
  openConnected();
  bool any = false;
  for (auto& [index, c] : open_) {
    if (controllerId >= 0 && controllerId != index) continue;
    any |= SDL_GameControllerRumble(c, motor(r.low), motor(r.high), r.milliseconds) == 0;
  }
  return any;
}

}  // namespace qv
