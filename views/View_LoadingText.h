#pragma once
// A "Loading" text whose dots cycle from one to four while a scene loads.
#include <cstdint>

#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class View_LoadingText : public Component {
 public:
  float dotTime = 0.1f;
  int32_t dotCount = 0;

  static void describe(Schema<View_LoadingText>& s);

  void onFirstFrame() override;
  void UpdateText();
};

}  // namespace qv
