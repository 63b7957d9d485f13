/*
 * Shows the board as row objects made from _entryTemplate, one for each entry handed to
 * AddEntryPosition. Entries present on the first frame and entries announced later by the board
 * take that same path into _uiEntries. UpdateRankingUI puts the rows in board order by reparenting
 * them, finding each row by comparing entry pointers, so _uiEntries itself keeps creation order.
 */
#include "ranking/View_Ranking.h"

#include "core/Extension_Behaviour.h"
#include "platform/log/Log.h"
#include "platform/scenes/SceneApi.h"
#include "platform/schema/Schema.h"
#include "ranking/Manager_Ranking.h"
#include "ranking/View_RankingEntry.h"

namespace qv {

void View_Ranking::describe(Schema<View_Ranking>& s) {
  using Self = View_Ranking;
  s.field("_dummyParent", &Self::_dummyParent)
      .field("_entryParent", &Self::_entryParent)
      .field("_entryTemplate", &Self::_entryTemplate);
  s.hook("_onUIRankingUpdated", &Self::_onUIRankingUpdated).hook("_onUICompetitorAdded", &Self::_onUICompetitorAdded);
  s.op("UpdateRankingUI", &Self::UpdateRankingUI);
}

void View_Ranking::onFirstFrame() {
  Manager_Ranking* board = Manager_Ranking::instance.get();
  if (!board) {
    Log::warning("View_Ranking on " + object().name() + " found no ranking");
    return;
  }
  subscribe();
  // This is a copy of the list, so a change to the board while rows are created cannot upset the
  // loop.
  const auto existing = board->ranking();
  for (const auto& entry : existing) AddEntryPosition(entry);
  // The end of the next frame: rows made until then stand in creation order.
  Extension_Behaviour::DoAfterFrames(*this, [this] { UpdateRankingUI(); }, 2);
}

void View_Ranking::onDisable() { unsubscribe(); }

// A board shown again (a win panel opened a second time) follows the board again.
void View_Ranking::onEnable() {
  // Before the first frame this does nothing, since onFirstFrame subscribes and builds the rows
  // itself.
  if (!started() || !Manager_Ranking::instance) return;
  unsubscribe();
  subscribe();
  UpdateRankingUI();
}

void View_Ranking::subscribe() {
  Manager_Ranking* board = Manager_Ranking::instance.get();
  if (!board) return;
  board->OnCompetitorAddedAction += Delegate<void(std::shared_ptr<RankingEntry>)>(this, &View_Ranking::AddEntryPosition);
  board->onRankingUpdated().addListener({this, &View_Ranking::UpdateRankingUI});
}

void View_Ranking::unsubscribe() {
  Manager_Ranking* board = Manager_Ranking::instance.get();
  if (!board) return;
  board->OnCompetitorAddedAction -= Delegate<void(std::shared_ptr<RankingEntry>)>(this, &View_Ranking::AddEntryPosition);
  board->onRankingUpdated().removeListener({this, &View_Ranking::UpdateRankingUI});
}

// The new row goes straight under the entry container whatever its rank; the next UpdateRankingUI
// moves it to its place.
void View_Ranking::AddEntryPosition(std::shared_ptr<RankingEntry> competitor) {
  if (!_entryTemplate || !_entryParent) {
    Log::warning("View_Ranking on " + object().name() + " needs a row template and a row container");
    return;
  }
  SceneObject& row = _entryTemplate->instantiate(_entryParent->object().scene(), _entryParent.get());
  auto* view = row.getComponent<View_RankingEntry>();
  if (!view) {
    Log::warning("The row template of View_Ranking on " + object().name() + " has no View_RankingEntry");
    return;
  }
  view->InitializeEntry(competitor);
  _uiEntries.push_back(view);
  _onUICompetitorAdded.raise();
}

void View_Ranking::UpdateRankingUI() {
  Manager_Ranking* board = Manager_Ranking::instance.get();
  if (!board || !_entryParent || !_dummyParent) return;
  const auto ranking = board->ranking();
  // Emptying the entry container first lets the second pass rebuild it from the top. With rows A,
  // B, C and ranking C, A, B, all three leave, then C, A and B return in turn. A row whose entry
  // is no longer on the board stays under _dummyParent.
  for (auto& row : _uiEntries)
    if (row) row->transform().setParent(_dummyParent.get(), false);
  for (const auto& entry : ranking)
    for (auto& row : _uiEntries)
      if (row && row->myEntry() == entry) {
        row->transform().setParent(_entryParent.get(), false);
        break;
      }
  _onUIRankingUpdated.raise();
}

}  // namespace qv
