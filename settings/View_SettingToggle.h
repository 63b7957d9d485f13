#pragma once
// The two settings toggles: each shows its switch on its first frame (silently, so that is no
// change) and then flips the switch on every change of the toggle, whatever the new value.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiToggle;

class View_SettingToggle : public Component {
 public:
  void onFirstFrame() override;
  void onDestroy() override;

 protected:
  virtual bool setting() const = 0;
  virtual void flip() = 0;

 private:
  void OnToggleChanged(bool isOn);
  Ref<UiToggle> toggle_;
};

class View_AudioMuteToggle final : public View_SettingToggle {
 public:
  static void describe(Schema<View_AudioMuteToggle>&) {}

 protected:
  bool setting() const override;
  void flip() override;
};

class View_VibrationToggle final : public View_SettingToggle {
 public:
  static void describe(Schema<View_VibrationToggle>&) {}

 protected:
  bool setting() const override;
  void flip() override;
};

}  // namespace qv
