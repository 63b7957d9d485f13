#include "apps/qorva/Registration.h"

#include <mutex>

#include "agents/RegisterAgents.h"
#include "character/RegisterCharacter.h"
#include "components/RegisterComponents.h"
#include "core/RegisterCore.h"
#include "economy/RegisterEconomy.h"
#include "events/RegisterEvents.h"
#include "game/RegisterGame.h"
#include "platform/anim/RegisterAnim.h"
#include "grid/RegisterGrid.h"
#include "platform/adapters/DevAdOverlay.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/debug/RegisterDebug.h"
#include "platform/input/RegisterInput.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/RegisterRender.h"
#include "platform/schema/Schema.h"
#include "platform/ui/RegisterUi.h"
#include "recorders/RegisterRecorders.h"
#include "platform/video/RegisterVideo.h"
#include "services/RegisterServices.h"
#include "progression/RegisterProgression.h"
#include "ranking/RegisterRanking.h"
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
    registerVideoComponents(r);
    registerAdapterComponents(r);
    registerDebugComponents(r);
    registerAnimComponents(r);
    registerCoreComponents(r);
    registerEconomyComponents(r);
    registerSettingsComponents(r);
    registerViewsComponents(r);
    registerGameComponents(r);
    registerEventsComponents(r);
    registerComponentsComponents(r);
    registerRecordersComponents(r);
    registerServicesComponents(r);
    registerAgentsComponents(r);
    registerGridComponents(r);
    registerCharacterComponents(r);
    registerProgressionComponents(r);
    registerRankingComponents(r);
  });
}

}  // namespace qv::app
