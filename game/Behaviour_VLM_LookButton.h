#pragma once
// One look of the hammer on the settings panel's look selector. The button
// takes presses only when the player owns the look (the running store's copy
// of `_itemReference` unlocked and held); otherwise `_lock` covers it. With no
// store running (a level started on its own) the item as authored decides, so
// the steel head every player starts with can still be chosen.
// `Use()` (bound to the selector's option) puts the look in use in the store
// too, so the store screen and the selector agree; a look already in use is
// left alone, which ends the round trip when the store's own announcement of
// that use selects the option again.
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class Data_StoreItem;
class SceneObject;
class UiButton;

class Behaviour_VLM_LookButton : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_LookButton>& s);

  void onEnable() override;

  bool owned() const;
  void Refresh();
  void Use();

 private:
  std::shared_ptr<Data_StoreItem> storeItem() const;

  std::shared_ptr<Data_StoreItem> _itemReference;
  Ref<UiButton> _button;
  Ref<SceneObject> _lock;
};

}  // namespace qv
