// Two copies of the page in one browser: one plays, the other offers "Play here", and a press
// takes the game over with the progress made in the first; the stopped copy takes it back
// the same way.
import assert from "node:assert/strict";
import test from "node:test";
import { openTab, waitFor, withPage } from "./browser.mjs";
import { plusNeighbour, touchCell } from "./board_checks.mjs";

const WAITING = "The game is open in another tab.";
const MOVED = "The game moved to another tab.";
const PLAY_HERE = "Play here";

/** The loading screen's line and its "Play here" button (its label, "" while hidden). */
const NOTICE = `(() => {
  const take = document.getElementById("take");
  return { text: document.getElementById("status").textContent,
           take: take.hidden ? "" : take.textContent };
})()`;

async function waitForNotice(tab, text) {
  await waitFor(`"${text}" with its button`, async () => {
    const notice = await tab.evaluate(NOTICE);
    return notice.text === text && notice.take === PLAY_HERE;
  });
}

/** A tap on the loading screen's "Play here", where the player sees it. */
async function pressPlayHere(tab) {
  const [x, y] = await tab.evaluate(`(() => {
    const box = document.getElementById("take").getBoundingClientRect();
    return [box.x + box.width / 2, box.y + box.height / 2];
  })()`);
  await tab.touch(x, y);
}

const SOUND_RUNS = `Object.values(AL.contexts).some((c) => c && c.audioCtx &&
                                                   c.audioCtx.state === "running")`;

/** A ?script= that turns the sound off in the settings (docs/headless.md). */
const SOUND_OFF = "data:text/plain," + encodeURIComponent(
  ["wait 130", "click ButtonSetting", "wait 20", "click ToggleSound", "wait 20",
   "click ButtonCloseSettings", "wait 20", ""].join("\n"));
const SOUND_OFF_FRAMES = 193;

test("Play here takes the game over with its progress, and takes it back", async () => {
  await withPage({}, async (first, server, browser) => {
    // The first copy plays and makes a best score; the takeover, not a copy of its own, saves it.
    await first.navigate(server.url + "?seed=7&no-sw");
    const before = await first.waitForBoard();
    const cell = plusNeighbour(before);
    await touchCell(first, before, cell);
    const best = before.player.CurrentScore + cell.number;
    await waitFor("the best score", async () => (await first.report()).prefs.BEST_SCORE === best);
    await waitFor("the sound running", () => first.evaluate(SOUND_RUNS));

    const second = await openTab(browser);
    await second.navigate(server.url + "?seed=8&no-sw&script=" + encodeURIComponent(SOUND_OFF));
    await waitForNotice(second, WAITING);
    assert.equal(await second.report(), null);  // its game waits

    await pressPlayHere(second);
    // The first copy stops before the second one starts: no frame and no sound from then on.
    await waitForNotice(first, MOVED);
    const stoppedAt = (await first.report()).frames;
    const played = await waitFor("the second copy's script played", async () => {
      const report = await second.report();
      return report && report.frames >= SOUND_OFF_FRAMES ? report : null;
    });
    assert.equal(played.prefs.BEST_SCORE, best, JSON.stringify(played.prefs));
    assert.equal(played.prefs.SETTING_SOUND, 0, JSON.stringify(played.prefs));
    assert.equal((await first.report()).frames, stoppedAt);
    assert.equal(await first.evaluate(SOUND_RUNS), false);

    await first.send("Page.bringToFront");
    const reloaded = browser.connection.once("Page.loadEventFired", first.sessionId);
    await pressPlayHere(first);
    await reloaded;  // a stopped copy plays again only as a new one
    const back = await first.waitForBoard();
    assert.equal(back.prefs.BEST_SCORE, best, JSON.stringify(back.prefs));
    assert.equal(back.prefs.SETTING_SOUND, 0, JSON.stringify(back.prefs));
    await waitForNotice(second, MOVED);
  });
});
