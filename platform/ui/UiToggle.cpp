/*
 * Holds an on/off state, shows it by enabling a graphic, and lets a group keep at most one of its
 * active toggles on as they are switched. Toggles join their group while enabled. The setters meet
 * in set(), which checks the group's rule, stores and shows the state, switches the others off and
 * notifies last.
 */
#include "platform/ui/UiToggle.h"

#include <algorithm>

#include "platform/schema/Schema.h"
#include "platform/ui/UiImage.h"

namespace qv {

void UiToggleGroup::describe(Schema<UiToggleGroup>& s) { s.field("allowSwitchOff", &UiToggleGroup::allowSwitchOff); }

std::vector<UiToggle*> UiToggleGroup::members() const {
  std::vector<UiToggle*> out;
  for (auto& m : members_)
    if (UiToggle* t = m.get()) out.push_back(t);
  return out;
}

bool UiToggleGroup::anyOn() const {
  auto all = members();
  return std::any_of(all.begin(), all.end(), [](UiToggle* t) { return t->isOn(); });
}

void UiToggleGroup::join(UiToggle& t) {
  // Both onEnable() and setGroup() may join, so a second call must not add a second entry.
  if (std::find(members_.begin(), members_.end(), &t) == members_.end()) members_.emplace_back(&t);
}

void UiToggleGroup::leave(UiToggle& t) {
  std::erase_if(members_, [&](const Ref<UiToggle>& m) { return !m || m.get() == &t; });
}

void UiToggle::describe(Schema<UiToggle>& s) {
  s.field("interactable", &UiToggle::interactable)
      .field("isOn", &UiToggle::isOn_)
      .field("group", &UiToggle::group_)
      .field("graphic", &UiToggle::graphic);
  s.hook("OnValueChanged", &UiToggle::OnValueChanged);
  s.op("setIsOn", &UiToggle::setIsOn).op("setIsOnWithoutNotify", &UiToggle::setIsOnWithoutNotify).op("toggle", &UiToggle::toggle);
}

void UiToggle::onCreate() { showState(); }

void UiToggle::onEnable() {
  if (UiToggleGroup* g = group_.get()) g->join(*this);
}

void UiToggle::onDisable() {
  if (UiToggleGroup* g = group_.get()) g->leave(*this);
}

void UiToggle::setGroup(UiToggleGroup* group) {
  if (UiToggleGroup* old = group_.get()) old->leave(*this);
  group_ = group;
  // A toggle that is not active yet joins later, in onEnable().
  if (group && isActiveAndEnabled()) group->join(*this);
}

void UiToggle::setIsOn(bool on) { set(on, true); }

void UiToggle::setIsOnWithoutNotify(bool on) { set(on, false); }

// Unlike setIsOn(), this respects the interactable state.
void UiToggle::toggle() {
  if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

bool UiToggle::inActiveGroup() const {
  UiToggleGroup* g = group_.get();
  // With either side inactive the toggle acts as if it had no group.
  return g && g->isActiveAndEnabled() && isActiveAndEnabled();
}

void UiToggle::set(bool on, bool notify) {
  if (on == isOn_) return;
  bool grouped = inActiveGroup();
  // With A on and B off, switching A off is refused; switching B on turns A off through
  // switchOffOthers(), which does not pass this test.
  if (!on && grouped && !group_->allowSwitchOff && !otherOn()) return;  // the group keeps one on
  isOn_ = on;
  showState();
  // Runs after this toggle's state is stored, so the others' handlers already see it on. When B
  // replaces A, A's false is raised before B's true.
  if (on && grouped) switchOffOthers(notify);
  if (notify) OnValueChanged.raise(isOn_);
}

bool UiToggle::otherOn() const {
  for (UiToggle* other : group_->members())
    if (other != this && other->isOn_) return true;
  return false;
}

void UiToggle::switchOffOthers(bool notify) {
  // members() returns a copy, so a handler that makes a toggle join or leave does not change the
  // list being walked.
  for (UiToggle* other : group_->members()) {
    if (other == this || !other->isOn_) continue;
    other->isOn_ = false;
    other->showState();
    if (notify) other->OnValueChanged.raise(false);
  }
}

void UiToggle::showState() {
  if (UiImage* g = graphic.get()) g->setEnabled(isOn_);
}

}  // namespace qv
