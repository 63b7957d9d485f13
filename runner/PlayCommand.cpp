#include "runner/PlayCommand.h"

#include "runner/ExitCodes.h"
#include "runner/PlaySession.h"
#include "runner/Registration.h"
#include "runner/RunSummary.h"
#include "platform/prefs/Prefs.h"

namespace qv::app {
namespace {

int reportScriptFailures(const PlaySession& session, std::ostream& err) {
  if (!session.script() || session.script()->failures().empty()) return kExitOk;
  size_t n = session.script()->failures().size();
  err << "qorva: " << n << " input script event" << (n == 1 ? " was" : "s were") << " not carried out:\n";
  for (const auto& f : session.script()->failures()) err << "  " << f << '\n';
  return kExitFailed;
}

// A failed prefs write fails the run even when a later one caught up: the game ran for a while
// with state that a crash would have lost.
int reportPrefsFailures(const PlaySession& session, std::ostream& err) {
  const PrefsStore& store = Prefs::store();
  if (store.failedWrites() == 0) return kExitOk;
  size_t n = store.failedWrites();
  err << "qorva: " << n << " prefs write" << (n == 1 ? "" : "s") << " failed (see the log for why); "
      << store.unsavedWrites() << " still not saved at the end, so " << session.prefsPath()
      << (store.unsavedWrites() ? " holds older values" : " holds the latest values") << '\n';
  return kExitFailed;
}

// A screenshot that was asked for and not written fails the run, like any other output.
int reportCaptureFailures(const PlaySession& session, std::ostream& err) {
  const auto& failed = session.failedCaptures();
  if (failed.empty()) return kExitOk;
  err << "qorva: " << failed.size() << (failed.size() == 1 ? " screenshot was" : " screenshots were") << " not written:\n";
  for (const auto& f : failed) err << "  " << f << '\n';
  return kExitFailed;
}

}  // namespace

int runPlayCommand(const PlayOptions& options, std::ostream& out, std::ostream& err) {
  auto frames = options.frameCount();
  if (options.headless && !frames) {
    err << "qorva: a headless run needs --frames N or --seconds S\n";
    return kExitUsage;
  }
  registerComponents();
  PlaySession session(options, err);
  if (!session.start()) return kExitFailed;
  try {
    bool played = false;
    if (!options.headless) {
      std::string why;
      played = session.runWindowed(frames, why);
      if (!played) err << "qorva: no window can be opened (" << why << "); running headless\n";
      if (!played && !frames) {
        err << "qorva: a headless run needs --frames N or --seconds S\n";
        return kExitUsage;
      }
    }
    if (!played) session.run(*frames);
  } catch (const std::exception& e) {
    err << "qorva: the run stopped in frame " << session.framesRun() << ": " << e.what() << '\n';
    return kExitCrash;
  }
  // One last try for writes that failed during the run, before the dump shows the store.
  Prefs::store().retryUnsaved(true);
  try {
    session.writeDumps();
  } catch (const PlayRefused& e) {
    err << "qorva: " << e.what() << '\n';
    return kExitFailed;
  }
  printSummary(session, out);
  const int captures = reportCaptureFailures(session, err);
  const int script = reportScriptFailures(session, err);
  const int prefs = reportPrefsFailures(session, err);
  for (int status : {captures, script, prefs})
    if (status != kExitOk) return status;
  return kExitOk;
}

}  // namespace qv::app
