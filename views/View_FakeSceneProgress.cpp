/*
 * Writes the level number from Manager_Scene into the text widget on the same object, once on the
 * first frame and then, if asked, on a repeating timer. Both paths go through UpdateText, which
 * looks up the manager and the widget afresh each time.
 */
#include "views/View_FakeSceneProgress.h"

#include "core/Manager_Scene.h"
#include "platform/log/Log.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiText.h"

namespace qv {

namespace {
constexpr float kFirstRefresh = 0.01f;
constexpr float kRefreshPeriod = 0.1f;
}  // namespace

void View_FakeSceneProgress::describe(Schema<View_FakeSceneProgress>& s) {
  s.field("_textPrefix", &View_FakeSceneProgress::_textPrefix)
      .field("_textSufix", &View_FakeSceneProgress::_textSufix)
      .field("_update", &View_FakeSceneProgress::_update)
      .field("_showNextLevel", &View_FakeSceneProgress::_showNextLevel);
  s.op("UpdateText", &View_FakeSceneProgress::UpdateText);
}

void View_FakeSceneProgress::onFirstFrame() {
  UpdateText();
  // The timer finds its target by name, so this string must match the op registered in describe.
  // _update is read only here; changing it later neither starts nor stops the timer.
  if (_update) callRepeating("UpdateText", kFirstRefresh, kRefreshPeriod);
}

void View_FakeSceneProgress::UpdateText() {
  // While disabled, timer calls leave the last text standing.
  if (!enabled()) return;
  Manager_Scene* sequencer = Manager_Scene::instance.get();
  if (!sequencer) {
    Log::warning("Manager_Scene not found by `" + object().name() + ", text update will not work...`");
    return;
  }
  auto* text = object().getComponent<UiText>();
  if (!text) {
    Log::error("View_FakeSceneProgress on " + object().path() + " has no text widget on its object");
    return;
  }
  // A progress of 4 shows as 4, or as 5 with _showNextLevel.
  int level = sequencer->fakeSceneProgress() + (_showNextLevel ? 1 : 0);
  text->setText(_textPrefix + std::to_string(level) + _textSufix);
}

}  // namespace qv
