/*
 * Rewrites the text widget on a repeating call, starting without delay and then every dotTime
 * seconds, with dotCount carrying the position in the cycle between calls.
 */
#include "views/View_LoadingText.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiText.h"

namespace qv {

void View_LoadingText::describe(Schema<View_LoadingText>& s) {
  s.field("dotTime", &View_LoadingText::dotTime).field("dotCount", &View_LoadingText::dotCount);
  s.op("UpdateText", &View_LoadingText::UpdateText);
}

void View_LoadingText::onFirstFrame() { callRepeating("UpdateText", 0, dotTime); }

void View_LoadingText::UpdateText() {
  auto* text = object().getComponent<UiText>();
  if (!text) {
    Log::error("View_LoadingText on " + object().path() + " has no text widget on its object");
    return;
  }
  text->setText("Loading" + std::string(size_t(std::max(dotCount, 0) + 1), '.'));
  // Counts of 0, 1, 2 and 3 show one to four dots, then the cycle restarts. A negative count shows
  // one dot and climbs back to 0.
  dotCount = dotCount > 2 ? 0 : dotCount + 1;
}

}  // namespace qv
