/*
 * Hands the game's registration to the runner first, so registerComponents() runs with it set.
 */
#include "apps/qorva/Registration.h"

#include "game/RegisterGame.h"
#include "runner/Registration.h"

namespace qv::app {

void useHammerGame() { setGameRegistration(registerGameComponents); }

void registerAllComponents() {
  useHammerGame();
  registerComponents();
}

}  // namespace qv::app
