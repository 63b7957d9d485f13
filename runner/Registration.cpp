/*
 * Keeps the game's registration function and runs it, after the framework's own, once per process.
 */
#include "runner/Registration.h"

#include <mutex>

#include "platform/schema/Schema.h"
#include "runner/FrameworkComponents.h"

namespace qv::app {
namespace {
GameRegistration& gameRegistration() {
  static GameRegistration registration;
  return registration;
}
}  // namespace

void setGameRegistration(GameRegistration registerGame) { gameRegistration() = std::move(registerGame); }

void registerComponents() {
  // Later calls do nothing, so a function set after this has run is not called.
  static std::once_flag once;
  std::call_once(once, [] {
    Registry& r = Registry::global();
    registerFrameworkComponents(r);
    // Calling an empty std::function would throw, hence the test.
    if (gameRegistration()) gameRegistration()(r);
  });
}

}  // namespace qv::app
