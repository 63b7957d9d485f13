/*
 * Filters an entering collider by tag and by the once-only guard, then plays the burst, shows the
 * toast and raises the event. A missing effect or toast does not hold back the event.
 */
#include "game/Behaviour_VLM_EnterEffect.h"

#include "game/View_VLM_Toast.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleEffect.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_VLM_EnterEffect::describe(Schema<Behaviour_VLM_EnterEffect>& s) {
  using T = Behaviour_VLM_EnterEffect;
  s.field("_tag", &T::_tag).field("_particle", &T::_particle).field("_toast", &T::_toast).field("_once", &T::_once);
  s.hook("OnEnter", &T::OnEnter);
}

void Behaviour_VLM_EnterEffect::onOverlapBegin(Collider& other) {
  SceneObject& o = other.object();
  if (!_tag.empty() && !o.compareTag(_tag)) return;
  if (_once && _shown) return;
  // Set only after the tag test, so an object with another tag cannot use up the single showing.
  _shown = true;
  if (ParticleEffect* p = _particle.get()) p->playAt(o.transform().position());
  if (!_toast.empty())
    if (View_VLM_Toast* toast = View_VLM_Toast::instance.get()) toast->Show(_toast);
  OnEnter.raise();
}

}  // namespace qv
