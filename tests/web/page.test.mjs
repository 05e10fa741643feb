// The page as an installed app: its manifest, and play offline from the service worker.
import assert from "node:assert/strict";
import test from "node:test";
import { launch, openTab, serve, waitFor } from "./browser.mjs";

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
    const cached = await waitFor("the service worker's cache", () => tab.evaluate(`(async () => {
      if (!navigator.serviceWorker.controller) return false;
      const names = await caches.keys();
      const cache = names.length === 1 ? await caches.open(names[0]) : null;
      return cache && (await cache.keys()).length >= 8 ? names[0] : false;
    })()`));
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
