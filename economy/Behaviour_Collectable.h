#pragma once
// A pickup that pays score, coins or gems into the game manager when
// something touches it, and then goes, switches off or stays.
#include <cstdint>
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

enum class CollectableType : int32_t { Score = 0, Coin = 1, Gem = 2 };

class Behaviour_Collectable : public Component {
 private:
  CollectableType _collectableType = CollectableType::Score;
  int32_t _amountToAdd = 1;
  std::string _collisionTag;
  bool _destroyAfterCollect = true;
  bool _disableAfterCollect = false;
  bool _save = false;

 public:
  EventHook<> OnCollect;

  static void describe(Schema<Behaviour_Collectable>& s);

  void onOverlapBegin(Collider& other) override;
  void onContactBegin(const Contact& contact) override;

  CollectableType collectableType() const { return _collectableType; }
  void Collect();
  void SetAmount(int newAmount) { _amountToAdd = newAmount; }

  void configure(CollectableType type, int32_t amount, std::string tag, bool destroyAfter, bool disableAfter, bool save);

 private:
  bool IsCollectValid(const Transform& collidedTransform) const;
  void TrySave();
  void TrySuicideOrDisable();
};

}  // namespace qv
