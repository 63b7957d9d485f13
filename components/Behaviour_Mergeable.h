#pragma once
// An object with an id and a recipe book: meeting other mergeable objects, it
// asks its book whether their ids combine and, when they do, creates the
// result in its own place. The ingredients stay; their OnMerge listeners
// decide what becomes of them.
#include <memory>
#include <string>
#include <vector>

#include "components/Data_PossibleCombinations.h"
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;

class Behaviour_Mergeable : public Component {
 public:
  static void describe(Schema<Behaviour_Mergeable>& s);

  std::string _id;
  std::shared_ptr<Data_PossibleCombinations> _combinations;
  EventHook<> OnMerge;
  EventHook<> OnMergeFail;

  const std::string& id() const { return _id; }
  bool CanMerge(const std::vector<std::string>& ids) const;
  // The result object, or null when the ids form no recipe of this object's book.
  SceneObject* Merge(Behaviour_Mergeable& other);
  SceneObject* Merge(const std::vector<Behaviour_Mergeable*>& others);
  void WasMerged() { OnMerge.raise(); }
  void MergeFailed() { OnMergeFail.raise(); }

 private:
  SceneObject* createResult(const std::vector<std::string>& ids);
};

}  // namespace qv
