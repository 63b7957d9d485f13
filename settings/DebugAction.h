#pragma once
// One button of the in-game debugger: a caption that is also the action's key, the section it is
// listed in, what it does (possibly nothing) and the line it logs afterwards.
#include <functional>
#include <string>

namespace qv {

class DebugAction {
 public:
  using Callback = std::function<void()>;

  DebugAction(Callback action, std::string name, std::string section, std::string logMsg)
      : action(std::move(action)), _name(std::move(name)), _section(std::move(section)), _logMsg(std::move(logMsg)) {}

  const std::string& name() const { return _name; }
  const std::string& section() const { return _section; }
  const std::string& logMsg() const { return _logMsg; }

  Callback action;

 private:
  std::string _name;
  std::string _section;
  std::string _logMsg;
};

}  // namespace qv
