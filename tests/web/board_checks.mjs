// What the tests read off the game's report and screenshots: the board's cards in their
// colours (as tests/app/window_look_test.cpp checks the desktop window), and touches on cells.
import assert from "node:assert/strict";
import { decodePng } from "./png.mjs";

// The materials' colours, lit or in shade: green cards, red cards, the yellow number.
export function hueOf(r, g, b) {
  if (r > 150 && g > 120 && b < 110 && r > b + 80) return "player";
  if (g > 110 && g > r + 40 && g > b + 20) return "positive";
  if (r > 130 && r > g + 50 && r > b + 50) return "negative";
  return "other";
}

/** How many pixels of `hue` lie within `radius` device pixels of device pixel (cx, cy). */
export function countAround(image, cx, cy, hue, radius) {
  let count = 0;
  for (let y = Math.max(0, Math.round(cy - radius)); y < Math.min(image.height, cy + radius); ++y)
    for (let x = Math.max(0, Math.round(cx - radius)); x < Math.min(image.width, cx + radius); ++x) {
      const i = (y * image.width + x) * 4;
      if (hueOf(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]) === hue) ++count;
    }
  return count;
}

/**
 * CSS pixels per unit of the report's screen points: the game reports window points, which
 * SDL's browser window gives in CSS pixels; a build that reported drawable pixels would put
 * the board's cards past the CSS width, and is read in those.
 */
export async function cssPerReportUnit(tab, report) {
  const [cssWidth, ratio] = await tab.evaluate(
    "[Module.canvas.clientWidth, Module.canvas.width / Module.canvas.clientWidth]");
  const right = Math.max(...report.board.map((cell) => (cell.rect ? cell.rect[2] : cell.screen[0])));
  return right > cssWidth * 1.02 ? 1 / ratio : 1;
}

/** The eight cards and the player's number show in their colours where the report has them. */
export async function checkBoardPixels(tab, report) {
  const image = decodePng(await tab.screenshot());
  const css = await cssPerReportUnit(tab, report);
  const device = css * tab.device.deviceScaleFactor;  // device pixels per report unit
  const radius = 40 * image.width / 540;  // the desktop test's 40 pixels of a 540-wide window
  let cards = 0;
  for (const cell of report.board) {
    if (cell.displays === 0) continue;
    const positive = cell.sign === "PLUS" || cell.sign === "MULTIPLY";
    const [x, y] = [cell.screen[0] * device, cell.screen[1] * device];
    const own = countAround(image, x, y, positive ? "positive" : "negative", radius);
    const other = countAround(image, x, y, positive ? "negative" : "positive", radius);
    assert.ok(own > 80, `card ${JSON.stringify(cell)}: ${own} pixels of its colour`);
    assert.ok(other < 10, `card ${JSON.stringify(cell)}: ${other} pixels of the other colour`);
    ++cards;
  }
  assert.equal(cards, 8);
  const player = report.player.screen;
  const gold = countAround(image, player[0] * device, player[1] * device, "player", radius);
  assert.ok(gold > 80, `the player's number: ${gold} gold pixels`);
}

/** A PLUS card next to the player's number. */
export function plusNeighbour(report) {
  const { X, Y } = report.player;
  const cell = report.board.find((c) => c.sign === "PLUS" && c.displays > 0 &&
                                        Math.abs(c.X - X) + Math.abs(c.Y - Y) === 1);
  assert.ok(cell, `no PLUS card next to (${X}, ${Y})`);
  return cell;
}

/** Touches `cell` where the screen shows it. */
export async function touchCell(tab, report, cell) {
  const css = await cssPerReportUnit(tab, report);
  await tab.touch(cell.screen[0] * css, cell.screen[1] * css);
}
