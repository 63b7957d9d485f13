#include "apps/qorva/Registration.h"

#include <mutex>

#include "character/RegisterCharacter.h"
#include "agents/RegisterAgents.h"
#include "components/RegisterComponents.h"
#include "core/RegisterCore.h"
#include "economy/RegisterEconomy.h"
#include "events/RegisterEvents.h"
#include "game/RegisterGame.h"
#include "platform/anim/RegisterAnim.h"
#include "grid/RegisterGrid.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/input/RegisterInput.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/RegisterRender.h"
#include "platform/schema/Schema.h"
#include "platform/ui/RegisterUi.h"
#include "recorders/RegisterRecorders.h"
#include "settings/RegisterSettings.h"
#include "views/RegisterViews.h"

namespace qv::app {

void registerAllComponents() {
  static std::once_flag once;
  std::call_once(once, [] {
    Registry& r = Registry::global();
    registerUiComponents(r);
    registerInputComponents(r);
    registerRenderComponents(r);
    registerPhysicsComponents(r);
    registerAudioComponents(r);
    registerAnimComponents(r);
    registerCoreComponents(r);
    registerEconomyComponents(r);
    registerSettingsComponents(r);
    registerViewsComponents(r);
    registerGameComponents(r);
    registerEventsComponents(r);
    registerComponentsComponents(r);
    registerRecordersComponents(r);
    registerCharacterComponents(r);
    registerAgentsComponents(r);
    registerGridComponents(r);
  });
}

}  // namespace qv::app
