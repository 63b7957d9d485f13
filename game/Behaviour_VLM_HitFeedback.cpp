/*
 * Turns the start of a contact into sound, vibration and camera shake. onContactBegin gets a
 * strength from impactOf, drops weak contacts, then feeds the strength to volumeFor for the sound
 * and compares it with _hardImpact for the vibration and the shake. Each output is skipped on its
 * own when its manager or camera is absent; the recorded strength and the hard-hit count are kept
 * either way.
 */
#include "game/Behaviour_VLM_HitFeedback.h"

#include <algorithm>
#include <cmath>

#include "character/Behaviour_CameraShake.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/VirtualCamera.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"
#include "settings/Manager_Audio.h"
#include "settings/Manager_Haptic.h"

namespace qv {

void Behaviour_VLM_HitFeedback::describe(Schema<Behaviour_VLM_HitFeedback>& s) {
  using T = Behaviour_VLM_HitFeedback;
  s.field("_audioName", &T::_audioName)
      .field("_localSource", &T::_localSource)
      .field("_vibration", &T::_vibration)
      .field("_hardVibration", &T::_hardVibration)
      .field("_minImpact", &T::_minImpact)
      .field("_fullImpact", &T::_fullImpact)
      .field("_hardImpact", &T::_hardImpact)
      .report("lastImpact", &T::lastImpact)
      .report("hardHits", &T::hardHits);
}

float Behaviour_VLM_HitFeedback::volumeFor(float impact) const {
  // Without a positive full impact there is nothing to scale against, so the blow plays at full
  // volume. With the default of 8, an impact of 4 gives 0.5, and 1 gives 0.125, which is raised to
  // the floor of 0.15.
  if (!(_fullImpact > 0)) return 1;
  return std::clamp(impact / _fullImpact, 0.15f, 1.0f);
}

float Behaviour_VLM_HitFeedback::impactOf(const Contact& contact) const {
  if (contact.points.empty()) return 0;
  const ContactPoint& p = contact.points.front();
  Vec3 pointVelocity = Vec3{} - contact.relativeVelocity;
  // Spin adds angular velocity × arm to the point's velocity, with the arm measured from this
  // object's position.
  if (auto* body = object().getComponent<RigidBody>())
    pointVelocity = pointVelocity + cross(body->angularVelocity(), p.point - transform().position());
  return std::fabs(dot(pointVelocity, p.normal));
}

void Behaviour_VLM_HitFeedback::onContactBegin(const Contact& contact) {
  float impact = impactOf(contact);
  // Returning before _lastImpact is written keeps the last felt blow on record.
  if (impact < _minImpact) return;
  _lastImpact = impact;
  bool hard = impact >= _hardImpact;
  if (Manager_Audio* audio = Manager_Audio::instance.get()) {
    AudioSource* source = _localSource.get();
    if (source) source->setVolume(volumeFor(impact));
    audio->PlaySFX(_audioName, false, false, source);
  }
  if (Manager_Haptic* haptic = Manager_Haptic::instance.get()) haptic->PlayVibration(hard ? _hardVibration : _vibration);
  if (!hard) return;
  ++_hardHits;
  if (VirtualCamera* cam = VirtualCamera::live())
    if (auto* shake = cam->object().getComponent<Behaviour_CameraShake>()) shake->Shake();
}

}  // namespace qv
