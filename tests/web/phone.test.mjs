// The game on a phone: a finger leaves no drawn pointer, the first tap on the board counts,
// the drawing ratio stops at 2, the game keeps inside the safe areas, and a phone turned on
// its side keeps targets a finger can hit.
import assert from "node:assert/strict";
import test from "node:test";
import { PHONE, sleep, waitFor, withPage } from "./browser.mjs";
import { cssPerReportUnit, plusNeighbour } from "./board_checks.mjs";
import { decodePng } from "./png.mjs";

const DENSE_PHONE = { ...PHONE, deviceScaleFactor: 3 };

// The drawn pointer is a white ring (game/scenes/main_scene.cpp): pixels this bright are
// counted around a point; the board and the interface have few near an empty spot.
function brightAround(image, cx, cy, radius) {
  let count = 0;
  for (let y = Math.max(0, cy - radius); y < Math.min(image.height, cy + radius); ++y)
    for (let x = Math.max(0, cx - radius); x < Math.min(image.width, cx + radius); ++x) {
      const i = (y * image.width + x) * 4;
      if (image.rgba[i] > 200 && image.rgba[i + 1] > 200 && image.rgba[i + 2] > 200) ++count;
    }
  return count;
}

// Resolves with the report in the first animation frame whose report shows the board: laid,
// the loading screen gone and the player's number on it (as tab.waitForBoard reads it).
const BOARD_SHOWN = `new Promise((resolve) => {
  const look = () => {
    const text = window.Module && Module.calledRun && Module.ccall ?
      Module.ccall("numhop_report_json", "string", [], []) : null;
    const report = text ? JSON.parse(text) : null;
    const laid = report && report.board.length === 9 &&
      report.board.filter((cell) => cell.displays > 0).length === 8;
    const loading = report?.game?.loading;
    if (laid && report.player && (!loading || loading.hidden)) resolve(report);
    else requestAnimationFrame(look);
  };
  look();
})`;

test("a tap in the frame the board first shows hops", async () => {
  await withPage({}, async (tab, server) => {
    await tab.navigate(server.url + "?seed=7");
    const shown = await tab.evaluate(BOARD_SHOWN);
    const cell = plusNeighbour(shown);
    const css = await cssPerReportUnit(tab, shown);
    await tab.touch(cell.screen[0] * css, cell.screen[1] * css);
    const after = await waitFor("the hop", async () => {
      const report = await tab.report();
      return report.player.X === cell.X && report.player.Y === cell.Y ? report : null;
    }, 20000);
    assert.equal(after.player.NumberOfMoves, shown.player.NumberOfMoves + 1);
  });
});

test("at 3x the canvas draws at 2x; a finger leaves no pointer, a mouse shows it", async () => {
  await withPage({ device: DENSE_PHONE }, async (tab, server) => {
    await tab.navigate(server.url + "?seed=7");
    await tab.waitForBoard();
    const [width, height, cssWidth, cssHeight] = await tab.evaluate(
      "[Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, " +
      "Module.canvas.clientHeight]");
    assert.deepEqual([cssWidth, cssHeight], [390, 844]);
    assert.deepEqual([width, height], [780, 1688]);

    // An empty spot of the screen, left of the board's middle row.
    const [x, y] = [14, 422];
    const ring = async () => {
      await sleep(500);  // the press's squeeze is over and the frame drawn
      const image = decodePng(await tab.screenshot());
      return brightAround(image, x * 3, y * 3, 24 * 3);
    };
    const before = await ring();
    await tab.touch(x, y);
    const touched = await ring();
    assert.ok(touched <= before + 20, `a finger left ${touched - before} pointer pixels`);
    await tab.send("Emulation.setEmitTouchEventsForMouse", { enabled: false });
    // Not onto the finger's point: SDL drops a motion to where its pointer already is.
    await tab.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: x + 4, y });
    const moved = await ring();
    assert.ok(moved > before + 100, `a mouse drew ${moved - before} pointer pixels`);
  });
});

// A notched phone upright and on its side: the canvas, and so every shown element of the
// interface, lies inside the safe areas.
const SAFE_AREAS = [
  { device: PHONE, insets: { top: 47, bottom: 34, left: 0, right: 0 } },
  { device: { ...PHONE, width: 844, height: 390 }, insets: { top: 0, bottom: 21, left: 47, right: 47 } },
];

for (const { device, insets } of SAFE_AREAS) {
  test(`at ${device.width} x ${device.height} the interface keeps inside the safe areas`, async () => {
    await withPage({ device }, async (tab, server) => {
      await tab.send("Emulation.setSafeAreaInsetsOverride", { insets });
      await tab.navigate(server.url + "?seed=7");
      const report = await tab.waitForBoard();
      const box = await tab.evaluate("JSON.parse(JSON.stringify(Module.canvas.getBoundingClientRect()))");
      assert.deepEqual([box.left, box.top, box.right, box.bottom],
                       [insets.left, insets.top, device.width - insets.right,
                        device.height - insets.bottom]);
      const css = await cssPerReportUnit(tab, report);
      // The drawn pointer stands where the pointer is, not where the layout puts things.
      const laidOut = report.objects.filter((o) => o.shown && o.rect &&
                                                   !o.path.includes("/CursorCanvas/"));
      const outside = laidOut.filter((o) => {
        const [l, t, r, b] = o.rect.map((v) => v * css);
        return l < -0.5 || t < -0.5 || r > box.width + 0.5 || b > box.height + 0.5;
      });
      assert.deepEqual(outside.map((o) => o.path), []);
    });
  });
}
