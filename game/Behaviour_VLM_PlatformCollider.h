#pragma once
// Lets a platform carry the player: while the player's rig touches it, the
// rig's root (the parent of the registered player) is a child of the
// platform. Touching another platform moves the rig over to it; leaving a
// platform the rig has already moved away from does not detach it.
#include <cstdint>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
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

  int32_t _playerCollider = 0;
};

}  // namespace qv
