#pragma once
// Decides at launch whether and which tip to show: the tips are shown one per
// launch until each was passed once, then none until enough days have gone
// by since the last pass, when they start over.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/events/EventHook.h"
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class Behaviour_GameTip : public Component {
 public:
  static void describe(Schema<Behaviour_GameTip>& s);

  void onFirstFrame() override;
  void CheckTips();
  void PassTips();

  std::string SAVE_KEY;
  int _daysUntilShow = 0;
  int _showedAmount = 0;
  int64_t _currentDay = 0;
  EventHook<> OnGameTipShow;
  std::vector<EventHook<>> OnGameTipsShowByAmount;
  EventHook<> OnGameTipPass;

 private:
  void show(size_t tip);
  Routine passNextFrame();
};

}  // namespace qv
