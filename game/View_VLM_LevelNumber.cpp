/*
 * Writes the level number into the text widget on its own object, on the first frame and whenever
 * UpdateText is called again.
 */
#include "game/View_VLM_LevelNumber.h"

#include "core/Manager_Scene.h"
#include "platform/log/Log.h"
#include "platform/runtime/Scene.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiText.h"

namespace qv {

void View_VLM_LevelNumber::describe(Schema<View_VLM_LevelNumber>& s) {
  s.field("_textPrefix", &View_VLM_LevelNumber::_textPrefix).field("_textSufix", &View_VLM_LevelNumber::_textSufix);
  s.op("UpdateText", &View_VLM_LevelNumber::UpdateText);
}

void View_VLM_LevelNumber::onFirstFrame() { UpdateText(); }

int View_VLM_LevelNumber::levelNumber() const {
  if (Manager_Scene* sequencer = Manager_Scene::instance.get()) return sequencer->fakeSceneProgress();
  return object().scene().buildIndex();
}

void View_VLM_LevelNumber::UpdateText() {
  auto* text = object().getComponent<UiText>();
  // Without a widget the object's path is logged and nothing else happens.
  if (!text) {
    Log::error("View_VLM_LevelNumber on " + object().path() + " has no text widget on its object");
    return;
  }
  // The parts are joined with nothing between them; the space in "Level 7" belongs to the prefix.
  text->setText(_textPrefix + std::to_string(levelNumber()) + _textSufix);
}

}  // namespace qv
