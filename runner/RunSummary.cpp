/*
 * Prints the closing report of a run from two sources: the session, for scene, journal, frames and
 * paths, and the global game manager and prefs store, for the state left at the end. It must
 * therefore run while the session and the store are still in place. Lines about the game, failed
 * prefs writes and scripted input appear only when there is something to tell.
 */
#include "runner/RunSummary.h"

#include <cstdio>

#include "runner/JsonOutput.h"
#include "core/GameManager.h"
#include "platform/prefs/Prefs.h"

namespace qv::app {
namespace {

// Two decimals, so 1.5 prints as "1.50".
std::string seconds(double s) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", s);
  return buffer;
}

const char* stateName(GameState state) {
  switch (state) {
    case GameState::Play: return "Play";
    case GameState::Pause: return "Pause";
    case GameState::Wait: return "Wait";
    case GameState::Stop: return "Stop";
    case GameState::Win: return "Win";
    case GameState::Lose: return "Lose";
  }
  // Reached only by a value outside the named states.
  return "?";
}

void printGame(std::ostream& out) {
  GameManager* gm = GameManager::instance.get();
  // Without a game manager the whole line is left out, rather than printed with zeros.
  if (!gm) return;
  out << "game: state " << stateName(gm->gameState) << ", score " << floatText(gm->score) << ", coins "
      << floatText(gm->coins) << ", gems " << floatText(gm->gems) << '\n';
}

void printScript(const InputScriptPlayer* script, std::ostream& out) {
  // A null script means the run had no scripted input, which differs from "0 failed, 0 not
  // reached".
  if (!script) return;
  out << "input: " << script->failures().size() << " failed, " << script->pending() << " not reached\n";
}

// Only after a failure, so a clean run's summary stays as it was.
void printPrefsWrites(std::ostream& out) {
  const PrefsStore& store = Prefs::store();
  if (store.failedWrites() == 0) return;
  out << "prefs writes: " << store.failedWrites() << " failed, " << store.unsavedWrites() << " not saved\n";
}

}  // namespace

void printSummary(PlaySession& session, std::ostream& out) {
  const Time& time = session.runtime().time();
  out << "scene: " << session.sceneName() << '\n';
  out << "played: " << session.journal().text() << '\n';
  out << "frames: " << session.framesRun() << ", game seconds: " << seconds(time.time) << '\n';
  printGame(out);
  out << "prefs: " << session.prefsPath() << '\n';
  printPrefsWrites(out);
  printScript(session.script(), out);
}

}  // namespace qv::app
