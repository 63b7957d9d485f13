/*
 * Registers a block's hooks and operations by name. Remove destroys the whole object, not just
 * this component; the other operations each raise one hook.
 */
#include "grid/Behaviour_MergeableBlock.h"

#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_MergeableBlock::describe(Schema<Behaviour_MergeableBlock>& s) {
  using T = Behaviour_MergeableBlock;
  s.hook("OnMergeFailX", &T::OnMergeFailX)
      .hook("OnMergeFailZ", &T::OnMergeFailZ)
      .hook("OnDrawSelect", &T::OnDrawSelect)
      .hook("OnDeploy", &T::OnDeploy);
  s.op("MergeFailX", &T::MergeFailX).op("MergeFailZ", &T::MergeFailZ).op("Select", &T::Select).op("Deploy", &T::Deploy).op("Remove", &T::Remove);
}

void Behaviour_MergeableBlock::Remove() { runtime().destroy(object()); }

}  // namespace qv
