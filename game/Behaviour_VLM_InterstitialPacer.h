#pragma once
// The win panel's way on: every `_every`-th time the player goes on (counted
// across levels and launches under `_prefsKey`), an interstitial ad shows
// first and the level goes on once it has closed or failed; the other times it
// goes on at once. Without an ad service installed it never waits. It goes on
// once: a second tap before the next level has taken over is neither counted
// nor passed on.
#include <cstdint>
#include <string>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_VLM_InterstitialPacer : public Component {
 public:
  static void describe(Schema<Behaviour_VLM_InterstitialPacer>& s);

  EventHook<> OnContinue;

  void Continue();
  bool waiting() const { return waiting_; }

  void onEnable() override;
  void onDisable() override;

 private:
  void adEnded();
  void goOn();
  void unsubscribe();

  int32_t _every = 3;
  std::string _placement = "level_end";
  std::string _prefsKey = "hammerContinueCount";
  bool waiting_ = false;
  bool wentOn_ = false;
};

}  // namespace qv
