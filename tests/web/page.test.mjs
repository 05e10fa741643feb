// The page as an installed app: its manifest, and play offline from the service worker.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import test from "node:test";
import { WEB_DIR, launch, openTab, serve, sleep, waitFor, withPage } from "./browser.mjs";

/** The service worker's one cache: its name once it holds every file, else false. */
const FULL_CACHE = `(async () => {
  if (!navigator.serviceWorker.controller) return false;
  const names = await caches.keys();
  const cache = names.length === 1 ? await caches.open(names[0]) : null;
  return cache && (await cache.keys()).length >= 9 ? names[0] : false;
})()`;

test("the manifest makes a standalone portrait app with the game's icons and colours", async () => {
  const server = await serve();
  try {
    const manifest = await (await fetch(server.url + "manifest.webmanifest")).json();
    assert.equal(manifest.name, "NumHop");
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    assert.equal(manifest.theme_color, "#1C2133");
    for (const size of ["192x192", "512x512"]) {
      const icon = manifest.icons.find((i) => i.sizes === size && i.type === "image/png");
      assert.ok(icon, `no ${size} icon`);
      const bytes = Buffer.from(await (await fetch(server.url + icon.src)).arrayBuffer());
      assert.equal(bytes.readUInt32BE(16) + "x" + bytes.readUInt32BE(20), size);
    }
    const wasm = await fetch(server.url + "numhop.wasm");
    assert.equal(wasm.headers.get("content-type"), "application/wasm");
  } finally {
    server.close();
  }
});

test("once loaded, the game starts again with the server gone", async () => {
  const server = await serve();
  const browser = await launch();
  try {
    const tab = await openTab(browser);
    await tab.navigate(server.url + "?seed=7");
    await tab.waitForBoard();
    const cached = await waitFor("the service worker's cache", () => tab.evaluate(FULL_CACHE));
    assert.match(cached, /^numhop-[0-9a-f]{16}$/);
    server.close();
    await tab.reload();
    const report = await tab.waitForBoard();
    assert.equal(report.board.length, 9);
  } finally {
    await browser.close();
    server.close();
  }
});

test("a new build's service worker replaces the old cache with its own", async () => {
  // A copy of the build, and then a build after it: another hash in sw.js, another page.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `numhop-web-build-${process.pid}-`));
  const server = await serve(dir);
  const browser = await launch();
  try {
    fs.cpSync(WEB_DIR, dir, { recursive: true });
    const tab = await openTab(browser);
    await tab.navigate(server.url + "?seed=7");
    const first = await waitFor("the first cache", () => tab.evaluate(FULL_CACHE));
    const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
    const hash = first.slice("numhop-".length);
    const next = hash.split("").reverse().join("");
    fs.writeFileSync(path.join(dir, "sw.js"), worker.replace(hash, next));
    const page = fs.readFileSync(path.join(dir, "index.html"), "utf8");
    fs.writeFileSync(path.join(dir, "index.html"),
                     page.replace("<title>NumHop</title>", "<title>NumHop, next</title>"));

    await tab.navigate(server.url + "?seed=7");
    await waitFor("the new cache alone", async () => {
      await tab.evaluate("navigator.serviceWorker.getRegistration().then((r) => r && r.update())");
      return (await tab.evaluate(FULL_CACHE)) === "numhop-" + next;
    });
    await tab.reload();
    assert.equal(await tab.evaluate("document.title"), "NumHop, next");
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("a double tap, a long press and a drag leave the page as it was", async () => {
  await withPage({}, async (tab, server) => {
    await tab.navigate(server.url + "?seed=7");
    await tab.waitForBoard();
    const touch = (type, x, y) => tab.send("Input.dispatchTouchEvent",
      { type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
    // A double tap on the empty space below the board, a long press there, a drag upwards.
    for (let i = 0; i < 2; ++i) {
      await touch("touchStart", 195, 780);
      await touch("touchEnd");
      await sleep(80);
    }
    await touch("touchStart", 195, 780);
    await sleep(900);
    await touch("touchEnd");
    await touch("touchStart", 195, 780);
    for (let y = 760; y > 200; y -= 80) await touch("touchMove", 195, y);
    await touch("touchEnd");
    await sleep(300);
    const state = await tab.evaluate(`(() => {
      const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      Module.canvas.dispatchEvent(menu);
      return { scale: visualViewport.scale, scrollY, selection: String(getSelection()),
               menuPrevented: menu.defaultPrevented,
               touchAction: getComputedStyle(Module.canvas).touchAction };
    })()`);
    assert.deepEqual(state, { scale: 1, scrollY: 0, selection: "", menuPrevented: true,
                              touchAction: "none" });
  });
});
