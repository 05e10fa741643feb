// The player's page (build-web/web) beside the page's test build (build-web/web-test): the
// player's program leaves out the command line and its tools, and tells the page how far
// the game's loading screen is.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import test from "node:test";
import { WEB_DIR, WEB_TEST_DIR, waitFor, withPage } from "./browser.mjs";

const read = (dir, file) => fs.readFileSync(path.join(dir, file));

test("the player's program exports no report, has no tools and is smaller", () => {
  // The optimised links give the exports short names; numhop.js names them for the page.
  const exportsOf = (dir) => [...read(dir, "numhop.js").toString()
    .matchAll(/Module\["_(\w+)"\]/g)].map((match) => match[1]);
  const player = exportsOf(WEB_DIR);
  const tests = exportsOf(WEB_TEST_DIR);
  for (const name of ["main", "numhop_save_now", "numhop_wake", "numhop_press_back",
                      "numhop_loading_progress"]) {
    assert.ok(player.includes(name), `the player's numhop.js lacks ${name}`);
    assert.ok(tests.includes(name), `the test build's numhop.js lacks ${name}`);
  }
  assert.ok(!player.includes("numhop_report_json"));
  assert.ok(tests.includes("numhop_report_json"));
  // No exceptions: emscripten's catching runtime comes with -fexceptions alone.
  assert.ok(!player.includes("__cxa_can_catch"));
  assert.ok(tests.includes("__cxa_can_catch"));
  // CLI11's type names, an option of the command line and a key of the report are in the
  // test build's data alone.
  for (const words of ["N3CLI", "--script", "currentIncome"]) {
    assert.ok(read(WEB_TEST_DIR, "numhop.wasm").includes(words), `the test build lacks ${words}`);
    assert.ok(!read(WEB_DIR, "numhop.wasm").includes(words), `the player's program has ${words}`);
  }
  const size = (dir) => fs.statSync(path.join(dir, "numhop.wasm")).size;
  assert.ok(size(WEB_DIR) < 0.95 * size(WEB_TEST_DIR),
            `the player's numhop.wasm is ${size(WEB_DIR)} bytes, the test build's ${size(WEB_TEST_DIR)}`);
  // The same fonts in both.
  assert.ok(read(WEB_DIR, "numhop.data").equals(read(WEB_TEST_DIR, "numhop.data")));
});

test("the player's page tells the loading bar's progress, then that the game runs", async () => {
  await withPage({ dir: WEB_DIR }, async (tab, server) => {
    await tab.navigate(server.url + "?no-sw");
    const seen = [];
    await waitFor("the loading screen's end", async () => {
      const progress = await tab.loadingProgress();
      if (progress !== null) seen.push(progress);
      return progress === 2;
    }, 90000, 20);
    // -1 until the first frame, the bar's value as it fills, 2 once it is hidden.
    const values = [...new Set(seen)];
    assert.deepEqual(values.filter((v) => v !== -1 && v !== 2 && (v < 0 || v > 1)), []);
    assert.deepEqual(values, [...values].sort((a, b) => a - b), `not in order: ${values}`);
    assert.ok(values.filter((v) => v >= 0 && v <= 1).length >= 3, `the bar's values: ${values}`);
  });
});
