/*
 * Answers whether an object may react or block the pointer by asking the enabled groups on it and
 * on all its ancestors.
 */
#include "platform/ui/UiGroup.h"

#include "platform/schema/Schema.h"

namespace qv {

void UiGroup::describe(Schema<UiGroup>& s) {
  s.field("interactable", &UiGroup::interactable).field("blocksPointer", &UiGroup::blocksPointer);
}

namespace {
// One refusing group anywhere on the way up decides; a nearer group cannot allow it again. With no
// enabled groups the answer is true.
template <class F>
bool allGroupsAllow(const SceneObject& object, F allows) {
  for (const SceneObject* o = &object; o; o = o->parent())
    for (UiGroup* g : o->getComponents<UiGroup>())
      if (g->enabled() && !allows(*g)) return false;
  return true;
}
}  // namespace

bool UiGroup::interactableAt(const SceneObject& object) {
  return allGroupsAllow(object, [](const UiGroup& g) { return g.interactable; });
}

bool UiGroup::blocksPointerAt(const SceneObject& object) {
  return allGroupsAllow(object, [](const UiGroup& g) { return g.blocksPointer; });
}

}  // namespace qv
