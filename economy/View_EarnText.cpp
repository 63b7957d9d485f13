/*
 * Fills the text widget on its own object with the current coins minus the level's starting coins.
 * The two flags choose whether that happens on enabling, on every frame, or both; the described
 * operation works whatever they say.
 */
#include "economy/View_EarnText.h"

#include "core/GameManager.h"
#include "core/FloatText.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiText.h"

namespace qv {

void View_EarnText::describe(Schema<View_EarnText>& s) {
  s.field("_update", &View_EarnText::_update)
      .field("_awake", &View_EarnText::_awake)
      .field("_prefix", &View_EarnText::_prefix)
      .field("_sufix", &View_EarnText::_sufix);
  s.op("UpdateText", &View_EarnText::UpdateText);
}

void View_EarnText::onEnable() {
  if (_awake) UpdateText();
}

void View_EarnText::onFrame() {
  // Nothing here listens for coin changes, so without _update the text keeps the amount of its
  // last refresh.
  if (_update) UpdateText();
}

void View_EarnText::UpdateText() {
  auto* text = object().getComponent<UiText>();
  if (!text) {
    Log::error("View_EarnText on " + object().path() + " has no text widget on its object");
    return;
  }
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    Log::warning("View_EarnText on " + object().path() + ": there is no GameManager to show the earned coins of");
    return;
  }
  // With 130 coins now and 100 at the start, the number between prefix and suffix is 30.
  text->setText(_prefix + FloatText::whole(gm->coins - gm->startCoins()) + _sufix);
}

}  // namespace qv
