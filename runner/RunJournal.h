#pragma once
// What a run went through, for the summary: each scene that became active in
// turn and how its game ended there (won or lost, when, with how many coins).
// A scene restarted or played again gets an entry of its own. A long run keeps its first and
// last kKept entries and counts the ones between, so the journal stays small however long it plays.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "platform/runtime/Runtime.h"

namespace qv::app {

class RunJournal : public RuntimeSystem {
 public:
  explicit RunJournal(Runtime& runtime);
  ~RunJournal() override;
  RunJournal(const RunJournal&) = delete;
  RunJournal& operator=(const RunJournal&) = delete;

  // Looks after every frame, once the scene switches of the frame are done.
  void onEndOfFrame() override;

  static constexpr size_t kKept = 10;

  // "Menu, Level1 (Win at 20.93 s, coins 2), Level2"; "..., ... 35 more ..., ..." when long.
  std::string text() const;

 private:
  struct Played {
    Ref<Scene> scene;
    std::string name;
    std::optional<GameState> end;
    double at = 0;
    float coins = 0;
  };
  void noteScene();
  void noteEnd();
  Played* current();
  void add(Played p);

  Runtime& runtime_;
  std::vector<Played> first_;  // the first kKept
  std::deque<Played> last_;    // the latest kKept after those
  size_t omitted_ = 0;         // dropped from between the two
};

}  // namespace qv::app
