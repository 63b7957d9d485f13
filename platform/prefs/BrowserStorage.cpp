#ifdef __EMSCRIPTEN__
#include "platform/prefs/BrowserStorage.h"

#include <emscripten.h>

namespace qv {

void keepInBrowserStorage(const std::string& storePath) {
  if (storePath.rfind("/prefs/", 0) != 0) return;
  // Module.qorvaPrefs counts the copies asked for and finished, so the page (and its test) can
  // wait until what the game acknowledged is in IndexedDB.
  EM_ASM({
    const state = Module.qorvaPrefs || (Module.qorvaPrefs = {asked: 0, saved: 0, failed: 0, running: false, again: false});
    state.asked++;
    if (state.running) {
      state.again = true;
      return;
    }
    const copy = () => {
      state.running = true;
      const upTo = state.asked;
      FS.syncfs(false, (err) => {
        state.running = false;
        if (err) {
          state.failed++;
          console.error("Prefs store: saving to IndexedDB failed: " + err);
        } else {
          state.saved = upTo;
        }
        if (state.again) {
          state.again = false;
          copy();
        }
      });
    };
    copy();
  });
}

}  // namespace qv
#endif
