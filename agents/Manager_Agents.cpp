/*
 * Keeps the list of targets that agents search and draws from it by weight. Each access to the
 * list first purges entries that are gone or inactive, so callers can dereference what they get. A
 * weighted draw rebuilds the picker from the current list and uses list indices as keys.
 */
#include "agents/Manager_Agents.h"

#include <algorithm>

#include "agents/Behaviour_TargetSubscribe.h"
#include "platform/nav/NavGrid.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Transform.h"
#include "platform/schema/Schema.h"

namespace qv {

void Manager_Agents::describe(Schema<Manager_Agents>& s) {
  using T = Manager_Agents;
  s.field("_findMethod", &T::_findMethod).field("_weightDefault", &T::_weightDefault).field("_pathFinder", &T::_pathFinder);
  s.op("NewScan", &T::NewScan).op("CheckTargetsNulls", &T::CheckTargetsNulls);
  s.op("RandomizeSetWights", &T::RandomizeSetWights);
}

// A second list on the scene goes quietly: its object may carry other work.
bool Manager_Agents::onSecondInstance() {
  runtime().destroy(*this);
  return false;
}

NavGrid* Manager_Agents::pathFinder() const { return _pathFinder ? _pathFinder.get() : NavGrid::main(); }

// An inactive target is dropped for good, not skipped: it has to be added again to return.
void Manager_Agents::CheckTargetsNulls() {
  std::erase_if(_targets, [](const Ref<Transform>& t) { return !t || !t->object().activeInHierarchy(); });
}

// The result refers to the list itself, so a caller must not add, remove or purge targets while
// looping over it.
const std::vector<Ref<Transform>>& Manager_Agents::GetTargets() {
  CheckTargetsNulls();
  return _targets;
}

void Manager_Agents::AddTarget(Transform* target) {
  CheckTargetsNulls();
  _targets.push_back(target);
}

void Manager_Agents::RemoveTarget(Transform* target) {
  CheckTargetsNulls();
  auto it = std::find_if(_targets.begin(), _targets.end(), [&](const Ref<Transform>& t) { return t.get() == target; });
  if (it != _targets.end()) _targets.erase(it);
  CheckTargetsNulls();
}

// Purges before numbering, so key i stands for _targets[i] until the list next changes. A refused
// weight makes the result false, but the loop still offers the remaining ones.
bool Manager_Agents::refill() {
  int32_t w = _weightDefault;
  CheckTargetsNulls();
  _randomizerWeights.clear();
  bool ok = true;
  for (size_t i = 0; i < _targets.size(); ++i) {
    if (auto* sub = _targets[i]->object().getComponent<Behaviour_TargetSubscribe>()) w = sub->weight();
    if (!_randomizerWeights.set(int(i), w)) ok = false;
  }
  return ok;
}

Transform* Manager_Agents::GetTargetWithWeight() {
  CheckTargetsNulls();
  if (_targets.empty()) return nullptr;
  if (!refill()) return nullptr;
  std::optional<int> key = _randomizerWeights.draw(runtime().random());
  // The key is an index into the list just numbered: key 2 returns the third target. An empty draw
  // gives null.
  return key ? _targets[size_t(*key)].get() : nullptr;
}

void Manager_Agents::NewScan() {
  if (NavGrid* grid = pathFinder()) grid->Scan();
}

}  // namespace qv
