/*
 * Subscribes a scene object to the store's failure event on its first frame and then hides it
 * until that event switches it on.
 */
#include "economy/Behaviour_ShowOnStoreFailBuy.h"

#include "economy/Manager_Store.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_ShowOnStoreFailBuy::describe(Schema<Behaviour_ShowOnStoreFailBuy>& s) {
  s.op("EnableThisObject", &Behaviour_ShowOnStoreFailBuy::EnableThisObject);
}

void Behaviour_ShowOnStoreFailBuy::onFirstFrame() {
  if (Manager_Store* store = Manager_Store::instance.get())
    store->OnFailBuyItemEvents += Delegate<void()>(this, &Behaviour_ShowOnStoreFailBuy::EnableThisObject);
  else Log::warning("Behaviour_ShowOnStoreFailBuy on " + object().name() + " found no store");
  // Hidden even when no store was found; then no store event brings it back.
  object().setActive(false);
}

void Behaviour_ShowOnStoreFailBuy::EnableThisObject() { object().setActive(true); }

}  // namespace qv
