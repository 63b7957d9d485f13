#include "game/Behaviour_VLM_PlatformCollider.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_PlatformCollider::describe(Schema<Behaviour_VLM_PlatformCollider>& s) {
  s.field("_playerCollider", &Behaviour_VLM_PlatformCollider::_playerCollider);
}

// Room for the rig and its contacts up front: carrying it is then free of the heap.
void Behaviour_VLM_PlatformCollider::onCreate() {
  transform().reserveChildren(1);
  _counted.reserve(4);
}

bool Behaviour_VLM_PlatformCollider::isPlayer(const Contact& contact) const {
  int layer = runtime().project().layerIndex(kPlayerLayer);
  return layer >= 0 && contact.object && contact.object->layer() == layer;
}

Transform* Behaviour_VLM_PlatformCollider::playerRig() const {
  GameManager* gm = GameManager::instance.get();
  Transform* player = gm ? gm->playerTransform() : nullptr;
  return player ? player->parent() : nullptr;
}

void Behaviour_VLM_PlatformCollider::onContactBegin(const Contact& contact) {
  if (!isPlayer(contact)) return;
  _counted.push_back({contact.thisCollider, contact.collider});
  ++_playerCollider;
  Transform* rig = playerRig();
  if (!rig) {
    Log::error("Behaviour_VLM_PlatformCollider on '" + name() +
               "' needs a game manager with a registered player whose transform has a parent");
    return;
  }
  if (rig->parent() != &transform()) rig->setParent(&transform(), true);
}

void Behaviour_VLM_PlatformCollider::onContactEnd(const Contact& contact) {
  auto counted = std::find_if(_counted.begin(), _counted.end(), [&](const Counted& c) {
    return c.mine == contact.thisCollider && c.theirs == contact.collider;
  });
  if (counted == _counted.end()) return;  // it began while this platform was not listening
  _counted.erase(counted);
  --_playerCollider;
  if (_playerCollider > 0) return;
  // A player that is gone (the scene closing) has nothing left to detach.
  Transform* rig = playerRig();
  if (rig && rig->parent() == &transform()) rig->setParent(nullptr, true);
}

}  // namespace qv
