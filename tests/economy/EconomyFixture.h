#pragma once
// A core fixture with the economy's types registered and a started game manager.
#include "economy/RegisterEconomy.h"
#include "tests/core/CoreFixture.h"

namespace qv::testing {

class EconomyFixture : public CoreFixture {
 protected:
  EconomyFixture() { registerEconomyComponents(registry); }

  GameManager& startManager() {
    GameManager& gm = makeManager();
    frames(1);
    return gm;
  }
};

}  // namespace qv::testing
