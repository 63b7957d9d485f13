#include "game/View_VLM_Toast.h"

#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiText.h"

namespace qv {

void View_VLM_Toast::describe(Schema<View_VLM_Toast>& s) {
  s.field("_panel", &View_VLM_Toast::_panel)
      .field("_text", &View_VLM_Toast::_text)
      .field("_duration", &View_VLM_Toast::_duration);
  s.op("Show", &View_VLM_Toast::Show).op("Hide", &View_VLM_Toast::Hide);
}

// A message first shown in the middle of a level finds its room made, and a message as long as an
// earlier one reuses theirs; a longer one still fits, making more room once.
void View_VLM_Toast::onSingletonCreate() {
  _shown.reserve(kMessageRoom);
  if (UiText* t = _text.get()) t->reserveText(kMessageRoom);
  reserveCalls(2);
}

void View_VLM_Toast::Show(const std::string& text) {
  _shown.assign(text);
  if (UiText* t = _text.get()) t->setText(_shown);
  if (SceneObject* panel = _panel.get()) panel->setActive(true);
  // Only the latest message's timer hides the panel: earlier ones find it still pending.
  ++_pending;
  callLater("Hide", _duration);
}

void View_VLM_Toast::Hide() {
  if (_pending > 0 && --_pending > 0) return;
  _shown.clear();
  if (SceneObject* panel = _panel.get()) panel->setActive(false);
}

}  // namespace qv
