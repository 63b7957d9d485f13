// Plays the browser build in Debian's headless Chromium, the way a phone's browser would:
//   node web/test/play.mjs --site build/web/site --native build/default/apps/qorva/qorva --project assets --out DIR
// The page loads; the menu is compared with the native runner's capture of the same frame; Play is
// tapped with touch events; level 1 is played with the demo's input (its touch rig switched in by
// script, the finger held by real touch events) and won; Next is tapped; with the copies to
// IndexedDB held back (a tab closed before one ended) the page is closed at once and opened again:
// the menu must show the next level and the coins kept; a write that localStorage refuses is
// reported and made durable by the store's retry; a second tab waits until the first is closed.
// Prints the figures as JSON lines and writes DIR/report.json; exits 1 on the first failure.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const argv = process.argv.slice(2);
const option = (name, fallback) => {
  const i = argv.indexOf(name);
  return i >= 0 && i + 1 < argv.length ? argv[i + 1] : fallback;
};
const site = path.resolve(option("--site", "build/web/site"));
const native = option("--native", "");
const project = path.resolve(option("--project", "assets"));
const out = path.resolve(option("--out", "build/web/test"));
const chromium = option("--chromium", "/usr/bin/chromium");
fs.mkdirSync(out, { recursive: true });

// The same start for both builds: a fixed clock and seed, a fresh prefs store.
const clock = "2026-03-14T15:00:00Z";
const seed = "3";
const menuFrame = 180; // three seconds in: the menu's entrance has settled
const screen = { width: 1080, height: 1920 };
// The page's synchronous copy of the store (platform/prefs/BrowserStorage.h).
const storeKey = "qorva.prefs:/prefs/prefs.db";
const phone = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const report = { steps: [] };
const step = (name, data = {}) => {
  const line = { step: name, ...data };
  report.steps.push(line);
  console.log(JSON.stringify(line));
};
const failed = (why) => {
  report.failure = why;
  fs.writeFileSync(path.join(out, "report.json"), JSON.stringify(report, null, 2));
  throw new Error(why);
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A small static server on the loopback address, with the types a browser insists on for wasm.
function serve(root) {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream" };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://127.0.0.1");
    const name = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, "");
    const file = path.join(root, name === "/" ? "index.html" : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The native runner's offscreen capture of the menu at the same frame.
function nativeMenu() {
  const file = path.join(out, "menu-native.png");
  const prefs = fs.mkdtempSync(path.join(os.tmpdir(), "qorva-web-native-"));
  const started = Date.now();
  execFileSync(native, ["play", project, "--headless", "--frames", String(menuFrame + 1), "--seed", seed, `--clock=${clock}`,
    "--utc-offset=+00:00", "--network", "off", "--prefs", path.join(prefs, "prefs.db"), "--screenshot", file, "--at-frame", String(menuFrame)],
    { stdio: ["ignore", "ignore", "inherit"] });
  fs.rmSync(prefs, { recursive: true, force: true });
  return { file, ms: Date.now() - started };
}

// Native frame time for the same level and input: headless frames (logic and physics, no drawing).
function nativeLevelFrames() {
  const prefs = fs.mkdtempSync(path.join(os.tmpdir(), "qorva-web-native-"));
  const frames = 1200;
  const started = process.hrtime.bigint();
  const text = execFileSync(native, ["play", project, "--headless", "--scene", "Level1", "--frames", String(frames), "--seed", seed,
    `--clock=${clock}`, "--utc-offset=+00:00", "--network", "off", "--prefs", path.join(prefs, "prefs.db"),
    "--input", path.join(project, "scripts/level1_win.jsonl")], { encoding: "utf8", stdio: ["ignore", "pipe", "inherit"] });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  fs.rmSync(prefs, { recursive: true, force: true });
  return { frames, msPerFrame: ms / frames, won: text.includes("game: state Win") };
}

const call = (page, name, ...args) =>
  page.evaluate((n, a) => Module.ccall(n, "string", a.map(() => "string"), a), name, args);
const probe = async (page) => JSON.parse(await call(page, "qorva_web_probe"));
const dump = async (page) => JSON.parse(await call(page, "qorva_web_dump"));
const activeScene = (d) => (d.scenes.scenes.find((s) => s.active) || {}).name;

function objectAt(d, objectPath) {
  const scene = d.scenes.scenes.find((s) => s.active);
  let level = scene ? scene.objects : [];
  let found = null;
  for (const part of objectPath.split("/")) {
    found = (level || []).find((o) => o.name === part);
    if (!found) return null;
    level = found.children;
  }
  return found;
}
function textAt(d, objectPath) {
  const o = objectAt(d, objectPath);
  const text = o && o.components.find((c) => c.type === "UiText");
  return text ? text.fields.text : null;
}

async function waitFor(what, seconds, test) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (Date.now() > until) failed(`timed out after ${seconds} s waiting for ${what}`);
    await sleep(100);
  }
}

// A screen point of the game (pixels, origin bottom left) as a page point (CSS pixels).
async function pagePoint(page, x, y) {
  const box = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / screen.width, box.height / screen.height);
  const barX = (box.width - screen.width * scale) / 2, barY = (box.height - screen.height * scale) / 2;
  return { x: box.left + barX + x * scale, y: box.top + barY + (screen.height - y) * scale };
}

async function tapObject(page, objectPath) {
  const rect = JSON.parse(await call(page, "qorva_web_rect", objectPath));
  if (!rect) failed(`no UI object ${objectPath} to tap`);
  const p = await pagePoint(page, rect[0] + rect[2] / 2, rect[1] + rect[3] / 2);
  // Held for a few frames, as a finger is: a press and a release in one frame may be no tap.
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(150);
  await page.touchscreen.touchEnd();
  return p;
}

async function waitForMenu(page) {
  await waitFor("the menu", 120, async () => {
    const ready = await page.evaluate(() => window.Module && Module.qorvaFirstFrameMs);
    return ready && (await probe(page)).frames >= 30;
  });
  return dump(page);
}

// A new tab of the same browser profile at the page, its console kept with the others.
async function openMenu(browser, url, logs) {
  const page = await browser.newPage();
  page.on("console", (m) => logs.push(m.text()));
  page.on("pageerror", (e) => logs.push("page error: " + e.message + "\n" + (e.stack || "")));
  await page.setViewport(phone);
  await page.goto(url, { waitUntil: "load" });
  return { page, menu: await waitForMenu(page) };
}

// Both pictures decoded by the browser; the share of pixels that differ, the mean difference, and
// the layout: the share of 20x20-pixel blocks whose mean colour differs by more than 24.
async function comparePictures(browser, a, b, diffFile) {
  const page = await browser.newPage();
  const result = await page.evaluate(async (pa, pb) => {
    const load = async (base64) => {
      const blob = await (await fetch("data:image/png;base64," + base64)).blob();
      const bitmap = await createImageBitmap(blob);
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext("2d");
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await load(pa), await load(pb)];
    if (x.width !== y.width || x.height !== y.height)
      return { sameSize: false, sizes: [[x.width, x.height], [y.width, y.height]] };
    const w = x.width, h = x.height, block = 20;
    const diff = new OffscreenCanvas(w, h);
    const dg = diff.getContext("2d");
    const shown = dg.createImageData(w, h);
    let differing = 0, total = 0;
    const bw = Math.ceil(w / block), bh = Math.ceil(h / block);
    const sums = new Float64Array(bw * bh * 7);
    for (let i = 0; i < w * h; i++) {
      let most = 0;
      const bx = Math.floor((i % w) / block), by = Math.floor(Math.floor(i / w) / block), k = (by * bw + bx) * 7;
      for (let c = 0; c < 3; c++) {
        const d = Math.abs(x.data[i * 4 + c] - y.data[i * 4 + c]);
        most = Math.max(most, d);
        total += d;
        sums[k + c] += x.data[i * 4 + c];
        sums[k + 3 + c] += y.data[i * 4 + c];
      }
      sums[k + 6] += 1;
      if (most > 32) differing++;
      shown.data[i * 4] = most > 32 ? 255 : most * 4;
      shown.data[i * 4 + 1] = x.data[i * 4 + 1] / 4;
      shown.data[i * 4 + 2] = 0;
      shown.data[i * 4 + 3] = 255;
    }
    let blocksOff = 0;
    for (let k = 0; k < bw * bh; k++) {
      const n = sums[k * 7 + 6];
      let most = 0;
      for (let c = 0; c < 3; c++) most = Math.max(most, Math.abs(sums[k * 7 + c] - sums[k * 7 + 3 + c]) / n);
      if (most > 24) blocksOff++;
    }
    dg.putImageData(shown, 0, 0);
    const png = await diff.convertToBlob({ type: "image/png" });
    const bytes = new Uint8Array(await png.arrayBuffer());
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return { sameSize: true, width: w, height: h, differingPixels: differing / (w * h), meanDifference: total / (w * h * 3),
      blocksOff: blocksOff / (bw * bh), diffPng: btoa(binary) };
  }, a.toString("base64"), b.toString("base64"));
  await page.close();
  if (result.diffPng) fs.writeFileSync(diffFile, Buffer.from(result.diffPng, "base64"));
  delete result.diffPng;
  return result;
}

async function main() {
  const server = await serve(site);
  const port = server.address().port;
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), "qorva-web-chromium-"));
  const args = [
    // WebGL 2 on the software renderer: there is no GPU on a build machine.
    "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--autoplay-policy=no-user-gesture-required",
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir, args, protocolTimeout: 120000 });
  const logs = [];
  try {
    const page = await browser.newPage();
    page.on("console", (m) => logs.push(m.text()));
    page.on("pageerror", (e) => logs.push("page error: " + e.message + "\n" + (e.stack || "")));
    await page.setViewport(phone);
    const url = `http://127.0.0.1:${port}/?clock=${encodeURIComponent(clock)}&utc-offset=%2B00:00&seed=${seed}`;

    // 1. The page loads and draws its first frame.
    await page.goto(url, { waitUntil: "load" });
    const firstFrameMs = await waitFor("the first frame", 120, () =>
      page.evaluate(() => (window.Module && Module.qorvaFirstFrameMs) || (window.Module && Module.qorvaStopped ? -1 : 0)));
    if (firstFrameMs < 0) failed("the game stopped before its first frame: " + logs.slice(-20).join(" | "));
    const webgl = await page.evaluate(() => {
      const g = document.createElement("canvas").getContext("webgl2");
      const info = g && g.getExtension("WEBGL_debug_renderer_info");
      return g ? (info ? g.getParameter(info.UNMASKED_RENDERER_WEBGL) : g.getParameter(g.RENDERER)) : null;
    });
    step("loaded", { firstFrameMs: Math.round(firstFrameMs), webgl });

    // 2. The menu at the frame the native runner captures.
    await waitFor(`menu frame ${menuFrame}`, 120, async () => (await probe(page)).frames >= menuFrame);
    const canvasBox = await page.evaluate(() => {
      const r = Module.canvas.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    const browserMenu = await page.screenshot({ clip: canvasBox, captureBeyondViewport: false });
    fs.writeFileSync(path.join(out, "menu-browser.png"), browserMenu);
    const menuDump = await dump(page);
    if (activeScene(menuDump) !== "Menu") failed(`the page starts in ${activeScene(menuDump)}, not the menu`);
    if (native) {
      const reference = nativeMenu();
      const compared = await comparePictures(browser, browserMenu, fs.readFileSync(reference.file), path.join(out, "menu-diff.png"));
      step("menu compared with the native capture", compared);
      if (!compared.sameSize) failed("the browser's menu is not the native capture's size");
      if (compared.blocksOff > 0.05) failed(`the menu's layout differs from the native capture in ${(compared.blocksOff * 100).toFixed(1)}% of its blocks`);
    }

    // From here on the copies to IndexedDB never end, as in a tab closed before they could: what
    // the game acknowledges must survive by the page's synchronous copy alone.
    await page.evaluate(() => {
      const real = FS.syncfs;
      window.qorvaHeldCopies = 0;
      FS.syncfs = (populate, done) => (populate ? real(populate, done) : window.qorvaHeldCopies++);
    });

    // 3. Play tapped with a touch.
    await tapObject(page, "Canvas/PlayButton");
    await waitFor("level 1 after Play", 60, async () => activeScene(await dump(page)) === "Level1");
    step("Play tapped", { scene: "Level1" });

    // 4. Level 1 with the demo's input: the touch rig switched in, one finger held on the right.
    const rig = (await fs.promises.readFile(path.join(project, "scripts/level1_win.jsonl"), "utf8"))
      .split("\n").filter((l) => l.includes('"call"')).join("\n") + "\n";
    await page.evaluate((text) => FS.writeFile("/tmp/touch-rig.jsonl", text), rig);
    const started = await call(page, "qorva_web_script", "/tmp/touch-rig.jsonl");
    if (started) failed(started);
    const held = await pagePoint(page, 1040, 700);
    const framesBefore = (await probe(page)).frames;
    const msBefore = await page.evaluate(() => Module.qorvaFrameMs.length);
    await waitFor("the touch rig", 60, async () => (await probe(page)).frames >= framesBefore + 2);
    const cdp = await page.createCDPSession();
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: held.x, y: held.y, id: 0 }] });
    const won = await waitFor("the win", 240, async () => {
      const p = await probe(page);
      return p.summary.includes("game: state Win") ? p : null;
    });
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    const frameMs = await page.evaluate((from) => Module.qorvaFrameMs.slice(from), msBefore);
    const sorted = [...frameMs].sort((a, b) => a - b);
    const browserLevel = {
      frames: frameMs.length,
      meanMs: frameMs.reduce((a, b) => a + b, 0) / frameMs.length,
      medianMs: sorted[Math.floor(sorted.length / 2)],
      p95Ms: sorted[Math.floor(sorted.length * 0.95)],
    };
    step("level 1 won", { summary: won.summary.trim().split("\n"), browserFrame: browserLevel });
    if (native) step("native frame time for the same level", nativeLevelFrames());

    // 5. Next on the win panel, and the coins saved to IndexedDB.
    // The demo's own input presses Next once the panel is up (its call is played).
    await waitFor("the win panel's Next", 30, async () => {
      const next = objectAt(await dump(page), "Game/Hud/WinPanel/Next");
      return next && next.activeInHierarchy;
    });
    await sleep(1000);
    await page.evaluate(() => FS.writeFile("/tmp/next.jsonl", '{"frame": 0, "event": "call", "object": "Game/Hud/WinPanel/Next", "op": "click"}\n'));
    const pressed = await call(page, "qorva_web_script", "/tmp/next.jsonl");
    if (pressed) failed(pressed);
    // A window shows the development interstitial after a level until the player closes it.
    let adsClosed = 0;
    await waitFor("level 2 after Next", 90, async () => {
      if (activeScene(await dump(page)) === "Level2") return true;
      if (JSON.parse(await call(page, "qorva_web_rect", "DevAdOverlay/Panel/Close"))) {
        await tapObject(page, "DevAdOverlay/Panel/Close");
        adsClosed++;
        await sleep(700);
      }
      return false;
    });
    report.adCloseTaps = adsClosed;
    const afterNext = await dump(page);
    const coins = afterNext.prefs.coins && afterNext.prefs.coins.value;
    // Real time drives the browser's physics, so a run may take two of the three coins.
    const taken = Number((won.summary.match(/Win at [^,]*, coins (\d+)/) || [])[1]);
    if (!(taken >= 1) || coins !== taken) failed(`the ${taken} coins taken were not saved: ${JSON.stringify(afterNext.prefs.coins)}`);
    const copies = await page.evaluate((key) => ({ held: window.qorvaHeldCopies, saved: Module.qorvaPrefs.saved,
      synchronous: localStorage.getItem(key) !== null }), storeKey);
    step("Next tapped, prefs kept", { scene: activeScene(afterNext), coins, ...copies });
    if (!copies.held || !copies.synchronous) failed(`the writes never reached localStorage: ${JSON.stringify(copies)}`);

    // 6. The page closed at once and opened again: the menu shows the next level and the coins kept.
    await page.close();
    const { page: reopened, menu } = await openMenu(browser, url, logs);
    const level = textAt(menu, "Canvas/LevelNumber");
    const coinText = textAt(menu, "Canvas/CoinPanel/Coins");
    const kept = menu.prefs.coins && menu.prefs.coins.value;
    const restored = logs.some((l) => /restored them from localStorage/.test(l));
    step("closed at once and reopened", { scene: activeScene(menu), level, coins: coinText, restored });
    if (!restored) failed("the reopened page did not restore the store from localStorage");
    if (activeScene(menu) !== "Menu") failed(`the reopened page shows ${activeScene(menu)}, not the menu`);
    if (level !== "Level 2") failed(`the menu shows "${level}", not "Level 2"`);
    if (!(kept >= coins) || coinText !== `Coins: ${kept}`) failed(`the coins were not kept: ${coinText}, ${kept} stored, ${coins} before`);
    // The restored store reaches IndexedDB, and its synchronous copy is dropped once it has.
    await waitFor("the restored prefs in IndexedDB", 30, () => reopened.evaluate((key) => Module.qorvaPrefs.saved > 0 &&
      Module.qorvaPrefs.saved === Module.qorvaPrefs.asked && localStorage.getItem(key) === null, storeKey));
    await reopened.reload({ waitUntil: "load" });
    const fromIndexedDb = await waitForMenu(reopened);
    if (textAt(fromIndexedDb, "Canvas/LevelNumber") !== "Level 2") failed("IndexedDB alone did not keep the next level");
    step("reloaded from IndexedDB alone", { level: textAt(fromIndexedDb, "Canvas/LevelNumber") });
    const errors = logs.filter((l) => /error|abort|exception/i.test(l) && !/favicon/.test(l));

    // 7. A write localStorage refuses is reported as failed, and made durable by the retry once it can.
    await reopened.evaluate(() => {
      window.qorvaRealSetItem = Storage.prototype.setItem;
      Storage.prototype.setItem = () => { throw new DOMException("the quota is used up", "QuotaExceededError"); };
    });
    const before = logs.length;
    await reopened.evaluate(() => FS.writeFile("/tmp/joystick.jsonl", [
      '{"frame": 0, "event": "call", "object": "Canvas/SettingsButton", "op": "click"}',
      '{"frame": 5, "event": "call", "object": "SettingsPanel/Panel/Joystick", "op": "click"}', ""].join("\n")));
    const chose = await call(reopened, "qorva_web_script", "/tmp/joystick.jsonl");
    if (chose) failed(chose);
    const refused = await waitFor("the refused write reported", 30, () =>
      logs.slice(before).find((l) => /not yet durable \(QuotaExceededError/.test(l)));
    await reopened.evaluate(() => { Storage.prototype.setItem = window.qorvaRealSetItem; });
    await waitFor("the retried write in localStorage", 30, async () =>
      logs.slice(before).some((l) => /durable again/.test(l)));
    const choice = (await dump(reopened)).prefs.hammerControl;
    step("refused write reported and retried", { refused, hammerControl: choice });
    if (!choice || choice.value !== "Joystick") failed(`the control choice was not kept: ${JSON.stringify(choice)}`);

    // 8. A second tab of the game waits while the first is open (two would overwrite each other's
    // store) and starts once it is closed, with the first one's progress.
    const second = await browser.newPage();
    second.on("console", (m) => logs.push(m.text()));
    second.on("pageerror", (e) => logs.push("page error: " + e.message + "\n" + (e.stack || "")));
    await second.setViewport(phone);
    await second.goto(url, { waitUntil: "load" });
    await waitFor("the second tab to wait", 30, () => second.evaluate(() => window.Module && Module.qorvaWaitingForTab));
    await sleep(3000);
    const waiting = await second.evaluate(() => ({ started: Module.qorvaFirstFrameMs !== null,
      status: document.getElementById("status").textContent }));
    step("a second tab waits", waiting);
    if (waiting.started || !/open in another tab/.test(waiting.status)) failed(`the second tab did not wait: ${JSON.stringify(waiting)}`);
    await reopened.close();
    const afterFirst = await waitForMenu(second);
    const secondLevel = textAt(afterFirst, "Canvas/LevelNumber");
    const secondChoice = afterFirst.prefs.hammerControl;
    step("the second tab started when the first closed", { level: secondLevel, hammerControl: secondChoice });
    if (secondLevel !== "Level 2" || !secondChoice || secondChoice.value !== "Joystick")
      failed(`the second tab lost the first one's progress: ${secondLevel}, ${JSON.stringify(secondChoice)}`);

    step("passed", { pageErrors: errors.length });
    report.passed = true;
  } finally {
    fs.writeFileSync(path.join(out, "console.log"), logs.join("\n") + "\n");
    fs.writeFileSync(path.join(out, "report.json"), JSON.stringify(report, null, 2));
    await browser.close();
    server.close();
    fs.rmSync(userDataDir, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error("web test: " + e.message);
  process.exit(1);
});
