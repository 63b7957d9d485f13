/*
 * Watches the runtime at the end of each frame and builds the list of scenes played with their
 * results. The constructor joins the runtime's systems and the destructor leaves them, so the
 * runtime must outlive the journal. Entries are added at the back, and only the newest one can
 * receive a result.
 */
#include "runner/RunJournal.h"

#include <cstdio>

#include "runner/JsonOutput.h"

namespace qv::app {

RunJournal::RunJournal(Runtime& runtime) : runtime_(runtime) {
  runtime_.addSystem(*this);
  // Records a scene that is already active, without waiting for a frame to end.
  noteScene();
}

RunJournal::~RunJournal() { runtime_.removeSystem(*this); }

void RunJournal::onEndOfFrame() {
  // The scene goes first, so that a result seen in this frame is put on the scene now active.
  noteScene();
  noteEnd();
}

RunJournal::Played* RunJournal::current() {
  if (!last_.empty()) return &last_.back();
  return first_.empty() ? nullptr : &first_.back();
}

// After 25 scenes, first_ holds 1 to 10, last_ holds 16 to 25 and omitted_ is 5.
void RunJournal::add(Played p) {
  if (first_.size() < kKept) {
    first_.push_back(std::move(p));
    return;
  }
  last_.push_back(std::move(p));
  if (last_.size() > kKept) {
    last_.pop_front();
    ++omitted_;
  }
}

void RunJournal::noteScene() {
  Scene* active = runtime_.activeScene();
  Played* now = current();
  // Compares the scene object, not its name, so a newly loaded scene of the same name gets its own
  // entry.
  if (!active || (now && now->scene.get() == active)) return;
  add({Ref<Scene>(active), active->name(), std::nullopt, 0, 0});
}

// The first win or loss of a scene is its result; a later change (a restart
// path that plays on) does not overwrite it.
void RunJournal::noteEnd() {
  GameManager* gm = GameManager::instance.get();
  Played* now = current();
  if (!gm || !now || now->end) return;
  if (gm->gameState != GameState::Win && gm->gameState != GameState::Lose) return;
  Played& p = *now;
  p.end = gm->gameState;
  p.at = runtime_.time().time;
  p.coins = gm->coins;
}

std::string RunJournal::text() const {
  std::string out;
  auto entry = [&](const Played& p) {
    if (!out.empty()) out += ", ";
    out += p.name;
    if (!p.end) return;
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", p.at);
    out += std::string(" (") + (*p.end == GameState::Win ? "Win" : "Lose") + " at " + at + " s, coins " +
           floatText(p.coins) + ")";
  };
  for (const Played& p : first_) entry(p);
  if (omitted_) out += ", ... " + std::to_string(omitted_) + " more ...";
  for (const Played& p : last_) entry(p);
  return out;
}

}  // namespace qv::app
