// The page as an installed app: its manifest, and play offline from the service worker.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import test from "node:test";
import { ROOT, WEB_DIR, launch, openTab, serve, sleep, waitFor, withPage } from "./browser.mjs";

/** What the service worker keeps, as sw.js lists it. */
function cachedFiles(dir = WEB_DIR, list = "FILES") {
  const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
  return JSON.parse(new RegExp(`const ${list} = (\\[[^\\]]*\\]);`).exec(worker)[1]);
}

/** The service worker's one cache: its name once it holds every file, else false. */
const FULL_CACHE = `(async () => {
  if (!navigator.serviceWorker.controller) return false;
  const names = await caches.keys();
  const cache = names.length === 1 ? await caches.open(names[0]) : null;
  return cache && (await cache.keys()).length >= ${cachedFiles().length} ? names[0] : false;
})()`;

test("the manifest makes a standalone portrait app with the game's icons and colours", async () => {
  const server = await serve(WEB_DIR);
  try {
    const manifest = await (await fetch(server.url + "manifest.webmanifest")).json();
    assert.equal(manifest.name, "NumHop");
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.orientation, "portrait");
    assert.equal(manifest.theme_color, "#1C2133");
    // A served PNG's size, from its header.
    const pngSize = async (src) => {
      const bytes = Buffer.from(await (await fetch(server.url + src)).arrayBuffer());
      return bytes.readUInt32BE(16) + "x" + bytes.readUInt32BE(20);
    };
    for (const purpose of ["any", "maskable"]) {
      for (const size of ["192x192", "512x512"]) {
        const icon = manifest.icons.find((i) => i.sizes === size && i.type === "image/png" &&
                                                i.purpose === purpose);
        assert.ok(icon, `no ${purpose} ${size} icon`);
        assert.equal(await pngSize(icon.src), size);
      }
    }
    // The install dialog's pictures of the game, upright, each with its words.
    assert.ok(manifest.screenshots.length >= 2);
    for (const shot of manifest.screenshots) {
      assert.equal(shot.type, "image/png");
      assert.equal(shot.form_factor, "narrow");
      assert.ok(shot.label, shot.src);
      assert.equal(await pngSize(shot.src), shot.sizes);
    }
    const wasm = await fetch(server.url + "numhop.wasm");
    assert.equal(wasm.headers.get("content-type"), "application/wasm");
  } finally {
    server.close();
  }
});

test("the browser's offer to install shows the game's button in the player's words", async () => {
  await withPage({ lang: "de-DE", dir: WEB_DIR }, async (tab, server) => {
    await tab.navigate(server.url);
    // What Chromium hands the page when it may install it: an event with prompt().
    const offered = await tab.evaluate(`(() => {
      const offer = new Event("beforeinstallprompt", { cancelable: true });
      offer.prompt = () => { window.prompts = (window.prompts || 0) + 1; return Promise.resolve(); };
      dispatchEvent(offer);
      const button = document.getElementById("install");
      return { prevented: offer.defaultPrevented, label: button.textContent,
               shown: getComputedStyle(button).display !== "none" };
    })()`);
    assert.deepEqual(offered, { prevented: true, label: "Installieren", shown: true });
    const clicked = await tab.evaluate(`(() => {
      document.getElementById("install").click();
      return { prompts: window.prompts, hidden: document.getElementById("install").hidden };
    })()`);
    assert.deepEqual(clicked, { prompts: 1, hidden: true });
  });
});

test("once loaded, the game starts again with the server gone", async () => {
  const server = await serve(WEB_DIR);
  const browser = await launch();
  try {
    const tab = await openTab(browser);
    await tab.navigate(server.url);
    await tab.waitForGame();
    const cached = await waitFor("the service worker's cache", () => tab.evaluate(FULL_CACHE));
    assert.match(cached, /^numhop-[0-9a-f]{16}$/);
    server.close();
    await tab.reload();
    await tab.waitForGame();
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
    fs.cpSync(WEB_DIR, dir, { recursive: true, preserveTimestamps: true });
    const tab = await openTab(browser);
    await tab.navigate(server.url);
    const first = await waitFor("the first cache", () => tab.evaluate(FULL_CACHE));
    const worker = fs.readFileSync(path.join(dir, "sw.js"), "utf8");
    const hash = first.slice("numhop-".length);
    const next = hash.split("").reverse().join("");
    fs.writeFileSync(path.join(dir, "sw.js"), worker.replace(hash, next));
    const page = fs.readFileSync(path.join(dir, "index.html"), "utf8");
    fs.writeFileSync(path.join(dir, "index.html"),
                     page.replace("<title>NumHop</title>", "<title>NumHop, next</title>"));

    await tab.navigate(server.url);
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

test("the worker's cache is named after the cached files' contents alone", () => {
  // make_sw.cmake's hash, made again here from the files.
  const files = cachedFiles();
  const faces = cachedFiles(WEB_DIR, "FACES");
  assert.ok(faces.length > 0 && faces.every((face) => face.startsWith("fonts/")), faces);
  const lines = [...files, ...faces].map((file) => file + " " + crypto.createHash("sha256")
    .update(fs.readFileSync(path.join(WEB_DIR, file))).digest("hex") + "\n").join("");
  const hash = crypto.createHash("sha256").update(lines).digest("hex").slice(0, 16);
  const worker = fs.readFileSync(path.join(WEB_DIR, "sw.js"), "utf8");
  assert.match(worker, new RegExp(`const CACHE = "numhop-${hash}";`));
  // Written again from the same files, sw.js is the same, byte for byte.
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `numhop-web-sw-${process.pid}-`));
  try {
    fs.mkdirSync(path.join(dir, "fonts"));
    for (const file of [...files, ...faces])
      fs.copyFileSync(path.join(WEB_DIR, file), path.join(dir, file));
    execFileSync("cmake", [`-DOUTPUT_DIR=${dir}`, `-DTEMPLATE=${ROOT}/app/web/sw.js.in`,
                           `-DFILES=${files.join(",")}`, `-DOPTIONAL_FILES=${faces.join(",")}`,
                           "-P", `${ROOT}/app/web/make_sw.cmake`]);
    assert.equal(fs.readFileSync(path.join(dir, "sw.js"), "utf8"), worker);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  // Nothing random in what it hashes: the data package's id is made of the data, so the same
  // sources link to the same numhop.js.
  const data = crypto.createHash("sha256").update(fs.readFileSync(path.join(WEB_DIR, "numhop.data")))
    .digest("hex");
  const id = [data.slice(0, 8), data.slice(8, 12), data.slice(12, 16), data.slice(16, 20),
              data.slice(20, 32)].join("-");
  assert.ok(fs.readFileSync(path.join(WEB_DIR, "numhop.js"), "utf8")
    .includes(`"package_uuid":"${id}"`), "numhop.js has a package_uuid not made of its data");
});

test("a first visit downloads the game once, the worker's cache included", async () => {
  const server = await serve(WEB_DIR, { log: true });
  const browser = await launch();
  try {
    const tab = await openTab(browser);
    await tab.navigate(server.url);
    await tab.waitForGame();
    await waitFor("the service worker's cache", () => tab.evaluate(FULL_CACHE));
    // The page's own bytes: every file it loads and keeps, once, as the server sends it to a
    // browser that takes brotli.
    const sent = (file) => {
      const copy = path.join(WEB_DIR, file + ".br");
      return fs.statSync(fs.existsSync(copy) ? copy : path.join(WEB_DIR, file)).size;
    };
    const own = [...cachedFiles(), "sw.js"].reduce((sum, file) => sum + sent(file), 0);
    const served = server.answers.reduce((sum, answer) => sum + answer.bytes, 0);
    const wasm = server.answers.filter((a) => a.path === "/numhop.wasm" && a.status === 200);
    console.log(`first visit: ${served} bytes served, the page's own ${own} ` +
                `(${server.answers.length} answers)`);
    assert.equal(wasm.length, 1, JSON.stringify(server.answers));
    assert.equal(wasm[0].coding, "br");
    assert.ok(served <= 1.1 * own, `${served} bytes served for a page of ${own}: ` +
              JSON.stringify(server.answers));
  } finally {
    await browser.close();
    server.close();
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
