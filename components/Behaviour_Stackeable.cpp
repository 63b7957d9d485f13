/*
 * Keeps a list of instantiated elements that grows and shrinks at its end. The Try methods compare
 * the id and pass the request on; AddStack and RemoveStack do the work and take no id.
 */
#include "components/Behaviour_Stackeable.h"

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_Stackeable::describe(Schema<Behaviour_Stackeable>& s) {
  using T = Behaviour_Stackeable;
  s.field("_id", &T::_id)
      .field("_stacklimit", &T::_stacklimit)
      .field("_offset", &T::_offset)
      .field("_stackRoot", &T::_stackRoot)
      .field("_stackTemplate", &T::_stackTemplate);
  s.hook("OnAddStack", &T::OnAddStack).hook("OnRemoveStack", &T::OnRemoveStack).hook("OnClearStack", &T::OnClearStack);
  s.op("TryAddStack", &T::TryAddStack)
      .op("TryRemoveStack", &T::TryRemoveStack)
      .op("AddStack", &T::AddStack)
      .op("RemoveStack", &T::RemoveStack)
      .op("RemoveAllStacks", &T::RemoveAllStacks);
}

void Behaviour_Stackeable::TryAddStack(const std::string& id) {
  if (id == _id) AddStack();
}

void Behaviour_Stackeable::TryRemoveStack(const std::string& id) {
  if (id == _id) RemoveStack();
}

void Behaviour_Stackeable::AddStack() {
  // A full pile refuses silently, and a limit of 0 or less admits nothing.
  if (int(_stackList.size()) >= _stacklimit) return;
  if (!_stackTemplate) {
    Log::error("Behaviour_Stackeable on '" + name() + "' has no _stackTemplate");
    return;
  }
  SceneObject* root = _stackRoot ? _stackRoot.get() : &object();
  // The count before adding is the new element's index: with an offset of (0, 0.5, 0) the first
  // sits at the root's position and the third 1.0 above it.
  const int k = int(_stackList.size());
  SceneObject& element = _stackTemplate->instantiate(object().scene(), &root->transform());
  // World axes: the offset ignores the root's rotation and scale.
  element.transform().setPosition(root->transform().position() + _offset * float(k));
  _stackList.push_back(&element);
  OnAddStack.raise();
}

void Behaviour_Stackeable::RemoveStack() {
  if (_stackList.empty()) return;
  Ref<SceneObject> last = _stackList.back();
  _stackList.pop_back();
  // An element already destroyed elsewhere gives null here, yet its entry still counts as a
  // removal and raises the hook.
  if (SceneObject* o = last.get()) runtime().destroy(*o);
  OnRemoveStack.raise();
  // Tested after OnRemoveStack has run, so a listener that adds an element there holds this back.
  if (_stackList.empty()) OnClearStack.raise();
}

void Behaviour_Stackeable::RemoveAllStacks() {
  // Turns left over once the pile is empty do nothing: with a limit of 5 and three elements, the
  // last two calls return at once.
  for (int i = 0; i < _stacklimit; ++i) RemoveStack();
}

}  // namespace qv
