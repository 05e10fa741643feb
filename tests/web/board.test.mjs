// The board in a phone's browser: it shows, and a touch plays.
import assert from "node:assert/strict";
import test from "node:test";
import { waitFor, withPage } from "./browser.mjs";
import { checkBoardPixels, plusNeighbour, touchCell } from "./board_checks.mjs";

test("the board shows its eight cards and the number in their colours", async () => {
  await withPage({}, async (tab, server) => {
    await tab.navigate(server.url + "?seed=7");
    const report = await tab.waitForBoard();
    assert.equal(report.seed, 7);
    // The canvas fills the screen at the device's pixel ratio, and the page does not scroll.
    const [width, height, cssWidth, cssHeight, scrollable] = await tab.evaluate(`[
      Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth,
      Module.canvas.clientHeight, document.scrollingElement.scrollHeight > innerHeight]`);
    assert.deepEqual([cssWidth, cssHeight], [390, 844]);
    assert.deepEqual([width, height], [780, 1688]);
    assert.equal(scrollable, false);
    // The page's loading screen goes in the page's next frame after the game's.
    await waitFor("the page's loading screen gone", () =>
      tab.evaluate(`document.getElementById("loading").classList.contains("done")`));
    // The board fades in from the loading screen: its colours are checked once it has.
    await waitFor("the board's colours", () => checkBoardPixels(tab, report).then(() => true),
                  30000, 250);
  });
});

test("a touch on a PLUS card next to the number raises the score", async () => {
  await withPage({}, async (tab, server) => {
    await tab.navigate(server.url + "?seed=7");
    const before = await tab.waitForBoard();
    const cell = plusNeighbour(before);
    await touchCell(tab, before, cell);
    const after = await waitFor("the hop", async () => {
      const report = await tab.report();
      const p = report.player;
      return p.X === cell.X && p.Y === cell.Y && !p.isMoving ? report : null;
    });
    assert.equal(after.player.CurrentScore, before.player.CurrentScore + cell.number);
    assert.equal(after.player.NumberOfMoves, before.player.NumberOfMoves + 1);
  });
});
