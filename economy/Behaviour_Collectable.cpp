/*
 * Gives the player gems, coins or score when something with the right tag touches the object, or
 * when Collect is called directly. Overlaps and contacts both pass through IsCollectValid into
 * Collect, which pays, raises OnCollect, saves and finally removes or hides the object.
 */
#include "economy/Behaviour_Collectable.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_Collectable::describe(Schema<Behaviour_Collectable>& s) {
  s.field("_collectableType", &Behaviour_Collectable::_collectableType)
      .field("_amountToAdd", &Behaviour_Collectable::_amountToAdd)
      .field("_collisionTag", &Behaviour_Collectable::_collisionTag)
      .field("_destroyAfterCollect", &Behaviour_Collectable::_destroyAfterCollect)
      .field("_disableAfterCollect", &Behaviour_Collectable::_disableAfterCollect)
      .field("_save", &Behaviour_Collectable::_save);
  s.hook("OnCollect", &Behaviour_Collectable::OnCollect);
  s.op("Collect", &Behaviour_Collectable::Collect).op("SetAmount", &Behaviour_Collectable::SetAmount);
}

void Behaviour_Collectable::configure(CollectableType type, int32_t amount, std::string tag, bool destroyAfter,
                                      bool disableAfter, bool save) {
  _collectableType = type;
  _amountToAdd = amount;
  _collisionTag = std::move(tag);
  _destroyAfterCollect = destroyAfter;
  _disableAfterCollect = disableAfter;
  _save = save;
}

void Behaviour_Collectable::onOverlapBegin(Collider& other) {
  if (IsCollectValid(other.object().transform())) Collect();
}

void Behaviour_Collectable::onContactBegin(const Contact& contact) {
  // A contact may carry no object, and is then ignored.
  if (contact.object && IsCollectValid(contact.object->transform())) Collect();
}

bool Behaviour_Collectable::IsCollectValid(const Transform& collidedTransform) const {
  // Without a configured tag, whatever touches the object collects it.
  return _collisionTag.empty() || collidedTransform.object().compareTag(_collisionTag);
}

void Behaviour_Collectable::Collect() {
  GameManager* gm = GameManager::instance.get();
  // Leaves before the event and the removal, so the item stays in the scene and can still be
  // collected later.
  if (!gm) {
    Log::error("Behaviour_Collectable on " + object().path() + ": there is no GameManager to pay into");
    return;
  }
  float amount = float(_amountToAdd);
  switch (_collectableType) {
    case CollectableType::Gem: gm->AddGems(amount); break;
    case CollectableType::Coin: gm->AddCoins(amount); break;
    case CollectableType::Score: gm->AddScore(amount); break;
  }
  // Raised after the payment, so listeners see the new totals, and before the object is destroyed
  // or switched off.
  OnCollect.raise();
  TrySave();
  TrySuicideOrDisable();
}

void Behaviour_Collectable::TrySave() {
  if (!_save) return;
  // Looked up again because OnCollect's listeners have run since Collect made its own check.
  GameManager* gm = GameManager::instance.get();
  if (!gm) return;
  // The score is a per-level number and is never persisted here.
  if (_collectableType == CollectableType::Gem) gm->SaveGems();
  else if (_collectableType == CollectableType::Coin) gm->SaveCoins();
}

// Destroying wins when both flags are set. With neither, the object stays active and pays again on
// the next touch.
void Behaviour_Collectable::TrySuicideOrDisable() {
  if (_destroyAfterCollect) runtime().destroy(object());
  else if (_disableAfterCollect) object().setActive(false);
}

}  // namespace qv
