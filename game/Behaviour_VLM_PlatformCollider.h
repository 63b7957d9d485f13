#pragma once
// Lets a platform carry the player: while the player's rig touches it, the
// rig's root (the parent of the registered player) is a child of the
// platform. Touching another platform moves the rig over to it; leaving a
// platform the rig has already moved away from does not detach it.
//
// Contacts begin only for an enabled platform but end for any, so the count
// keeps the contacts it heard begin and lets only those end it: a player who
// lands while the platform is disabled does not drive the count below zero
// when leaving, and one who leaves a disabled platform still lets go of it.
#include <cstdint>
#include <vector>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class Collider;
struct Contact;

class Behaviour_VLM_PlatformCollider : public Component {
 public:
  static constexpr const char* kPlayerLayer = "Player";

  static void describe(Schema<Behaviour_VLM_PlatformCollider>& s);

  int playerCollider() const { return _playerCollider; }

  void onCreate() override;
  void onContactBegin(const Contact& contact) override;
  void onContactEnd(const Contact& contact) override;

 private:
  bool isPlayer(const Contact& contact) const;
  // The root of the player rig, or null when there is none.
  Transform* playerRig() const;

  // One entry per counted contact: this platform's collider and the player's.
  struct Counted {
    const Collider* mine;
    const Collider* theirs;
  };

  int32_t _playerCollider = 0;
  std::vector<Counted> _counted;
};

}  // namespace qv
