/*
 * Looks up a set of ids in _combinations and instantiates the template found there. Both Merge
 * overloads gather the ids, pass them to createResult and then raise the same hook on each
 * participant. CanMerge does the same lookup but creates and raises nothing.
 */
#include "components/Behaviour_Mergeable.h"

#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_Mergeable::describe(Schema<Behaviour_Mergeable>& s) {
  using T = Behaviour_Mergeable;
  s.field("_id", &T::_id).field("_combinations", &T::_combinations);
  s.hook("OnMerge", &T::OnMerge).hook("OnMergeFail", &T::OnMergeFail);
  s.op("WasMerged", &T::WasMerged).op("MergeFailed", &T::MergeFailed);
}

bool Behaviour_Mergeable::CanMerge(const std::vector<std::string>& ids) const {
  return _combinations && _combinations->TryToMerge(ids) != nullptr;
}

// Null covers a missing book as well as ids without a recipe. The result takes this object's
// position but not its rotation.
SceneObject* Behaviour_Mergeable::createResult(const std::vector<std::string>& ids) {
  if (!_combinations) return nullptr;
  std::shared_ptr<ObjectTemplate> result = _combinations->TryToMerge(ids);
  if (!result) return nullptr;
  return &result->instantiate(object().scene(), transform().position(), Quat{});
}

SceneObject* Behaviour_Mergeable::Merge(Behaviour_Mergeable& other) {
  // The other's id goes first here, whereas the list overload begins with this object's own.
  SceneObject* result = createResult({other._id, _id});
  if (result) {
    OnMerge.raise();
    other.OnMerge.raise();
  } else {
    OnMergeFail.raise();
    other.OnMergeFail.raise();
  }
  return result;
}

SceneObject* Behaviour_Mergeable::Merge(const std::vector<Behaviour_Mergeable*>& others) {
  std::vector<std::string> ids{_id};
  // Pointers are dereferenced unchecked, so the list must hold no null.
  for (Behaviour_Mergeable* o : others) ids.push_back(o->_id);
  SceneObject* result = createResult(ids);
  EventHook<> Behaviour_Mergeable::*hook = result ? &Behaviour_Mergeable::OnMerge : &Behaviour_Mergeable::OnMergeFail;
  (this->*hook).raise();
  for (Behaviour_Mergeable* o : others) (o->*hook).raise();
  return result;
}

}  // namespace qv
