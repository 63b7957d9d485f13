#ifdef __EMSCRIPTEN__
#include "platform/prefs/BrowserStorage.h"

#include <emscripten.h>

#include "platform/log/Log.h"

// Module.qorvaPrefs is the page's side of the store: the copies to IndexedDB (counted as asked,
// saved and failed, so the page and its test can tell when an acknowledged write is there), the
// store's version, and the synchronous copies in localStorage ("qorva.prefs:" + path holding
// "<version>:<base64 of the file>").
EM_JS(void, qorva_prefs_setup, (), {
  if (Module.qorvaPrefs) return;
  const prefix = "qorva.prefs:";
  const state = {asked: 0, saved: 0, failed: 0, running: false, again: false, version: 0, confirmed: 0, stamp: 0, paths: {}};
  state.storedVersion = function(path) {
    try {
      return parseInt(FS.readFile(path + ".version", {encoding: "utf8"}), 10) || 0;
    } catch (e) {
      return 0;
    }
  };
  state.pending = function(path) {
    let text = null;
    try {
      text = localStorage.getItem(prefix + path);
    } catch (e) {
      return null;
    }
    const colon = text ? text.indexOf(":") : -1;
    const version = colon > 0 ? parseInt(text.slice(0, colon), 10) : 0;
    return version > 0 ? {version: version, data: text.slice(colon + 1)} : null;
  };
  state.put = function(path, version, bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    localStorage.setItem(prefix + path, version + ":" + btoa(binary));
  };
  // IndexedDB already holds everything up to `version`: its synchronous copies are not needed.
  state.forget = function(version) {
    for (const path of Object.keys(state.paths)) {
      const pending = state.pending(path);
      if (!pending || pending.version > version) continue;
      try {
        localStorage.removeItem(prefix + path);
      } catch (e) {
      }
    }
  };
  // IDBFS copies only the files whose time changed: two commits in one millisecond must not look
  // alike, or the second would never reach IndexedDB.
  state.touch = function(path) {
    const stamp = Math.max(Date.now(), state.stamp + 1);
    state.stamp = stamp;
    FS.utime(path, stamp, stamp);
    FS.utime(path + ".version", stamp, stamp);
  };
  // Copies never overlap: a write committed while one runs starts another when it ends.
  state.copy = function() {
    if (state.running) {
      state.again = true;
      return;
    }
    state.running = true;
    const upTo = state.asked, version = state.version;
    FS.syncfs(false, function(err) {
      state.running = false;
      if (err) {
        state.failed++;
        console.error("Prefs store: saving to IndexedDB failed: " + err);
      } else {
        state.saved = upTo;
        state.confirmed = Math.max(state.confirmed, version);
        state.forget(state.confirmed);
      }
      if (state.again) {
        state.again = false;
        state.copy();
      }
    });
  };
  state.request = function() {
    state.asked++;
    state.copy();
  };
  Module.qorvaPrefs = state;
});

// 1: the synchronous copy was newer and is now the store file; 0: IndexedDB's copy stands;
// -1: the synchronous copy could not be read back (why).
EM_JS(int, qorva_prefs_restore, (const char* pathText, char* why, int whySize), {
  const path = UTF8ToString(pathText), state = Module.qorvaPrefs;
  state.paths[path] = true;
  try {
    state.stamp = Math.max(state.stamp, FS.stat(path).mtime.getTime());
  } catch (e) {
  }
  const stored = state.storedVersion(path), pending = state.pending(path);
  state.version = Math.max(state.version, stored, pending ? pending.version : 0);
  if (!pending) return 0;
  if (pending.version <= stored) {
    state.forget(stored);
    return 0;
  }
  try {
    const binary = atob(pending.data);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    FS.writeFile(path, bytes);
    // A journal beside it belongs to the older file IndexedDB gave back.
    try {
      FS.unlink(path + "-journal");
    } catch (e) {
    }
    FS.writeFile(path + ".version", String(pending.version));
    state.touch(path);
  } catch (e) {
    stringToUTF8(String((e && e.message) || e), why, whySize);
    return -1;
  }
  state.request();
  return 1;
});

// 1 when the file is in localStorage at its new version; 0 with why when it is not.
EM_JS(int, qorva_prefs_keep, (const char* pathText, char* why, int whySize), {
  const path = UTF8ToString(pathText), state = Module.qorvaPrefs;
  state.paths[path] = true;
  const version = ++state.version;
  let kept = 1;
  try {
    state.put(path, version, FS.readFile(path));
  } catch (e) {
    kept = 0;
    stringToUTF8(String((e && e.name ? e.name + ": " : "") + ((e && e.message) || e)), why, whySize);
  }
  // IndexedDB's copy still goes: once confirmed, the write is durable there in any case.
  FS.writeFile(path + ".version", String(version));
  state.touch(path);
  state.request();
  return kept;
});

namespace qv {
namespace {

bool onTheMount(const std::string& storePath) { return storePath.rfind("/prefs/", 0) == 0; }

}  // namespace

void restoreFromBrowserStorage(const std::string& storePath) {
  if (!onTheMount(storePath)) return;
  qorva_prefs_setup();
  char why[256] = "";
  int restored = qorva_prefs_restore(storePath.c_str(), why, sizeof why);
  if (restored > 0)
    Log::info("Prefs store " + storePath + ": the last writes had not reached IndexedDB; restored them from localStorage");
  else if (restored < 0)
    Log::error("Prefs store " + storePath + ": its copy in localStorage could not be read (" + why +
               "); IndexedDB's copy is used");
}

bool keepInBrowserStorage(const std::string& storePath, std::string& why) {
  if (!onTheMount(storePath)) return true;
  qorva_prefs_setup();
  char text[256] = "";
  if (qorva_prefs_keep(storePath.c_str(), text, sizeof text)) return true;
  why = text[0] ? text : "localStorage refused the copy";
  return false;
}

}  // namespace qv
#endif
