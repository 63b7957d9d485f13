/*
 * Turns each new contact into a raised event and a burst from one reused effect. The contact
 * callback notifies listeners first and then hands a position to PlayParticle, which other code
 * can also call directly.
 */
#include "game/Behaviour_VLM_CollisionParticles.h"

#include "platform/log/Log.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleEffect.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_CollisionParticles::describe(Schema<Behaviour_VLM_CollisionParticles>& s) {
  s.field("_collisionParticle", &Behaviour_VLM_CollisionParticles::_collisionParticle);
  s.hook("OnEnterCollisionEvent", &Behaviour_VLM_CollisionParticles::OnEnterCollisionEvent);
}

void Behaviour_VLM_CollisionParticles::setCollisionParticle(ParticleEffect* effect) { _collisionParticle = effect; }

void Behaviour_VLM_CollisionParticles::PlayParticle(Vec3 position) {
  ParticleEffect* effect = _collisionParticle.get();
  if (!effect) {
    Log::error("Behaviour_VLM_CollisionParticles on '" + name() + "' has no _collisionParticle set");
    return;
  }
  effect->playAt(position);
}

void Behaviour_VLM_CollisionParticles::onContactBegin(const Contact& contact) {
  OnEnterCollisionEvent.raise();
  // A contact without points has still raised the event but shows no burst, because front() needs
  // at least one element.
  if (!contact.points.empty()) PlayParticle(contact.points.front().point);
}

}  // namespace qv
