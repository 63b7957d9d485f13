#pragma once
// Process-wide state (facades, registries, singletons' instance fields)
// registers a reset here, so every runtime starts from initial values.
#include <functional>
#include <string>

namespace qv {

class Statics {
 public:
  static void onReset(std::string name, std::function<void()> reset);
  static void resetAll();
};

}  // namespace qv
