#pragma once
// What a hammer blow feels like: the `hit` sound at a volume that follows
// how hard the head struck (through the audio manager, on the hammer's own
// source), a vibration (a light one, a firmer one for a hard blow) and, for
// a hard blow, the shake of the live virtual camera: its
// `Behaviour_CameraShake`, so the camera's object decides how long and how
// strong a shake is (a camera without one is not shaken). The strength of a
// blow is the speed of the struck point along the contact's normal, the
// hammer's spin included, so a head swung into the ground counts more than
// a handle resting on it. Blows below `_minImpact` stay silent.
#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class AudioSource;
class RigidBody;

class Behaviour_VLM_HitFeedback : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_HitFeedback>& s);

  // The strength of the last blow that made itself felt, 0 before the first.
  float lastImpact() const { return _lastImpact; }
  // How many blows were hard enough to shake the camera.
  int hardHits() const { return _hardHits; }
  // The volume a blow of this strength plays at, 0..1.
  float volumeFor(float impact) const;

  void onContactBegin(const Contact& contact) override;

 private:
  float impactOf(const Contact& contact) const;

  std::string _audioName = "hit";
  Ref<AudioSource> _localSource;
  std::string _vibration = "hit";
  std::string _hardVibration = "hit_hard";
  float _minImpact = 1.5f;
  float _fullImpact = 8;
  float _hardImpact = 5;
  float _lastImpact = 0;
  int _hardHits = 0;
};

}  // namespace qv
