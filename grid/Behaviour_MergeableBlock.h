#pragma once
// A block of the merge board: a mergeable object with the hooks the inputs raise.
#include "components/Behaviour_Mergeable.h"

namespace qv {

class Behaviour_MergeableBlock : public Behaviour_Mergeable {
 public:
  static void describe(Schema<Behaviour_MergeableBlock>& s);

  EventHook<> OnMergeFailX;
  EventHook<> OnMergeFailZ;
  EventHook<> OnDrawSelect;
  EventHook<> OnDeploy;

  void MergeFailX() { OnMergeFailX.raise(); }
  void MergeFailZ() { OnMergeFailZ.raise(); }
  void Select() { OnDrawSelect.raise(); }
  void Deploy() { OnDeploy.raise(); }
  // Destroys the block's object: what a block's OnMerge listeners call to take the ingredients away.
  void Remove();
};

}  // namespace qv
