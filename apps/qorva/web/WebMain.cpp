// The runner in a browser page: the page passes a `play` command line (web/page/page.js), the
// session opens the canvas and sound and hands its frames to the browser's animation frames, and
// main returns with the session alive. The page and its test read the game's state through the
// qorva_web_* functions.
#include <emscripten.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/qorva/Registration.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptPlayer.h"
#include "platform/input/InputState.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/BundledFiles.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/UiRect.h"
#include "runner/JsonOutput.h"
#include "runner/Options.h"
#include "runner/PlaySession.h"
#include "runner/RunSummary.h"

namespace {

using namespace qv;
using namespace qv::app;

// Lives as long as the page: the browser calls its frames after main has returned.
// The session keeps a reference to its options, so they live here too, not on main's stack.
PlayOptions options;
PlaySession* session = nullptr;
std::unique_ptr<InputScriptPlayer> lateScript;
std::string answer;

const char* give(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

int fail(const std::string& why) {
  std::cerr << "qorva: " << why << '\n';
  EM_ASM({ if (Module.qorvaFailed) Module.qorvaFailed(UTF8ToString($0)); }, why.c_str());
  return 1;
}

}  // namespace

extern "C" {

// The closing lines of a native run ("scene: ...", "game: state ...", "played: ...") and the
// frames run so far, as JSON.
EMSCRIPTEN_KEEPALIVE const char* qorva_web_probe() {
  if (!session) return give("null");
  std::ostringstream summary;
  printSummary(*session, summary);
  OutJson j{{"frames", session->framesRun()}, {"summary", summary.str()}};
  return give(j.dump());
}

// The scenes as `--dump-scene` writes them, with the prefs store as `--dump-prefs` writes it.
EMSCRIPTEN_KEEPALIVE const char* qorva_web_dump() {
  if (!session) return give("null");
  OutJson j{{"scenes", session->scenes().dumpScenes()}, {"prefs", prefsToJson(Prefs::store())}};
  return give(jsonText(j, -1));
}

// The screen rectangle (pixels, origin bottom left) of the UI object at `path`, or null.
EMSCRIPTEN_KEEPALIVE const char* qorva_web_rect(const char* path) {
  if (!session) return give("null");
  SceneObject* object = session->runtime().findObject(path);
  UiRect* rect = object ? object->getComponent<UiRect>() : nullptr;
  if (!rect) return give("null");
  Rect r = rect->screenRect();
  return give(OutJson::array({r.x, r.y, r.width, r.height}).dump());
}

// Plays an input script from the next frame on (frame 0 of the script); "" when it started.
EMSCRIPTEN_KEEPALIVE const char* qorva_web_script(const char* path) {
  if (!session) return give("no game is running");
  try {
    auto player = std::make_unique<InputScriptPlayer>(session->runtime(), InputScript::load(path), path);
    InputState& input = session->runtime().system<InputState>();
    if (lateScript) input.removeSource(*lateScript);
    lateScript = std::move(player);
    input.addSource(*lateScript);
  } catch (const std::exception& e) {
    return give(std::string(path) + ": " + e.what());
  }
  return give("");
}

// The page's visibility: a hidden tab pauses the application (as a phone's home button does)
// and stops the frames; the window's own shown event resumes the application when it is back.
EMSCRIPTEN_KEEPALIVE void qorva_web_visible(int visible) {
  if (!session) return;
  if (visible) {
    emscripten_resume_main_loop();
    return;
  }
  session->runtime().setAppPaused(true);
  emscripten_pause_main_loop();
}

}  // extern "C"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  CommandLine command;
  try {
    command = parseCommandLine(args);
  } catch (const UsageError& e) {
    return fail(e.what());
  }
  if (command.kind != CommandKind::Play) return fail("the page runs `play` only");
  options = command.play;
  if (options.headless) return fail("a page always has its canvas; --headless is for the native runner");
  // No libcurl in the browser build: the services degrade as with --network off.
  if (options.network != std::optional<std::string>("off"))
    Log::info("Network: the browser build has no HTTP transfers, so it plays as with --network off");
  options.network = "off";
  // The page preloads the project, the bundled font among it, under /assets (cmake/WebTarget.cmake).
  setBundledFolder("/assets");
  registerAllComponents();
  session = new PlaySession(options, std::cerr);
  if (!session->start()) return fail("the game could not start (see the lines above)");
  std::string why;
  if (!session->runWindowed(options.frameCount(), why)) return fail("no canvas: " + why);
  return 0;
}
