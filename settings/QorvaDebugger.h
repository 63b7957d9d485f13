#pragma once
// The in-game debugger's registry: named actions in named sections, and a running log with the
// newest entry first. The panel (Manager_QorvaDebugger) shows them; any code may add actions.
// Process-wide; back to empty with the runtime's statics.
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/CallbackSlot.h"
#include "settings/DebugAction.h"

namespace qv {

class QorvaDebugger {
 public:
  static constexpr std::string_view PANEL_RESOURCE = "QorvaKit/QorvaDebugger";
  static constexpr std::string_view INITIAL_LOG = "Debugger Initialized Sucess...";
  static constexpr size_t kMaxLogBytes = 16 * 1024;

  static const std::vector<DebugAction>& actions() { return _actions; }
  static const std::vector<std::string>& sections() { return _sections; }
  static const std::string& log() { return _log; }

  static CallbackSlot<> OnAddAction;
  static CallbackSlot<> OnAddLog;

  // Start-up hook: opens the panel in development builds when none is live.
  static void Initialize();
  static bool CanEnableDebugger();
  static void InstantiateDebugger();
  static void AddAction(DebugAction::Callback action, const std::string& name, const std::string& section,
                        const std::string& log);
  static void CallAction(const std::string& actionName);
  static void Log(const std::string& newLog);
  static void UpdateSectionList();
  static std::vector<DebugAction> GetSectionActions(const std::string& section);

  static void registerReset();

 private:
  static std::vector<DebugAction> _actions;
  static std::vector<std::string> _sections;
  static std::string _log;
};

}  // namespace qv
