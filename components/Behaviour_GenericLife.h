#pragma once
// Hit points. A hit (contact or overlap begin, optionally from a tagged
// object) takes one; at zero or below the object dies, and every further hit
// dies again.
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
struct Contact;

class Behaviour_GenericLife : public Component {
 public:
  static void describe(Schema<Behaviour_GenericLife>& s);

  float hp = 1;
  bool lostHpOnCollision = false;
  bool destroyOnDeath = false;
  std::string requiredCollisionTag;
  EventHook<> OnDeath;
  EventHook<> OnIncreaseHP;
  EventHook<> OnDecreaseHP;

  float HP() const { return hp; }
  // The new value is hp + amount when `aditive`, else hp - amount.
  void ChangeHP(float amount, bool aditive);

  void onContactBegin(const Contact& contact) override;
  void onOverlapBegin(Collider& other) override;

 private:
  void hitBy(const SceneObject* other);
};

}  // namespace qv
