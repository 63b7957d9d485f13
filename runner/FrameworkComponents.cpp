/*
 * Fills one registry by calling the registration function of each module in turn, the platform's
 * first and the framework's after them. This is the single list of those modules: one that is not
 * called here leaves its types unregistered unless a game's own registration adds them. A new
 * module therefore needs both its include and its call.
 */
#include "runner/FrameworkComponents.h"

#include "agents/RegisterAgents.h"
#include "character/RegisterCharacter.h"
#include "components/RegisterComponents.h"
#include "core/RegisterCore.h"
#include "economy/RegisterEconomy.h"
#include "events/RegisterEvents.h"
#include "grid/RegisterGrid.h"
#include "platform/adapters/DevAdOverlay.h"
#include "platform/anim/RegisterAnim.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/debug/RegisterDebug.h"
#include "platform/input/RegisterInput.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/RegisterRender.h"
#include "platform/schema/Schema.h"
#include "platform/ui/RegisterUi.h"
#include "platform/video/RegisterVideo.h"
#include "progression/RegisterProgression.h"
#include "ranking/RegisterRanking.h"
#include "recorders/RegisterRecorders.h"
#include "services/RegisterServices.h"
#include "settings/RegisterSettings.h"
#include "views/RegisterViews.h"

namespace qv {

void registerFrameworkComponents(Registry& r) {
  registerUiComponents(r);
  registerInputComponents(r);
  registerRenderComponents(r);
  registerPhysicsComponents(r);
  registerAudioComponents(r);
  registerVideoComponents(r);
  registerAdapterComponents(r);
  registerDebugComponents(r);
  registerAnimComponents(r);
  // From here on come the framework's own modules, which are named after their top-level folders.
  registerCoreComponents(r);
  registerEconomyComponents(r);
  registerSettingsComponents(r);
  registerViewsComponents(r);
  registerEventsComponents(r);
  // The doubled word follows that naming pattern: this call registers the types of the components/
  // folder.
  registerComponentsComponents(r);
  registerRecordersComponents(r);
  registerServicesComponents(r);
  registerAgentsComponents(r);
  registerGridComponents(r);
  registerCharacterComponents(r);
  registerProgressionComponents(r);
  registerRankingComponents(r);
}

}  // namespace qv
