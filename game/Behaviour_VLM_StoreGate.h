#pragma once
// Switches its objects on only when a store runs. The menu's store is kept across scene loads, so
// a level played from the menu gets the reactions to store items (the hammer's skin); a level
// started on its own has no store and keeps its objects off, as authored, instead of each reaction
// warning that it found none.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;

class Behaviour_VLM_StoreGate : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_StoreGate>& s);
  void onCreate() override;

 private:
  std::vector<Ref<SceneObject>> _objects;
};

}  // namespace qv
