#pragma once
// Writes one generated name into the text widgets on its object.
#include "platform/runtime/Ref.h"
#include "ranking/Behaviour_FakeNameGenerator.h"

namespace qv {

class UiText;
class UiStyledText;

class View_FakeNameGenerator : public Behaviour_FakeNameGenerator {
 private:
  Ref<UiStyledText> _styledText;
  Ref<UiText> _text;

 public:
  static void describe(Schema<View_FakeNameGenerator>& s);

  void onFirstFrame() override;
  void SetRandomName();
};

}  // namespace qv
