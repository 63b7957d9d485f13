#pragma once
// What a zone shows when the player enters it: a particle burst where the
// player is (a splash in the lava, confetti at the finish, a puff at a
// checkpoint) and a toast. With `_once` it shows only the first time, so a
// checkpoint greets the player once and not at every roll back and forth.
// `OnEnter` is raised with each showing (a sound, for instance).
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class ParticleEffect;

class Behaviour_VLM_EnterEffect : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_EnterEffect>& s);

  EventHook<> OnEnter;

  void onOverlapBegin(Collider& other) override;

 private:
  std::string _tag = "Player";
  Ref<ParticleEffect> _particle;
  std::string _toast;
  bool _once = false;
  bool _shown = false;
};

}  // namespace qv
