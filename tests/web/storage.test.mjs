// The page plays where the browser refuses it storage (a private window, a blocked site).
import assert from "node:assert/strict";
import test from "node:test";
import { waitFor, withPage } from "./browser.mjs";
import { plusNeighbour, touchCell } from "./board_checks.mjs";

// Before any script of the page: every IndexedDB open throws, as a browser that refuses the
// site storage does.
const REFUSE_STORAGE = `
  IDBFactory.prototype.open = function () {
    throw new DOMException("The user denied permission to access the database.", "SecurityError");
  };`;

test("with IndexedDB refused the game starts, says its progress is not kept, and plays", async () => {
  await withPage({ beforeScript: REFUSE_STORAGE }, async (tab, server) => {
    await tab.navigate(server.url + "?seed=7");
    assert.equal(await tab.evaluate(`(() => { try { indexedDB.open("x"); return "opened"; }
                                             catch (e) { return e.name; } })()`), "SecurityError");
    let before = await tab.waitForBoard();
    // The game says, on a panel that one tap closes, that this run's progress is not kept.
    assert.equal(before.notices.length, 1, JSON.stringify(before.notices));
    await tab.touch(195, 422);
    before = await waitFor("the notice closed", async () => {
      const report = await tab.report();
      return report.objects.some((o) => o.name === "PanelNotice" && !o.shown) ? report : null;
    });
    const cell = plusNeighbour(before);
    await touchCell(tab, before, cell);
    const after = await waitFor("the hop", async () => {
      const report = await tab.report();
      return report.player.X === cell.X && report.player.Y === cell.Y &&
        !report.player.isMoving ? report : null;
    });
    assert.equal(after.player.CurrentScore, before.player.CurrentScore + cell.number);
    const error = await tab.evaluate(`document.getElementById("status").classList.contains("error")`);
    assert.equal(error, false);
  });
});
