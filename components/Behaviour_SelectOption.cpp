/*
 * Applies a choice among options and remembers its id. Select activates the option's object,
 * raises the events and writes the id to the store; onEnable reads that id back and activates the
 * matching object.
 */
#include "components/Behaviour_SelectOption.h"

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

// The object is active before either event goes out, and the code slot runs ahead of the hook.
void Option::Select() {
  if (SceneObject* o = _optionObject.get()) o->setActive(true);
  OnSelectAction.raise();
  onSelectOption.raise();
}

void Option::describe(Schema<Option>& s) {
  s.field("_id", &Option::_id).field("_optionObject", &Option::_optionObject).field("onSelectOption", &Option::onSelectOption);
}

void Behaviour_SelectOption::describe(Schema<Behaviour_SelectOption>& s) {
  using T = Behaviour_SelectOption;
  s.field("_saveKey", &T::_saveKey)
      .field("_loadOnEnable", &T::_loadOnEnable)
      .field("_options", &T::_options)
      .field("_currentOptionID", &T::_currentOptionID);
  s.hook("OnNewOptionSelected", &T::OnNewOptionSelected);
  s.op("Select", static_cast<void (T::*)(int)>(&T::Select)).op("SaveOption", &T::SaveOption);
}

void Behaviour_SelectOption::onEnable() {
  if (!_loadOnEnable) return;
  // The stored id replaces an authored _currentOptionID. Unlike Select, loading raises no events.
  _currentOptionID = Prefs::store().getString(_saveKey, "");
  if (Option* chosen = GetOption(_currentOptionID))
    if (SceneObject* o = chosen->_optionObject.get()) o->setActive(true);
}

void Behaviour_SelectOption::Select(int index) {
  Option* option = GetOption(index);
  if (!option) {
    Log::error("Behaviour_SelectOption on '" + name() + "': there is no option " + std::to_string(index) + " of " +
               std::to_string(_options.size()));
    return;
  }
  option->Select();
  // Set after the option's own events, so their listeners still read the previous id from
  // currentOptionID(), while those of OnNewOptionSelected read the new one.
  _currentOptionID = option->_id;
  Prefs::store().setString(_saveKey, _currentOptionID);
  OnNewOptionSelected.raise();
}

void Behaviour_SelectOption::SaveOption() { Prefs::store().setString(_saveKey, _currentOptionID); }

Option* Behaviour_SelectOption::GetOption(int index) {
  // With three options, 0 to 2 are accepted; -1 and 3 give null. The pointer leads into _options
  // and holds only until that vector reallocates.
  if (index < 0 || size_t(index) >= _options.size()) return nullptr;
  return &_options[size_t(index)];
}

Option* Behaviour_SelectOption::GetOption(const std::string& id) {
  // With duplicate ids the first entry wins.
  for (Option& o : _options)
    if (o._id == id) return &o;
  return nullptr;
}

Option* Behaviour_SelectOption::GetOption(const SceneObject* optionObject) {
  for (Option& o : _options)
    if (o._optionObject.get() == optionObject) return &o;
  return nullptr;
}

}  // namespace qv
