#pragma once
// A component that records every hook it receives into a shared trace.
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace qv::testing {

inline std::vector<std::string>& trace() {
  static std::vector<std::string> t;
  return t;
}

class Tracer : public Component {
 public:
  std::string label = "t";
  void onCreate() override { trace().push_back(label + ".create"); }
  void onEnable() override { trace().push_back(label + ".enable"); }
  void onFirstFrame() override { trace().push_back(label + ".first"); }
  void onFrame() override { trace().push_back(label + ".frame"); }
  void onLateFrame() override { trace().push_back(label + ".late"); }
  void onPhysicsStep() override { trace().push_back(label + ".physics"); }
  void onDisable() override { trace().push_back(label + ".disable"); }
  void onDestroy() override { trace().push_back(label + ".destroy"); }
};

// Overrides nothing: must never be put on a per-frame list.
class Idle : public Component {};

}  // namespace qv::testing
