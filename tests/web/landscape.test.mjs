// A phone on its side: the interface keeps the size it has upright, so every button a finger
// taps on the board, in the settings and in the win panel keeps 44 CSS pixels on its shorter
// side, and every panel's card lies whole inside the screen.
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import test from "node:test";
import { fileURLToPath } from "node:url";
import { PHONE, waitFor, withPage } from "./browser.mjs";

const FIRST_LEVEL = fs.readFileSync(
  path.join(path.dirname(fileURLToPath(import.meta.url)), "../data/first_level_seed7.txt"), "utf8");
const FINGER_CSS = 44;
const PHONES_ON_SIDE = [{ ...PHONE, width: 844, height: 390 }, { ...PHONE, width: 780, height: 360 }];

// Each script ends on a screen to look at; the buttons a finger taps there.
const SCREENS = [
  {
    what: "the second level's board under the settings",
    script: FIRST_LEVEL + "wait 160\nclick LeaderboardPanel\nwait 30\nclick ButtonNextLevel\n" +
            "wait 160\nclick ButtonSetting\nwait 40\n",
    buttons: ["ButtonSetting", "StartNumber", "Income", "ToggleSound", "ToggleVibration",
              "ButtonPrivacy", "ButtonAbout", "ButtonCloseSettings", "ButtonStatistics"],
  },
  {
    what: "the win panel",
    script: FIRST_LEVEL + "wait 160\nclick LeaderboardPanel\nwait 40\n",
    buttons: ["ButtonSetting", "ButtonNextLevel"],
  },
];

function scriptUrl(text) {
  return "data:text/plain," + encodeURIComponent(text);
}

// The report once the script has played: its last frame stays, and the frames stop.
async function playedReport(tab) {
  let last = -1;
  return waitFor("the script played", async () => {
    const report = await tab.report();
    const still = report && report.frames === last;
    last = report ? report.frames : -1;
    return still ? report : null;
  }, 240000, 1500);
}

for (const device of PHONES_ON_SIDE) {
  for (const { what, script, buttons } of SCREENS) {
    test(`at ${device.width} x ${device.height}, ${what}: whole, and every button a finger's`, async () => {
      await withPage({ device }, async (tab, server) => {
        await tab.navigate(server.url + "?seed=7&no-sw&script=" + encodeURIComponent(scriptUrl(script)));
        const report = await playedReport(tab);
        const css = await tab.reportScale();
        const shown = report.objects.filter((o) => o.shown && o.rect);
        const small = buttons.map((name) => {
          const button = shown.find((o) => o.name === name);
          assert.ok(button, `${name} is not shown`);
          const [left, top, right, bottom] = button.rect;
          return { name, css: Math.min(right - left, bottom - top) * css };
        }).filter((b) => b.css < FINGER_CSS);
        assert.deepEqual(small, []);
        const [width, height] = await tab.evaluate("[Module.canvas.width, Module.canvas.height]");
        const cards = shown.filter((o) => o.name === "Card");
        assert.ok(cards.length > 0);
        const outside = cards.filter(({ rect: [l, t, r, b] }) => l < 0 || t < 0 || r > width || b > height);
        assert.deepEqual(outside.map((o) => o.path), []);
      });
    });
  }
}
