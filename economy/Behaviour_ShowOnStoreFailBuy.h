#pragma once
// The store's failure pop-up: hidden from its first frame and shown again
// whenever a purchase or use is refused or an advertisement fails. Hiding
// it again is left to the pop-up's own controls.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_ShowOnStoreFailBuy : public Component {
 public:
  static void describe(Schema<Behaviour_ShowOnStoreFailBuy>& s);

  void onFirstFrame() override;
  void EnableThisObject();
};

}  // namespace qv
