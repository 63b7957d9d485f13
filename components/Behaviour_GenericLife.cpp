/*
 * Keeps a hit point count that collisions and direct calls change through ChangeHP. Contacts and
 * overlaps meet in hitBy, which filters them and takes one point.
 */
#include "components/Behaviour_GenericLife.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_GenericLife::describe(Schema<Behaviour_GenericLife>& s) {
  using T = Behaviour_GenericLife;
  s.field("hp", &T::hp)
      .field("lostHpOnCollision", &T::lostHpOnCollision)
      .field("destroyOnDeath", &T::destroyOnDeath)
      .field("requiredCollisionTag", &T::requiredCollisionTag);
  s.hook("OnDeath", &T::OnDeath).hook("OnIncreaseHP", &T::OnIncreaseHP).hook("OnDecreaseHP", &T::OnDecreaseHP);
}

void Behaviour_GenericLife::ChangeHP(float amount, bool aditive) {
  float old = hp;
  hp = aditive ? hp + amount : hp - amount;
  // The event follows the result, not the flag: from 3, an amount of -1 gives 2 when added and 4
  // when subtracted.
  if (hp > old) OnIncreaseHP.raise();
  else OnDecreaseHP.raise();
  // Read after the events, so a listener that lifts hp above zero prevents the death.
  if (hp > 0) return;
  OnDeath.raise();
  if (destroyOnDeath) runtime().destroy(object());
}

void Behaviour_GenericLife::hitBy(const SceneObject* other) {
  if (!lostHpOnCollision || !other) return;
  // An empty required tag lets a hit from any object count.
  if (requiredCollisionTag.empty() || other->compareTag(requiredCollisionTag)) ChangeHP(-1, true);
}

void Behaviour_GenericLife::onContactBegin(const Contact& contact) { hitBy(contact.object); }

void Behaviour_GenericLife::onOverlapBegin(Collider& other) { hitBy(&other.object()); }

}  // namespace qv
