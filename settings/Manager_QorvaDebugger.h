#pragma once
// The debugger panel: shows the actions of one section at a time as buttons copied from a
// template button, pages through the sections and shows the log. One panel lives at a time and
// survives scene loads; a later copy removes its whole object as it is created.
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "settings/DebugAction.h"

namespace qv {

template <class T>
class Schema;
class UiText;

class Manager_QorvaDebugger final
    : public Singleton<Manager_QorvaDebugger, SingletonPolicy::FirstWinsClearedOnDestroy> {
 public:
  static constexpr std::string_view SAVE_KEY = "DEBUGGER_ENABLE";
  Ref<Transform> _buttonsRoot;
  Ref<SceneObject> _buttonRef;  // kept inactive under the root, so clearing leaves it
  Ref<UiText> _sectionText;
  Ref<UiText> _logText;
  std::vector<DebugAction> showingActions;
  int32_t _showingSectionIndex = 0;
  int32_t _logLines = 0;  // lines of the log shown, newest first; 0: all (texts are not clipped)

  static void describe(Schema<Manager_QorvaDebugger>& s);
  bool onSecondInstance() override;
  void onSingletonCreate() override;
  void onSingletonDestroy() override;

  void CheckSelfActivation();
  void UpdateDebuggerButtons();
  void ClearDebuggerButtons();
  void UpdateShowingActions();
  void CreateDebuggerButtons(const std::vector<DebugAction>& actions);
  void UpdateDebuggerLog();
  void GoToNextSection();
  void GoToPreviousSection();

 private:
};

}  // namespace qv
