#pragma once
// Swings its object to and fro about its local z axis: the angle follows
// limit × sin(game time + random × speed), so the period is 2π seconds and
// speed only scales the random phase offset.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Pendulum : public Component {
 public:
  static void describe(Schema<Pendulum>& s);

  float speed = 1.5f;
  float limit = 75;
  bool randomStart = false;
  float random = 0;

  // Degrees about local z at a game time.
  float angleAt(double time) const;

  void onCreate() override;
  void onFrame() override;
};

}  // namespace qv
