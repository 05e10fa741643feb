// What the browser keeps between visits: the settings and the best score.
import assert from "node:assert/strict";
import test from "node:test";
import { waitFor, withPage } from "./browser.mjs";
import { plusNeighbour, touchCell } from "./board_checks.mjs";

/** A ?script= of steps (docs/headless.md), as a data: URL the page fetches. */
function scriptUrl(lines) {
  return "data:text/plain," + encodeURIComponent(lines.join("\n") + "\n");
}

test("the sound switch turned off stays off after a reload", async () => {
  await withPage({}, async (tab, server) => {
    const script = ["wait 130", "click ButtonSetting", "wait 20", "click ToggleSound", "wait 20",
                    "click ButtonCloseSettings", "wait 20"];
    await tab.navigate(server.url + "?seed=7&script=" + encodeURIComponent(scriptUrl(script)));
    // The script's 193 frames played, the run ends as a scripted run does: its progress saved.
    const played = await waitFor("the script played", async () => {
      const report = await tab.report();
      return report && report.frames >= 193 ? report : null;
    });
    assert.equal(played.prefs.SETTING_SOUND, 0, JSON.stringify(played.prefs));
    assert.equal(played.prefs.Sound, 0);

    await tab.navigate(server.url + "?seed=8");
    const report = await tab.waitForBoard();
    assert.equal(report.prefs.SETTING_SOUND, 0, JSON.stringify(report.prefs));
    assert.equal(report.prefs.Sound, 0, JSON.stringify(report.prefs));
  });
});

test("the best score survives a reload", async () => {
  await withPage({}, async (tab, server) => {
    await tab.navigate(server.url + "?seed=7");
    const before = await tab.waitForBoard();
    const cell = plusNeighbour(before);
    await touchCell(tab, before, cell);
    const best = before.player.CurrentScore + cell.number;
    await waitFor("the best score stored", async () => {
      const report = await tab.report();
      return !report.player.isMoving && report.prefs.BEST_SCORE === best;
    });

    await tab.reload();
    const report = await tab.waitForBoard();
    assert.equal(report.prefs.BEST_SCORE, best, JSON.stringify(report.prefs));
    assert.equal(report.player.BestScore, best);
  });
});
