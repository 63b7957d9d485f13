#pragma once
// An on/off control. OnValueChanged is raised only when the state changes;
// the WithoutNotify setter changes it silently. Toggles that share a group
// are exclusive: turning one on turns the others off, and unless the group
// allows switching off, the last toggle that is on cannot be turned off.
#include <vector>

#include "platform/events/EventHook.h"
#include "platform/runtime/Ref.h"
#include "platform/ui/UiWidget.h"

namespace qv {

template <class T>
class Schema;
class UiImage;
class UiToggle;

class UiToggleGroup final : public Component {
 public:
  bool allowSwitchOff = false;

  // Enabled toggles of the group, in the order they joined.
  std::vector<UiToggle*> members() const;
  bool anyOn() const;

  static void describe(Schema<UiToggleGroup>& s);

 private:
  friend class UiToggle;
  void join(UiToggle& t);
  void leave(UiToggle& t);
  std::vector<Ref<UiToggle>> members_;
};

class UiToggle final : public UiControl {
 public:
  EventHook<bool> OnValueChanged;
  Ref<UiImage> graphic;  // shown (enabled) while on

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  // Flips the state, as a click does; nothing happens while not interactable.
  void toggle();
  UiToggleGroup* group() const { return group_.get(); }
  void setGroup(UiToggleGroup* group);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onPointerClick(const UiPointer&) override { toggle(); }

  static void describe(Schema<UiToggle>& s);

 private:
  void set(bool on, bool notify);
  bool inActiveGroup() const;
  bool otherOn() const;
  void switchOffOthers(bool notify);
  void showState();

  bool isOn_ = false;
  Ref<UiToggleGroup> group_;
};

}  // namespace qv
