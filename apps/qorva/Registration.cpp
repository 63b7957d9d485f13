#include "apps/qorva/Registration.h"

#include <mutex>

#include "core/RegisterCore.h"
#include "platform/audio/RegisterAudio.h"
#include "platform/input/RegisterInput.h"
#include "platform/render/RegisterRender.h"
#include "platform/schema/Schema.h"
#include "platform/ui/RegisterUi.h"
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
    registerAudioComponents(r);
    registerCoreComponents(r);
    registerSettingsComponents(r);
    registerViewsComponents(r);
  });
}

}  // namespace qv::app
