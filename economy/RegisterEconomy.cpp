#include "economy/RegisterEconomy.h"

#include "economy/Behaviour_CoinMultiplier.h"
#include "economy/Behaviour_Collectable.h"
#include "economy/Behaviour_Multiplier.h"
#include "economy/View_EarnText.h"
#include "economy/View_MysteryBox.h"
#include "platform/schema/Schema.h"

namespace qv {

void registerEconomyComponents(Registry& registry) {
  registry.enumeration<CollectableType>(
      "CollectableType", {{"Score", CollectableType::Score}, {"Coin", CollectableType::Coin}, {"Gem", CollectableType::Gem}});
  registry.component<Behaviour_Collectable>("Behaviour_Collectable");
  registry.component<Behaviour_Multiplier>("Behaviour_Multiplier");
  registry.component<Behaviour_CoinMultiplier>("Behaviour_CoinMultiplier");
  registry.component<View_EarnText>("View_EarnText");
  registry.component<View_MysteryBox>("View_MysteryBox");
}

}  // namespace qv
