/*
 * Applies the settings once on the first frame; SetValues is also an op, so they can be applied
 * again after _auto or _maxFps changes.
 */
#include "settings/Behaviour_FPSUnlock.h"

#include "platform/app/Application.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_FPSUnlock::describe(Schema<Behaviour_FPSUnlock>& s) {
  s.field("_auto", &Behaviour_FPSUnlock::_auto).field("_maxFps", &Behaviour_FPSUnlock::_maxFps);
  s.op("SetValues", &Behaviour_FPSUnlock::SetValues);
}

void Behaviour_FPSUnlock::SetValues() {
  Application::setVSyncCount(0);
  Application::setTargetFrameRate(_auto ? Application::screenRefreshRate() : _maxFps);
}

}  // namespace qv
