#pragma once
// Keeps a text widget showing one balance of the game manager: prefix, the
// number in the float's general format, suffix. It follows the manager's
// update event for that balance from its first frame on, also while it is
// disabled, so a panel shown later is already current.
#include <cstdint>
#include <string>

#include "platform/events/CallbackSlot.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class GameManager;
class UiTextWidget;

class View_GemCoinScoreText : public Component {
 public:
  enum class TextType : int32_t { Coin = 0, Gem = 1, Score = 2 };

  TextType textType = TextType::Coin;

 private:
  std::string _textPrefix = "关卡";
  std::string _textSufix;
  Ref<UiTextWidget> _genericText;

 public:
  // Raised after every refresh of the text.
  CallbackSlot<> UpdateTextEvent;

  static void describe(Schema<View_GemCoinScoreText>& s);

  void onCreate() override;
  void onFirstFrame() override;
  void onDestroy() override;

  void UpdateCoinsText();
  void UpdateGemsText();
  void UpdateScoreText();

  const std::string& textPrefix() const { return _textPrefix; }
  void setTextPrefix(std::string prefix) { _textPrefix = std::move(prefix); }
  const std::string& textSufix() const { return _textSufix; }
  void setTextSufix(std::string suffix) { _textSufix = std::move(suffix); }
  UiTextWidget* genericText() const { return _genericText.get(); }

 private:
  using Refresh = void (View_GemCoinScoreText::*)();
  static Refresh refreshFor(TextType type);
  static CallbackSlot<>& updateEventOf(GameManager& gm, TextType type);
  void show(float balance);

  // What was subscribed to, so the subscription goes with this view.
  Ref<GameManager> _subscribedTo;
  TextType _subscribedType = TextType::Coin;
};

}  // namespace qv
