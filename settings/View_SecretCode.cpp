/*
 * Connects the code screen's controls to QorvaSecretCode: a click opens the screen, and the submit
 * operation hands the field's text over to be tried. Both views look for their control on their
 * own object and, when it is absent, log an error and stop.
 */
#include "settings/View_SecretCode.h"

#include "platform/log/Log.h"
#include "platform/runtime/SceneObject.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiInputField.h"
#include "services/QorvaAnalytics.h"
#include "settings/QorvaSecretCode.h"

namespace qv {

void View_SecretCodeButton::onFirstFrame() {
  UiButton* button = getComponent<UiButton>();
  if (!button) {
    Log::error("View_SecretCodeButton on " + object().name() + " needs a UiButton on the same object");
    return;
  }
  button->OnClick.addListener({this, &View_SecretCodeButton::OnClick});
}

void View_SecretCodeButton::OnClick() { QorvaSecretCode::InstanceSecretCodeScreen(); }

void View_SecretCode::describe(Schema<View_SecretCode>& s) { s.op("TrySecretCode", &View_SecretCode::TrySecretCode); }

void View_SecretCode::TrySecretCode() {
  // Sent before the field is looked up, so an attempt is reported even when no field is found.
  QorvaAnalytics::RegisterEvent("secret_code:");
  UiInputField* field = getComponent<UiInputField>();
  if (!field) {
    Log::error("View_SecretCode on " + object().name() + " needs a UiInputField on the same object");
    return;
  }
  QorvaSecretCode::TryCode(field->text());
}

}  // namespace qv
