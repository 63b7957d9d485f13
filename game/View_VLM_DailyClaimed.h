#pragma once
// Shows `_claimed` when its card is shown and the daily reward `_rewardId` is claimed. The timed
// events raise a reward's OnEarn only at the claim itself, so a card opened in a later run would
// not show the days already taken; this follows the claim's stored flag ("DAILY_RW_" + id), which
// a new cycle clears again. A claim while the card shows is marked by the reward's own OnEarn.
#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class SceneObject;

class View_VLM_DailyClaimed : public Component {
 public:
  static void describe(Schema<View_VLM_DailyClaimed>& s);
  void onEnable() override;

 private:
  int32_t _rewardId = 0;
  Ref<SceneObject> _claimed;
};

}  // namespace qv
