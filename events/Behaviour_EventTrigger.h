#pragma once
// The designers' contact-to-action component: solid contacts and trigger
// overlaps alike raise the enter, stay or exit hook, filtered by the other
// object's layer and tag, at once or after a delay. Only hooks with listeners
// authored in the scene fire; listeners added from code alone never do.
// Delayed raises are routines of this component, so they still fire after the
// contact has ended and are dropped when this object is deactivated or destroyed.
#include <cstdint>
#include <string>

#include "events/CollisionMode.h"
#include "events/GlobalMode.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
struct Contact;

class Behaviour_EventTrigger : public Component {
 public:
  static void describe(Schema<Behaviour_EventTrigger>& s);

  EventHook<> onTriggerEnter;
  EventHook<> onTriggerStay;
  EventHook<> onTriggerExit;
  std::string globalName;
  GlobalMode globalMode = GlobalMode::None;

  EventHook<>& ONTriggerEnter() { return onTriggerEnter; }
  EventHook<>& ONTriggerStay() { return onTriggerStay; }
  EventHook<>& ONTriggerExit() { return onTriggerExit; }
  const std::string& Tag() const { return _tag; }

  void setLayers(int32_t mask) { _layers = mask; }
  void setTag(std::string tag) { _tag = std::move(tag); }
  void setDelay(float delay) { _delay = delay; }

  // Scheduled on the first frame in GlobalMode Load; it does nothing.
  void LoadGlobalEvent();

  void onFirstFrame() override;
  void onContactBegin(const Contact& contact) override;
  void onContactStay(const Contact& contact) override;
  void onContactEnd(const Contact& contact) override;
  void onOverlapBegin(Collider& other) override;
  void onOverlapStay(Collider& other) override;
  void onOverlapEnd(Collider& other) override;

 private:
  EventHook<>& hookFor(CollisionMode mode);
  bool accepts(const SceneObject& other) const;
  void detect(SceneObject* other, CollisionMode mode);
  Routine raiseLater(EventHook<>& hook, float delay);

  int32_t _layers = -1;
  std::string _tag;
  float _delay = 0;
};

}  // namespace qv
