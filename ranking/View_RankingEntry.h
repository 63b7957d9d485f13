#pragma once
// One row of the on-screen leaderboard: place, name and score (a value or a
// percentage of the winning score), wider for the leading places and tinted
// with the competitor's theme colour.
#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Ref.h"

namespace qv {

template <class T>
class Schema;
class RankingEntry;
class UiText;
class UiImage;
class UiRect;

class View_RankingEntry : public Component {
 private:
  float _backgroundTransparencyValue = 1;
  bool _usePercentage = true;
  Ref<UiText> _positionText;
  Ref<UiText> _nameText;
  Ref<UiText> _scoreText;
  std::shared_ptr<RankingEntry> _myEntry;
  Ref<UiImage> _entryBackgroundImage;
  Ref<UiRect> _entryRect;
  Vec2 _entryDefaultSize{};

 public:
  static void describe(Schema<View_RankingEntry>& s);

  void onEnable() override;
  void onFirstFrame() override;
  void onDisable() override;

  void InitializeEntry(const std::shared_ptr<RankingEntry>& entry);
  void UpdateEntry();
  void UpdateName();
  void UpdateScore();
  void UpdatePositionText();
  void UpdateSize();
  void CheckColorGUI();
  void UpdateBackgroundColor(Color newColor);

  const std::shared_ptr<RankingEntry>& myEntry() const { return _myEntry; }
  UiRect* entryRect() const { return _entryRect.get(); }
  Vec2 entryDefaultSize() const { return _entryDefaultSize; }

 private:
  void subscribe();
  void unsubscribe();
};

}  // namespace qv
