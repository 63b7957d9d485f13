/*
 * Checks a whole project without playing it, printing each error to out and the count to err.
 * Scene errors come first, then asset errors, and a single one of either makes the command fail.
 */
#include "runner/ValidateCommand.h"

#include "platform/scenes/SceneApi.h"
#include "runner/AssetCheck.h"
#include "runner/ExitCodes.h"
#include "runner/ProjectOpen.h"
#include "runner/Registration.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace qv::app {

int runValidateCommand(const ValidateOptions& o, std::ostream& out, std::ostream& err) {
  // Must come before the scenes are opened, since they are checked against the types in the global
  // registry.
  registerComponents();
  auto files = openProject(o.project, err);
  if (!files) return kExitFailed;
  // Checking must not touch the player's store.
  Prefs::install(PrefsStore::open(":memory:"));
  std::vector<FileError> errors;
  {
    // The block destroys the runtime before the in-memory store is uninstalled below; the errors
    // are declared outside so they survive it.
    Runtime runtime(files->settings());
    SceneManager& scenes = runtime.system<SceneManager>();
    scenes.open(files, Registry::global());
    errors = scenes.validateAll();
  }
  for (FileError& e : checkAssets(o.project)) errors.push_back(std::move(e));
  Prefs::install(nullptr);
  for (const FileError& e : errors) out << e.text() << '\n';
  if (!errors.empty()) {
    err << "qorva: " << o.project << " has " << errors.size() << (errors.size() == 1 ? " error\n" : " errors\n");
    return kExitFailed;
  }
  out << o.project << ": no errors\n";
  return kExitOk;
}

}  // namespace qv::app
