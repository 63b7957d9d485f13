// The page around the game: the command line from the address's query, one tab of the game at a
// time, the prefs store mounted from IndexedDB before the game starts (and copied back when the
// page hides), sound unlocked by the first touch, the frames' times kept for the test, and a
// hidden tab paused.
(function () {
  "use strict";
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");

  // Only these query parameters reach the runner, each as one option with its value.
  const passed = { scene: "--scene", input: "--input", seed: "--seed", clock: "--clock", "utc-offset": "--utc-offset" };
  function commandLine() {
    const args = ["play", "/assets", "--prefs", "/prefs/prefs.db"];
    const query = new URLSearchParams(window.location.search);
    for (const [name, option] of Object.entries(passed)) {
      if (query.has(name)) args.push(option, query.get(name));
    }
    return args;
  }

  function safeInsets() {
    const style = getComputedStyle(document.getElementById("safe"));
    const px = (v) => parseFloat(v) || 0;
    return { top: px(style.paddingTop), right: px(style.paddingRight), bottom: px(style.paddingBottom), left: px(style.paddingLeft) };
  }

  function mountPrefs() {
    FS.mkdir("/prefs");
    FS.mount(IDBFS, {}, "/prefs");
    addRunDependency("prefs");
    FS.syncfs(true, (err) => {
      if (err) console.error("Prefs store: IndexedDB could not be read (" + err + "); the game starts with empty prefs");
      removeRunDependency("prefs");
    });
  }

  // One game per browser profile at a time. Each tab keeps its own copy of the prefs store and
  // copies the whole of it back, so two tabs playing at once would each overwrite the other's
  // progress. A second tab waits for the lock the first holds for its lifetime and starts once
  // that tab is gone, with what it saved (the newer of IndexedDB and localStorage, as always).
  const anotherTab = "The game is open in another tab or window. It starts here when that one is closed.";
  function startAlone() {
    if (!navigator.locks) {
      console.warn("This browser cannot tell whether the game is open in another tab; two tabs would overwrite each other's progress");
      mountPrefs();
      return;
    }
    addRunDependency("tab");
    const start = () => {
      Module.qorvaWaitingForTab = false;
      status.textContent = "Loading…";
      mountPrefs();
      removeRunDependency("tab");
      return new Promise(() => {});  // held until the page goes
    };
    navigator.locks.request("qorva.game", { ifAvailable: true }, (lock) => {
      if (lock) return start();
      Module.qorvaWaitingForTab = true;
      status.textContent = anotherTab;
      console.log("Another tab has the game open: waiting for it to close");
      navigator.locks.request("qorva.game", start);
      return undefined;
    });
  }

  // Browsers start audio suspended until the player touches the page.
  function unlockSound() {
    const resume = () => {
      const context = Module.SDL2 && Module.SDL2.audioContext;
      if (context && context.state === "suspended") context.resume();
      if (!context || context.state !== "suspended") {
        for (const type of ["touchstart", "touchend", "mousedown", "keydown"]) window.removeEventListener(type, resume, true);
      }
    };
    for (const type of ["touchstart", "touchend", "mousedown", "keydown"]) window.addEventListener(type, resume, true);
  }

  window.Module = {
    canvas: canvas,
    arguments: commandLine(),
    preRun: [startAlone],
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    setStatus: (text) => { if (!Module.qorvaWaitingForTab) status.textContent = text; },
    qorvaWaitingForTab: false,
    qorvaSafeInsets: safeInsets(),
    qorvaFrameMs: [],
    qorvaFirstFrameMs: null,
    qorvaFrameDone: function (ms) {
      if (this.qorvaFirstFrameMs === null) {
        this.qorvaFirstFrameMs = performance.now();  // since the navigation started
        status.remove();
      }
      if (this.qorvaFrameMs.length < 100000) this.qorvaFrameMs.push(ms);
    },
    qorvaFailed: function (why) {
      this.qorvaStopped = why;
      status.textContent = "The game stopped: " + why;
    },
  };

  // A page going away or out of sight may never run again: the prefs copy to IndexedDB starts
  // now rather than after the next write (each write is in localStorage already).
  function copyPrefs() {
    if (Module.qorvaPrefs) Module.qorvaPrefs.request();
  }

  unlockSound();
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) copyPrefs();
    if (Module._qorva_web_visible) Module._qorva_web_visible(document.hidden ? 0 : 1);
  });
  window.addEventListener("pagehide", copyPrefs);
})();
