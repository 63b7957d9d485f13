/*
 * Chooses a tip from a saved counter and a saved date. The counter is both the number of passes
 * and the index of the next tip; CheckTips reads it and raises the show events, while PassTips
 * advances it and saves it with the present time. Showing alone saves nothing, so a tip returns at
 * the next launch until PassTips is called.
 */
#include "components/Behaviour_GameTip.h"

#include <chrono>

#include "core/Extension_Prefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"

namespace qv {

void Behaviour_GameTip::describe(Schema<Behaviour_GameTip>& s) {
  using T = Behaviour_GameTip;
  s.field("SAVE_KEY", &T::SAVE_KEY)
      .field("_daysUntilShow", &T::_daysUntilShow)
      .field("_showedAmount", &T::_showedAmount)
      .field("_currentDay", &T::_currentDay)
      .field("OnGameTipsShowByAmount", &T::OnGameTipsShowByAmount);
  s.hook("OnGameTipShow", &T::OnGameTipShow).hook("OnGameTipPass", &T::OnGameTipPass);
  s.op("CheckTips", &T::CheckTips).op("PassTips", &T::PassTips);
}

void Behaviour_GameTip::onFirstFrame() { CheckTips(); }

void Behaviour_GameTip::show(size_t tip) {
  OnGameTipShow.raise();
  if (tip < OnGameTipsShowByAmount.size()) OnGameTipsShowByAmount[tip].raise();
}

void Behaviour_GameTip::CheckTips() {
  PrefsStore& prefs = Prefs::store();
  if (prefs.hasKey(SAVE_KEY + "_amount")) _showedAmount = prefs.getInt(SAVE_KEY + "_amount");
  if (!prefs.hasKey(SAVE_KEY + "_lowBits")) {  // first launch
    show(0);
    return;
  }
  Clock& clock = runtime().clock();
  const DateTime now = clock.localNow();
  // A date that cannot be read counts as now, which makes zero days gone by.
  const DateTime last = Extension_Prefs::GetDate(SAVE_KEY, clock.utcOffsetTicks()).value_or(now);
  // With three tips, counts 0 to 2 show the tip of that index, and 3 goes on to the day check.
  if (_showedAmount >= 0 && size_t(_showedAmount) < OnGameTipsShowByAmount.size()) {
    show(size_t(_showedAmount));
    return;
  }
  // The cast drops part days: 47 hours count as 1 day, still too few when _daysUntilShow is 2.
  const auto days = std::chrono::duration_cast<std::chrono::days>(now - last).count();
  if (days < _daysUntilShow) {
    // This pass also raises the counter and saves the present time.
    startRoutine(passNextFrame());
    return;
  }
  // The restart is in memory only until PassTips saves it, as 1.
  _showedAmount = 0;
  show(0);
}

Routine Behaviour_GameTip::passNextFrame() {
  co_await nextFrame();
  PassTips();
}

void Behaviour_GameTip::PassTips() {
  ++_showedAmount;
  OnGameTipPass.raise();
  Clock& clock = runtime().clock();
  Extension_Prefs::SetDate(SAVE_KEY, clock.localNow(), clock.utcOffsetTicks());
  Prefs::store().setInt(SAVE_KEY + "_amount", _showedAmount);
}

}  // namespace qv
