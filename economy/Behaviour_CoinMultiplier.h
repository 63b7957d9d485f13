#pragma once
// Pays a bonus on the coins earned in the level: the sibling multiplier times
// the coins earned, shown on texts while the multiplier changes.
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class UiText;
class Behaviour_Multiplier;

class Behaviour_CoinMultiplier : public Component {
 private:
  std::vector<Ref<UiText>> _cointToEarnTexts;

 public:
  static void describe(Schema<Behaviour_CoinMultiplier>& s);

  void onFirstFrame() override;
  void onDestroy() override;

  void Earn();
  float earnAmount() const;
  void UpdateTexts();

  void setTexts(std::vector<Ref<UiText>> texts) { _cointToEarnTexts = std::move(texts); }

 private:
  void multiplierChanged(float) { UpdateTexts(); }
  Behaviour_Multiplier* multiplier() const;
  Ref<Behaviour_Multiplier> _subscribedTo;
};

}  // namespace qv
