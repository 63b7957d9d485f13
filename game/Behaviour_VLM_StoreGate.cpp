/*
 * Looks for a store once, on creation, and activates the listed objects if there is one; a store
 * that appears later switches nothing on.
 */
#include "game/Behaviour_VLM_StoreGate.h"

#include "economy/Manager_Store.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_StoreGate::describe(Schema<Behaviour_VLM_StoreGate>& s) {
  s.field("_objects", &Behaviour_VLM_StoreGate::_objects);
}

void Behaviour_VLM_StoreGate::onCreate() {
  if (!Manager_Store::instance) return;
  for (auto& o : _objects)
    if (SceneObject* obj = o.get()) obj->setActive(true);
}

}  // namespace qv
