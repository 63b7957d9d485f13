#pragma once
// Sparks where the object is hit: one particle effect, moved to the first
// contact point and played again on every hit.
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class ParticleEffect;
struct Contact;

class Behaviour_VLM_CollisionParticles : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_CollisionParticles>& s);

  EventHook<> OnEnterCollisionEvent;

  void PlayParticle(Vec3 position);
  void setCollisionParticle(ParticleEffect* effect);

  void onContactBegin(const Contact& contact) override;

 private:
  Ref<ParticleEffect> _collisionParticle;
};

}  // namespace qv
