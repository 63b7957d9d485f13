#pragma once
// The code-entry screen's two views: a button that opens the screen and the input field whose
// submitted text is tried as a secret code.
#include "platform/runtime/Component.h"

namespace qv {

template <class T>
class Schema;

class View_SecretCodeButton final : public Component {
 public:
  static void describe(Schema<View_SecretCodeButton>&) {}
  void onFirstFrame() override;

 private:
  void OnClick();
};

class View_SecretCode final : public Component {
 public:
  static void describe(Schema<View_SecretCode>& s);
  // Bound to the screen's submit action: reports the attempt (never the code), then tries it.
  void TrySecretCode();
};

}  // namespace qv
