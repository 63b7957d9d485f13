/*
 * Keeps a toggle and a setting in step: the base class does the wiring, and the subclasses supply
 * the reading and the flipping.
 */
#include "settings/View_SettingToggle.h"

#include "platform/log/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiToggle.h"
#include "settings/QorvaSettings.h"

namespace qv {

void View_SettingToggle::onFirstFrame() {
  UiToggle* toggle = getComponent<UiToggle>();
  if (!toggle) {
    Log::error(type().name + " on " + object().name() + " needs a UiToggle on the same object");
    return;
  }
  toggle_ = toggle;
  toggle->setIsOnWithoutNotify(setting());
  toggle->OnValueChanged.addListener({this, &View_SettingToggle::OnToggleChanged});
}

void View_SettingToggle::onDestroy() {
  // Still empty if onFirstFrame found no toggle, and then no listener was added.
  if (toggle_) toggle_->OnValueChanged.removeListener({this, &View_SettingToggle::OnToggleChanged});
}

// Relies on the toggle having started equal to the setting: one flip per change keeps them equal
// while nothing else switches the setting.
void View_SettingToggle::OnToggleChanged(bool) { flip(); }

bool View_AudioMuteToggle::setting() const { return QorvaSettings::soundEnabled(); }
void View_AudioMuteToggle::flip() { QorvaSettings::SwitchSound(); }

bool View_VibrationToggle::setting() const { return QorvaSettings::vibrationEnabled(); }
void View_VibrationToggle::flip() { QorvaSettings::SwitchVibration(); }

}  // namespace qv
