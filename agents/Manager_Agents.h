#pragma once
// The scene's list of agent targets, the choice of search method, the
// weighted draw over the targets and the navigation system the agents walk on.
#include <cstdint>
#include <vector>

#include "agents/FindMethod.h"
#include "core/Singleton.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/WeightedPicker.h"

namespace qv {

template <class T>
class Schema;
class NavGrid;
class Transform;

class Manager_Agents : public Singleton<Manager_Agents, SingletonPolicy::FirstWinsClearedOnDestroy> {
 public:
  static void describe(Schema<Manager_Agents>& s);

  FindMethod _findMethod = FindMethod::Distance;
  int32_t _weightDefault = 10;
  Ref<NavGrid> _pathFinder;

  FindMethod findMethod() const { return _findMethod; }
  NavGrid* pathFinder() const;

  const std::vector<Ref<Transform>>& GetTargets();
  void AddTarget(Transform* target);
  void RemoveTarget(Transform* target);
  Transform* GetTargetWithWeight();
  void NewScan();
  void CheckTargetsNulls();
  void RandomizeSetWights() { refill(); }
  const WeightedPicker& randomizerWeights() const { return _randomizerWeights; }

  bool onSecondInstance() override;

 private:
  // False when the picker refused a weight (a negative one): no draw follows.
  bool refill();
  std::vector<Ref<Transform>> _targets;
  WeightedPicker _randomizerWeights;
};

}  // namespace qv
