/*
 * Keeps a text widget in step with one GameManager balance: coins, gems or score. On the first
 * frame the text type selects both an update event and the matching refresh method, which is
 * subscribed and then run once for the starting value. Each refresh reads its balance and ends in
 * show, which writes the widget and raises UpdateTextEvent. Destruction removes the same
 * subscription.
 */
#include "views/View_GemCoinScoreText.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiText.h"
#include "core/FloatText.h"

namespace qv {

void View_GemCoinScoreText::describe(Schema<View_GemCoinScoreText>& s) {
  s.field("textType", &View_GemCoinScoreText::textType)
      .field("_textPrefix", &View_GemCoinScoreText::_textPrefix)
      .field("_textSufix", &View_GemCoinScoreText::_textSufix);
  s.op("UpdateCoinsText", &View_GemCoinScoreText::UpdateCoinsText)
      .op("UpdateGemsText", &View_GemCoinScoreText::UpdateGemsText)
      .op("UpdateScoreText", &View_GemCoinScoreText::UpdateScoreText);
}

void View_GemCoinScoreText::onCreate() { _genericText = object().getComponent<UiTextWidget>(); }

// Must stay paired with updateEventOf: both map a type the same way, and a mismatch would refresh
// one balance on another's event.
View_GemCoinScoreText::Refresh View_GemCoinScoreText::refreshFor(TextType type) {
  switch (type) {
    case TextType::Gem: return &View_GemCoinScoreText::UpdateGemsText;
    case TextType::Score: return &View_GemCoinScoreText::UpdateScoreText;
    // Leaves the switch for the shared return below, so a value outside the enumeration is also
    // treated as coins.
    case TextType::Coin: break;
  }
  return &View_GemCoinScoreText::UpdateCoinsText;
}

CallbackSlot<>& View_GemCoinScoreText::updateEventOf(GameManager& gm, TextType type) {
  switch (type) {
    case TextType::Gem: return gm.OnUpdateGems;
    case TextType::Score: return gm.OnUpdateScore;
    case TextType::Coin: break;
  }
  return gm.OnUpdateCoins;
}

void View_GemCoinScoreText::onFirstFrame() {
  GameManager* gm = GameManager::instance.get();
  if (!gm) {
    Log::warning("View_GemCoinScoreText on " + object().path() + ": there is no GameManager to show a balance of");
    return;
  }
  Refresh refresh = refreshFor(textType);
  updateEventOf(*gm, textType) += Delegate<void()>(this, refresh);
  _subscribedTo = gm;
  // Remembered because textType may differ by the time onDestroy runs, and the delegate has to be
  // taken off the event it was added to.
  _subscribedType = textType;
  (this->*refresh)();
}

void View_GemCoinScoreText::onDestroy() {
  // Null when onFirstFrame found no manager, in which case there is no subscription to remove.
  if (GameManager* gm = _subscribedTo.get())
    updateEventOf(*gm, _subscribedType) -= Delegate<void()>(this, refreshFor(_subscribedType));
}

// Shows coins whatever textType says; the type only decides which refresh gets subscribed.
void View_GemCoinScoreText::UpdateCoinsText() {
  if (GameManager* gm = GameManager::instance.get()) show(gm->coins);
}

void View_GemCoinScoreText::UpdateGemsText() {
  if (GameManager* gm = GameManager::instance.get()) show(gm->gems);
}

void View_GemCoinScoreText::UpdateScoreText() {
  if (GameManager* gm = GameManager::instance.get()) show(gm->score);
}

void View_GemCoinScoreText::show(float balance) {
  UiTextWidget* widget = _genericText.get();
  if (!widget) {
    Log::error("View_GemCoinScoreText on " + object().path() + " has no text widget on its object");
    return;
  }
  std::string text = _textPrefix + FloatText::general(balance) + _textSufix;
  // The two widget classes are tried in turn, since setText is called on the concrete type and not
  // on UiTextWidget.
  if (auto* plain = dynamic_cast<UiText*>(widget)) plain->setText(text);
  else if (auto* styled = dynamic_cast<UiStyledText*>(widget)) styled->setText(text);
  // Raised after the text is written, so listeners find the new text in place, and also when the
  // balance has not changed.
  UpdateTextEvent.raise();
}

}  // namespace qv
