#pragma once
// A visible pile of copies of one template that grows and shrinks on request,
// up to a limit; requests carry an id and only the pile's own id is taken.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"

namespace qv {

template <class T>
class Schema;
class ObjectTemplate;
class SceneObject;

class Behaviour_Stackeable : public Component {
 public:
  static void describe(Schema<Behaviour_Stackeable>& s);

  std::string _id;
  int32_t _stacklimit = 1;
  Vec3 _offset{};
  Ref<SceneObject> _stackRoot;
  std::shared_ptr<ObjectTemplate> _stackTemplate;
  std::vector<Ref<SceneObject>> _stackList;
  EventHook<> OnAddStack;
  EventHook<> OnRemoveStack;
  EventHook<> OnClearStack;

  void TryAddStack(const std::string& id);
  void TryRemoveStack(const std::string& id);
  void AddStack();
  void RemoveStack();
  void RemoveAllStacks();
  int count() const { return int(_stackList.size()); }
};

}  // namespace qv
