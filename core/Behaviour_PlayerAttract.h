#pragma once
// A magnet for pickups: once the registered player comes within range at one
// of the checks every 0.1 s, the object follows the player for good.
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class GameManager;

class Behaviour_PlayerAttract : public Component {
 public:
  static constexpr float kCheckPeriod = 0.1f;

  static void describe(Schema<Behaviour_PlayerAttract>& s);

  Ref<Transform> myTransform;

  void onFirstFrame() override;
  void onEnable() override;
  void onDisable() override;
  void onFrame() override;

  void CheckDistance();

  bool isMoving() const { return _isMoving; }
  float range() const { return _range; }
  void setRange(float range) { _range = range; }
  float speed() const { return _speed; }
  void setSpeed(float speed) { _speed = speed; }

 private:
  GameManager* gm() const;
  Transform* player() const;

  float _range = 3;
  float _speed = 5;
  bool _isMoving = false;
};

}  // namespace qv
