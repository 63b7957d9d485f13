#pragma once
// Turns its object about the y axis and tells the scene each time a whole turn is done.
#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {
template <class T>
class Schema;
}  // namespace qv

namespace starter {

class Behaviour_Spinner : public qv::Component {
 public:
  static void describe(qv::Schema<Behaviour_Spinner>& s);

  float _degreesPerSecond = 90;
  int _turns = 0;  // whole turns so far, in either direction
  qv::EventHook<> OnTurn;

  // Spins the other way from now on.
  void Reverse() { _degreesPerSecond = -_degreesPerSecond; }

  void onFrame() override;

 private:
  float sinceTurn_ = 0;  // degrees turned since the last whole turn
};

}  // namespace starter
