#include "apps/qorva/RunJournal.h"

#include <cstdio>

#include "apps/qorva/JsonOutput.h"

namespace qv::app {

RunJournal::RunJournal(Runtime& runtime) : runtime_(runtime) {
  runtime_.addSystem(*this);
  noteScene();
}

RunJournal::~RunJournal() { runtime_.removeSystem(*this); }

void RunJournal::onEndOfFrame() {
  noteScene();
  noteEnd();
}

void RunJournal::noteScene() {
  Scene* active = runtime_.activeScene();
  if (!active || (!played_.empty() && played_.back().scene.get() == active)) return;
  played_.push_back({Ref<Scene>(active), active->name(), std::nullopt, 0, 0});
}

// The first win or loss of a scene is its result; a later change (a restart
// path that plays on) does not overwrite it.
void RunJournal::noteEnd() {
  GameManager* gm = GameManager::instance.get();
  if (!gm || played_.empty() || played_.back().end) return;
  if (gm->gameState != GameState::Win && gm->gameState != GameState::Lose) return;
  Played& p = played_.back();
  p.end = gm->gameState;
  p.at = runtime_.time().time;
  p.coins = gm->coins;
}

std::string RunJournal::text() const {
  std::string out;
  for (const Played& p : played_) {
    if (!out.empty()) out += ", ";
    out += p.name;
    if (!p.end) continue;
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", p.at);
    out += std::string(" (") + (*p.end == GameState::Win ? "Win" : "Lose") + " at " + at + " s, coins " +
           floatText(p.coins) + ")";
  }
  return out;
}

}  // namespace qv::app
