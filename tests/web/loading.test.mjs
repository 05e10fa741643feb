// The page's loading screen: one bar from the first paint to the board, counting every byte
// and then following the game's own loading bar, drawn where the game draws its own.
import assert from "node:assert/strict";
import test from "node:test";
import { PHONE, SECOND, waitFor, withPage } from "./browser.mjs";

// The downloads' share of the bar, as the page gives it (app/web/index.html).
const DOWNLOAD_SHARE = 50;
// A connection slow enough that the downloads take a few seconds: 400 KB a second.
const SLOW_LINK = { offline: false, latency: 20, downloadThroughput: 4e5, uploadThroughput: 1e6 };

// The bar as the player sees it at each change of its fill, from the first paint until the
// page's loading screen goes, with the game's own loading value (-1 before it runs). Taken at
// every change rather than once a frame, so that a busy machine's slow frames miss none.
const TRACE_BAR = `(() => {
  window.barTrace = [];
  new MutationObserver(() => {
    const fill = document.getElementById("fill");
    const loading = document.getElementById("loading");
    if (!fill || loading.classList.contains("done")) return;
    const M = window.Module;
    const game = M && M.calledRun && M._numhop_loading_progress ? M._numhop_loading_progress() : -1;
    const width = parseFloat(fill.style.width) || 0;
    const last = barTrace[barTrace.length - 1];
    if (!last || last.width !== width)
      barTrace.push({ width, game, text: document.getElementById("percent").textContent });
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["style"] });
})();`;

test("one bar fills byte by byte, then with the game's loading, and never goes back", async () => {
  await withPage({ beforeScript: TRACE_BAR }, async (tab, server) => {
    await tab.send("Network.emulateNetworkConditions", SLOW_LINK);
    await tab.navigate(server.url + "?seed=7");
    await tab.waitForBoard();
    await waitFor("the page's loading screen gone",
                  () => tab.evaluate(`document.getElementById("loading").classList.contains("done")`));
    const trace = await tab.evaluate("window.barTrace");
    assert.ok(trace.length > 30, `${trace.length} changes traced`);
    let last = 0;
    for (const { width, text, game } of trace) {
      assert.ok(width >= last, `the bar went back from ${last} % to ${width} %`);
      assert.match(text, /^\d+ %$/);
      assert.ok(Math.abs(parseInt(text) - width) <= 0.55, `"${text}" beside a bar of ${width} %`);
      if (width >= 100) assert.ok(game >= 1, `full at ${game} of the game's loading`);
      if (game < 0) assert.ok(width <= DOWNLOAD_SHARE, `${width} % before the game ran`);
      // Read as the page shows it: one frame behind the game at most, a frame being 0.8 %.
      if (game >= 0 && game <= 1)
        assert.ok(Math.abs(width - (DOWNLOAD_SHARE + (100 - DOWNLOAD_SHARE) * game)) <= 2,
                  `${width} % with the game at ${game}`);
      last = width;
    }
    const downloading = new Set(trace.filter((t) => t.game < 0 && t.width > 0).map((t) => t.width));
    assert.ok(downloading.size >= 5, `the downloads moved the bar ${downloading.size} times`);
    assert.ok(trace.some((t) => t.game >= 0 && t.game < 0.5), "the game's loading was not followed");
  });
});

// Upright, and on its side, where the interface is laid out larger.
for (const device of [PHONE, { ...PHONE, width: PHONE.height, height: PHONE.width }]) {
  test(`the page's title and bar lie where the game draws its own at ${device.width} x ${device.height}`,
       async () => {
    await withPage({ device }, async (tab, server) => {
      await tab.navigate(server.url + "?seed=7&sdk-never");
      const report = await waitFor("the game's loading screen", async () => {
        const r = await tab.report();
        return r && r.objects.some((o) => o.name === "Slider" && o.rect) ? r : null;
      }, 60 * SECOND);
      const scale = await tab.reportScale();
      for (const [name, id] of [["Slider", "bar"], ["Title", "loading h1"], ["Spinner", "spinner"]]) {
        const game = report.objects.find((o) => o.name === name && o.rect).rect.map((v) => v * scale);
        const page = await tab.evaluate(`(() => {
          const r = document.querySelector("#${id}").getBoundingClientRect();
          return [r.left, r.top, r.right, r.bottom];
        })()`);
        // The spinner turns: its box grows by up to √2 while it does.
        const slack = name === "Spinner" ? (game[2] - game[0]) * 0.25 : 1.5;
        for (let i = 0; i < 4; ++i)
          assert.ok(Math.abs(page[i] - game[i]) <= slack, `${name}: page ${page}, game ${game}`);
      }
    });
  });
}
