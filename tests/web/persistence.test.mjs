// What the browser keeps between visits: the settings and the best score; and where the
// privacy page says it lies.
import assert from "node:assert/strict";
import test from "node:test";
import { SECOND, openTab, waitFor, withPage } from "./browser.mjs";
import { plusNeighbour, touchCell } from "./board_checks.mjs";

/**
 * Whether the browser's storage holds the store's files (prefs.sqlite and its journal) as
 * the program's file system has them, and one of them changed after `since` (ms since
 * 1970). The game's folder /save lies in IndexedDB (emscripten's IDBFS: database "/save",
 * one record per path with the file's time), copied there a moment after the game writes.
 */
function storeIsStored(tab, since) {
  return tab.evaluate(`new Promise((resolve) => {
    const files = Module.FS.readdir("/save").filter((name) => name.startsWith("prefs.sqlite"))
      .map((name) => ["/save/" + name, Module.FS.stat("/save/" + name).mtime.getTime()]);
    const open = indexedDB.open("/save");
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const db = open.result;
      const stored = new Map();
      try {
        const cursor = db.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (at) {
            stored.set(at.key, at.value.timestamp.getTime());
            at.continue();
            return;
          }
          db.close();
          resolve(files.some(([, time]) => time > ${since}) &&
                  files.every(([path, time]) => stored.get(path) >= time));
        };
        cursor.onerror = () => { db.close(); resolve(false); };
      } catch (error) {
        db.close();
        resolve(false);
      }
    };
  })`);
}

/** Waits until the store's files changed after `since` and the browser's storage has them. */
async function waitForStored(tab, since) {
  await waitFor("the save in the browser's storage", () => storeIsStored(tab, since));
}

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
    await waitForStored(tab, await tab.evaluate("performance.timeOrigin"));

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
    const touched = await tab.evaluate("Date.now()");
    await touchCell(tab, before, cell);
    const best = before.player.CurrentScore + cell.number;
    await waitFor("the best score stored", async () => {
      const report = await tab.report();
      return !report.player.isMoving && report.prefs.BEST_SCORE === best;
    });
    await waitForStored(tab, touched);

    await tab.reload();
    const report = await tab.waitForBoard();
    assert.equal(report.prefs.BEST_SCORE, best, JSON.stringify(report.prefs));
    assert.equal(report.player.BestScore, best);
  });
});

test("a second tab waits while the game is open in another, says so, and starts once it closes", async () => {
  await withPage({}, async (first, server, browser) => {
    await first.navigate(server.url + "?seed=7");
    await first.waitForBoard();
    const second = await openTab(browser);
    await second.navigate(server.url + "?seed=7");
    await waitFor("the notice in the second tab", async () => /another tab/.test(
      await second.evaluate(`document.getElementById("status").textContent`)), 20 * SECOND);
    assert.equal(await second.report(), null);  // its game has not started
    await browser.connection.send("Target.closeTarget", { targetId: first.targetId });
    const report = await second.waitForBoard();
    assert.equal(report.board.length, 9);
  });
});

test("the privacy page names this site, whose storage in the browser keeps the save", async () => {
  await withPage({}, async (tab, server) => {
    const script = ["wait 130", "click ButtonSetting", "wait 5", "click ButtonPrivacy", "wait 5"];
    await tab.navigate(server.url + "?seed=7&script=" + encodeURIComponent(scriptUrl(script)));
    const report = await waitFor("the script played", async () => {
      const played = await tab.report();
      return played && played.frames >= 142 ? played : null;
    });
    const location = report.objects.find((o) => o.name === "SaveLocation");
    assert.equal(location.shown, true, JSON.stringify(location));
    assert.equal(location.text, new URL(server.url).origin);
    // A site's data to clear, not a folder to delete.
    const shown = (name) => report.objects.find((o) => o.name === name).shown;
    assert.equal(shown("TextPrivacySite"), true);
    assert.equal(shown("TextPrivacy3"), false);
  });
});
