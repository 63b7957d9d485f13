/*
 * Shows a random name in the text components of its own object, at the first frame and whenever
 * SetRandomName is called.
 */
#include "ranking/View_FakeNameGenerator.h"

#include "platform/schema/Schema.h"
#include "platform/ui/UiText.h"

namespace qv {

void View_FakeNameGenerator::describe(Schema<View_FakeNameGenerator>& s) {
  s.op("SetRandomName", &View_FakeNameGenerator::SetRandomName);
}

void View_FakeNameGenerator::onFirstFrame() {
  // Must come first: it settles the list that SetRandomName draws from, and this method replaces
  // the base's onFirstFrame, which would have called it.
  Setup();
  _styledText = getComponent<UiStyledText>();
  _text = getComponent<UiText>();
  SetRandomName();
}

void View_FakeNameGenerator::SetRandomName() {
  const std::string name = GetRandomName();
  if (_styledText) _styledText->setText(name);
  if (_text) _text->setText(name);
}

}  // namespace qv
