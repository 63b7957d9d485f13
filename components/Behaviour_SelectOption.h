#pragma once
// Keeps one chosen option out of a list (a chosen look, say) across launches:
// the chosen option's id is stored under a prefs key, and the option's object
// is switched on again the next time the selector is enabled.
#include <string>
#include <vector>

#include "platform/events/CallbackSlot.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;

struct Option {
  std::string _id;
  Ref<SceneObject> _optionObject;
  CallbackSlot<> OnSelectAction;  // for code; designers use onSelectOption
  EventHook<> onSelectOption;

  // Switches its object on and tells its listeners; other options are left as they are.
  void Select();

  static void describe(Schema<Option>& s);
};

class Behaviour_SelectOption : public Component {
 public:
  static void describe(Schema<Behaviour_SelectOption>& s);

  void onEnable() override;

  void Select(int index);
  void SaveOption();
  Option* GetOption(int index);
  Option* GetOption(const std::string& id);
  Option* GetOption(const SceneObject* optionObject);
  const std::string& currentOptionID() const { return _currentOptionID; }

  std::string _saveKey;
  bool _loadOnEnable = true;
  std::vector<Option> _options;
  std::string _currentOptionID;
  EventHook<> OnNewOptionSelected;
};

}  // namespace qv
