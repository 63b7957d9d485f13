#include "settings/QorvaDebugger.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Statics.h"
#include "platform/scenes/SceneApi.h"
#include "settings/Manager_QorvaDebugger.h"

namespace qv {

std::vector<DebugAction> QorvaDebugger::_actions;
std::vector<std::string> QorvaDebugger::_sections;
std::string QorvaDebugger::_log{INITIAL_LOG};
CallbackSlot<> QorvaDebugger::OnAddAction;
CallbackSlot<> QorvaDebugger::OnAddLog;

void QorvaDebugger::registerReset() {
  static const bool registered = [] {
    Statics::onReset("QorvaDebugger", [] {
      _actions.clear();
      _sections.clear();
      _log = std::string(INITIAL_LOG);
      OnAddAction.clear();
      OnAddLog.clear();
    });
    return true;
  }();
  (void)registered;
}

void QorvaDebugger::Initialize() {
  registerReset();
  if (!Manager_QorvaDebugger::instance && CanEnableDebugger()) InstantiateDebugger();
}

// The runner is the editor's play mode and the device alike, so the project's build kind decides.
bool QorvaDebugger::CanEnableDebugger() { return Application::isDevelopmentBuild(); }

void QorvaDebugger::InstantiateDebugger() {
  Runtime* rt = Runtime::current();
  SceneManager* scenes = rt ? rt->findSystem<SceneManager>() : nullptr;
  Scene* scene = rt ? rt->activeScene() : nullptr;
  auto panel = scenes ? scenes->resource<ObjectTemplate>(std::string(PANEL_RESOURCE)) : nullptr;
  if (!panel || !scene) {
    qv::Log::error("The debugger panel cannot be opened: no resource " + std::string(PANEL_RESOURCE) +
                   (scene ? "" : " or no active scene"));
    return;
  }
  // Named while still asleep: a second panel removes itself as it wakes, so the woken copy may
  // already be gone when waking returns.
  try {
    SceneObject& root = panel->build(*scene);
    root.setName("QorvaDebugger");
    scene->wake(root);
  } catch (const FileRefused& refused) {
    qv::Log::error("The debugger panel cannot be opened: " + std::string(refused.what()));
  }
}

void QorvaDebugger::AddAction(DebugAction::Callback action, const std::string& name, const std::string& section,
                              const std::string& log) {
  registerReset();
  DebugAction entry(std::move(action), name, section, log);
  auto it = std::find_if(_actions.begin(), _actions.end(), [&](const DebugAction& a) { return a.name() == name; });
  if (it != _actions.end()) *it = std::move(entry);
  else _actions.push_back(std::move(entry));
  UpdateSectionList();
  OnAddAction.raise();
}

void QorvaDebugger::CallAction(const std::string& actionName) {
  auto it = std::find_if(_actions.begin(), _actions.end(), [&](const DebugAction& a) { return a.name() == actionName; });
  if (it == _actions.end()) return;
  // Copies: the action may register actions and so move the list.
  DebugAction::Callback callback = it->action;
  std::string line = it->logMsg();
  if (callback) callback();
  Log(line);
}

void QorvaDebugger::Log(const std::string& newLog) {
  if (newLog.empty()) return;
  registerReset();
  // Also in the engine log, so a run's log file shows what a tester did.
  qv::Log::info("Debugger: " + newLog);
  _log = newLog + "\n\n" + _log;
  // A long test session must not grow the log (and the text drawn from it) without end: the
  // oldest whole entries go.
  if (_log.size() > kMaxLogBytes) {
    size_t cut = _log.rfind("\n\n", kMaxLogBytes);
    _log.resize(cut == std::string::npos || cut == 0 ? kMaxLogBytes : cut);
  }
  OnAddLog.raise();
}

void QorvaDebugger::UpdateSectionList() {
  std::vector<std::string> sections;
  for (const DebugAction& a : _actions)
    if (std::find(sections.begin(), sections.end(), a.section()) == sections.end()) sections.push_back(a.section());
  std::sort(sections.begin(), sections.end());
  _sections = std::move(sections);
}

std::vector<DebugAction> QorvaDebugger::GetSectionActions(const std::string& section) {
  std::vector<DebugAction> out;
  for (const DebugAction& a : _actions)
    if (a.section() == section) out.push_back(a);
  return out;
}

}  // namespace qv
