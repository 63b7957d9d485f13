/*
 * Keeps the panel's widgets in step with the static registry in QorvaDebugger. The panel
 * subscribes to the registry's two callbacks when it is created and unsubscribes when it is
 * destroyed; in between, a new action rebuilds the buttons and a new log entry refreshes the text.
 * Paging changes only the section index and then runs the same rebuild. A click goes back to the
 * registry by action name, so the panel itself runs no stored callback.
 */
#include "settings/Manager_QorvaDebugger.h"

#include <algorithm>

#include "core/Extension_Behaviour.h"
#include "core/Extension_Prefs.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/schema/Schema.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiText.h"
#include "settings/QorvaDebugger.h"
#include "platform/scenes/ObjectCopy.h"

namespace qv {

void Manager_QorvaDebugger::describe(Schema<Manager_QorvaDebugger>& s) {
  s.field("_buttonsRoot", &Manager_QorvaDebugger::_buttonsRoot)
      .field("_buttonRef", &Manager_QorvaDebugger::_buttonRef)
      .field("_sectionText", &Manager_QorvaDebugger::_sectionText)
      .field("_logText", &Manager_QorvaDebugger::_logText)
      .field("_showingSectionIndex", &Manager_QorvaDebugger::_showingSectionIndex)
      .field("_logLines", &Manager_QorvaDebugger::_logLines);
  s.op("CheckSelfActivation", &Manager_QorvaDebugger::CheckSelfActivation)
      .op("UpdateDebuggerButtons", &Manager_QorvaDebugger::UpdateDebuggerButtons)
      .op("ClearDebuggerButtons", &Manager_QorvaDebugger::ClearDebuggerButtons)
      .op("UpdateDebuggerLog", &Manager_QorvaDebugger::UpdateDebuggerLog)
      .op("GoToNextSection", &Manager_QorvaDebugger::GoToNextSection)
      .op("GoToPreviousSection", &Manager_QorvaDebugger::GoToPreviousSection);
}

// A later panel removes its whole scene object, quietly.
bool Manager_QorvaDebugger::onSecondInstance() {
  runtime().destroy(object());
  return false;
}

void Manager_QorvaDebugger::onSingletonCreate() {
  // Only an object without a parent is marked to outlive scene loads; under a parent the call is
  // skipped.
  if (!object().parent()) object().keepAcrossLoads();
  QorvaDebugger::OnAddAction += {this, &Manager_QorvaDebugger::UpdateDebuggerButtons};
  QorvaDebugger::OnAddLog += {this, &Manager_QorvaDebugger::UpdateDebuggerLog};
  // Actions registered before the panel opened (a panel opened by the secret code) show at once.
  UpdateDebuggerButtons();
  UpdateDebuggerLog();
  // The activation check waits for the next frame, so the panel is filled before it may be
  // switched off.
  Extension_Behaviour::DoOnNextFrame(*this, [this] { CheckSelfActivation(); });
}

// The callback slots are static and outlive the panel, so both subscriptions must go or they would
// point at a destroyed object.
void Manager_QorvaDebugger::onSingletonDestroy() {
  QorvaDebugger::OnAddAction -= {this, &Manager_QorvaDebugger::UpdateDebuggerButtons};
  QorvaDebugger::OnAddLog -= {this, &Manager_QorvaDebugger::UpdateDebuggerLog};
}

void Manager_QorvaDebugger::CheckSelfActivation() {
  // A missing key counts as enabled; only a stored false hides the panel.
  bool enabled = !Prefs::store().hasKey(SAVE_KEY) || Extension_Prefs::GetBool(SAVE_KEY);
  object().setActive(enabled);
}

// The order matters: clearing removes the active children of the root, so run after the creation
// step it would take the new buttons as well.
void Manager_QorvaDebugger::UpdateDebuggerButtons() {
  ClearDebuggerButtons();
  UpdateShowingActions();
  CreateDebuggerButtons(showingActions);
}

// Judged by each child's own flag, so buttons made while the panel is hidden are cleared too, and
// an object goes with its children: the inactive template and its caption stay whole.
void Manager_QorvaDebugger::ClearDebuggerButtons() {
  if (!_buttonsRoot) return;
  // Collected first and destroyed afterwards, so the child list is not walked while objects are
  // being removed from it. Children already awaiting destruction are passed over.
  std::vector<SceneObject*> active;
  for (Transform* child : _buttonsRoot->children())
    if (child->object().activeSelf() && !child->object().destroyPending()) active.push_back(&child->object());
  for (SceneObject* o : active) runtime().destroy(*o);
}

void Manager_QorvaDebugger::UpdateShowingActions() {
  const auto& sections = QorvaDebugger::sections();
  // The section list can be shorter than the index expects, as after a reset or with a stored
  // index: 4 with 3 sections becomes 0. With no sections the index is 0, and the title and the
  // action list are empty.
  if (_showingSectionIndex < 0 || size_t(_showingSectionIndex) >= sections.size()) _showingSectionIndex = 0;
  std::string section = sections.empty() ? std::string() : sections[size_t(_showingSectionIndex)];
  showingActions = sections.empty() ? std::vector<DebugAction>{} : QorvaDebugger::GetSectionActions(section);
  if (_sectionText) _sectionText->setText(section);
}

void Manager_QorvaDebugger::CreateDebuggerButtons(const std::vector<DebugAction>& actions) {
  if (!_buttonRef || !_buttonsRoot) {
    // With no actions there is nothing to show, so a missing template is not reported.
    if (!actions.empty()) Log::error("Manager_QorvaDebugger on " + object().name() + " has no button template or buttons root");
    return;
  }
  for (const DebugAction& a : actions) {
    SceneObject& button = ObjectCopy::copy(*_buttonRef, _buttonsRoot.get());
    // Named after its action, so a script or a tester can find the button by path.
    std::string objectName = a.name();
    // A slash would read as a path separator: "Audio/Mute" becomes "Audio_Mute". The caption keeps
    // the real name.
    std::replace(objectName.begin(), objectName.end(), '/', '_');
    button.setName(objectName.empty() ? _buttonRef->name() : objectName);
    // The template is inactive, so its copy must be switched on. ClearDebuggerButtons also relies
    // on this, as it removes only active children.
    button.setActive(true);
    if (UiText* caption = button.getComponentInChildren<UiText>(true)) caption->setText(a.name());
    UiButton* click = button.getComponentInChildren<UiButton>(true);
    if (!click) continue;
    // The listener runs long after this loop, so it holds its own copy of the name instead of a
    // reference into the action list.
    std::string name = a.name();
    click->OnClick.addListener(Delegate<void()>::lambda(
        [this, name] {
          QorvaDebugger::CallAction(name);
          UpdateDebuggerLog();
        },
        this));
  }
}

void Manager_QorvaDebugger::UpdateDebuggerLog() {
  if (!_logText) return;
  const std::string& log = QorvaDebugger::log();
  // `end` stops at the newline that closes the last wanted line. Entries are parted by a blank
  // line, which counts too: for "A\n\nB\n\nC" and 3 lines the newlines at 1, 2 and 4 are found,
  // and "A\n\nB" is shown. A log with fewer newlines leaves `end` at npos and is shown whole.
  size_t end = std::string::npos, from = 0;
  for (int32_t line = 0; line < _logLines; ++line) {
    end = log.find('\n', from);
    if (end == std::string::npos) break;
    from = end + 1;
  }
  _logText->setText(_logLines > 0 && end != std::string::npos ? log.substr(0, end) : log);
}

void Manager_QorvaDebugger::GoToNextSection() {
  const int count = int(QorvaDebugger::sections().size());
  // Wraps at the end: with 3 sections, 2 goes to 0.
  _showingSectionIndex = count == 0 || _showingSectionIndex + 1 >= count ? 0 : _showingSectionIndex + 1;
  UpdateDebuggerButtons();
}

void Manager_QorvaDebugger::GoToPreviousSection() {
  const int count = int(QorvaDebugger::sections().size());
  // Wraps at the start: with 3 sections, 0 goes to 2. An index still too large after the step is
  // reset by UpdateShowingActions.
  _showingSectionIndex = count == 0 ? 0 : (_showingSectionIndex - 1 < 0 ? count - 1 : _showingSectionIndex - 1);
  UpdateDebuggerButtons();
}

}  // namespace qv
