#pragma once
// Lifts the frame-rate limit: vertical sync off, then the display's refresh rate (automatic) or a
// fixed number of frames per second.
#include <cstdint>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_FPSUnlock final : public Component {
 public:
  bool _auto = true;
  int32_t _maxFps = 60;

  static void describe(Schema<Behaviour_FPSUnlock>& s);
  void onFirstFrame() override { SetValues(); }
  void SetValues();
};

}  // namespace qv
