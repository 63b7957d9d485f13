#pragma once
// Keeps its scene object alive across scene loads.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_IndestructibleRoot : public Component {
 public:
  static void describe(Schema<Behaviour_IndestructibleRoot>&) {}

  void onCreate() override;
};

}  // namespace qv
