/*
 * Binds one row to a RankingEntry and keeps its texts, width and colour up to date.
 * InitializeEntry must run first, because the updates find nothing to show without _myEntry. From
 * then on the board's ranking event drives UpdateEntry and the entry's own event drives
 * UpdateName. The colour is not part of UpdateEntry; it is read once by a deferred CheckColorGUI.
 */
#include "ranking/View_RankingEntry.h"

#include "core/Extension_Behaviour.h"
#include "core/FloatText.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ranking/Manager_Ranking.h"
#include "views/View_ColorChanger.h"

namespace qv {

void View_RankingEntry::describe(Schema<View_RankingEntry>& s) {
  using Self = View_RankingEntry;
  s.field("_backgroundTransparencyValue", &Self::_backgroundTransparencyValue)
      .field("_usePercentage", &Self::_usePercentage)
      .field("_positionText", &Self::_positionText)
      .field("_nameText", &Self::_nameText)
      .field("_scoreText", &Self::_scoreText);
  s.op("UpdateEntry", &Self::UpdateEntry).op("UpdateName", &Self::UpdateName).op("CheckColorGUI", &Self::CheckColorGUI);
}

void View_RankingEntry::InitializeEntry(const std::shared_ptr<RankingEntry>& entry) {
  // This must come before _myEntry changes, because unsubscribe reaches the old entry's name event
  // through that pointer.
  unsubscribe();
  _entryBackgroundImage = getComponent<UiImage>();
  _entryRect = getComponent<UiRect>();
  // UpdateSize starts from this size each time, so it is taken before this binding widens the row.
  if (_entryRect) _entryDefaultSize = _entryRect->size();
  _myEntry = entry;
  UpdateName();
  // Waiting a frame lets a theme that is set up later in this frame still be picked up.
  Extension_Behaviour::DoOnNextFrame(*this, [this] { CheckColorGUI(); });
  UpdateScore();
  subscribe();
}

void View_RankingEntry::subscribe() {
  if (Manager_Ranking* board = Manager_Ranking::instance.get())
    board->onRankingUpdated().addListener({this, &View_RankingEntry::UpdateEntry});
  if (_myEntry) _myEntry->_OnNameUpdated += Delegate<void()>(this, &View_RankingEntry::UpdateName);
}

// The board moves rows through its holding container, which may be inactive: a row
// that comes back listens again and catches up, instead of going stale.
void View_RankingEntry::onEnable() {
  if (!_myEntry) return;
  unsubscribe();
  subscribe();
  UpdateName();
  UpdateEntry();
}

void View_RankingEntry::onFirstFrame() { UpdateEntry(); }

void View_RankingEntry::onDisable() { unsubscribe(); }

void View_RankingEntry::unsubscribe() {
  if (Manager_Ranking* board = Manager_Ranking::instance.get())
    board->onRankingUpdated().removeListener({this, &View_RankingEntry::UpdateEntry});
  if (_myEntry) _myEntry->_OnNameUpdated -= Delegate<void()>(this, &View_RankingEntry::UpdateName);
}

void View_RankingEntry::UpdateEntry() {
  UpdateScore();
  UpdatePositionText();
  UpdateSize();
}

void View_RankingEntry::UpdateName() {
  if (_nameText && _myEntry) _nameText->setText(_myEntry->competitorName());
}

// With _usePercentage, a score of 3 and a winning score of 4 show 75%. Without a board the plain
// score is shown as well.
void View_RankingEntry::UpdateScore() {
  if (!_scoreText || !_myEntry) return;
  const Manager_Ranking* board = Manager_Ranking::instance.get();
  const float score = _myEntry->competitorScore();
  // Without a winning score there is no percentage to show; the plain score is.
  if (_usePercentage && board && board->numberToWin() != 0) _scoreText->setText(FloatText::general(score * 100 / board->numberToWin()) + "%");
  else _scoreText->setText(FloatText::general(score));
}

void View_RankingEntry::UpdatePositionText() {
  const Manager_Ranking* board = Manager_Ranking::instance.get();
  // Places count from 0 and are shown from 1, so place 0 reads "1."; a negative place means none,
  // and the old text then stays.
  const int place = board && _myEntry ? board->positionOf(_myEntry.get()) : -1;
  if (place >= 0 && _positionText) _positionText->setText(std::to_string(place + 1) + ".");
}

void View_RankingEntry::UpdateSize() {
  if (!_entryRect) return;
  // Going back to the default first lets a row shrink when it drops out of the highlighted places,
  // and keeps the extra width from adding up over updates.
  _entryRect->setSize(_entryDefaultSize);
  const Manager_Ranking* board = Manager_Ranking::instance.get();
  if (!board || !_myEntry) return;
  const int place = board->positionOf(_myEntry.get());
  const int highlighted = board->numberOfEntriesHighlighted();
  // The lead shrinks by one step per place. With 3 highlighted entries, a modifier of 10 and a
  // default width of 200, places 0, 1 and 2 get 230, 220 and 210, and place 3 stays at 200.
  if (place >= 0 && place < highlighted)
    _entryRect->setSize({_entryDefaultSize.x + board->widthSizeModifier() * float(highlighted - place), _entryDefaultSize.y});
}

void View_RankingEntry::CheckColorGUI() {
  if (!_myEntry || !_myEntry->competitorTransform()) return;
  auto* theme = _myEntry->competitorTransform()->object().getComponent<View_ColorChanger>();
  // A competitor without a View_ColorChanger leaves the background as it is, while one whose data
  // has no "ui" colour gets white.
  if (!theme) return;
  const SerializableColorData* ui = theme->colorData() ? theme->colorData()->GetColorData("ui") : nullptr;
  UpdateBackgroundColor(ui ? ui->_color : Color{1, 1, 1, 1});
}

void View_RankingEntry::UpdateBackgroundColor(Color newColor) {
  // The alpha of newColor is dropped; the row's own transparency value takes its place.
  if (_entryBackgroundImage) _entryBackgroundImage->color = {newColor.r, newColor.g, newColor.b, _backgroundTransparencyValue};
}

}  // namespace qv
