#pragma once
// Registers its object among the game manager's enemies while enabled.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class GameManager;

class Behaviour_EnemyReference : public Component {
 public:
  static void describe(Schema<Behaviour_EnemyReference>& s);

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  bool removeOnDisable() const { return _removeOnDisable; }
  void setRemoveOnDisable(bool on) { _removeOnDisable = on; }

 private:
  GameManager* _gm() const;

  bool _removeOnDisable = true;
  RoutineHandle _wait;
};

}  // namespace qv
