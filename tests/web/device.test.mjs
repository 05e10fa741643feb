// What the page offers follows what the browser can do: no Vibration switch without
// navigator.vibrate, and no sound while the page is out of view.
import assert from "node:assert/strict";
import test from "node:test";
import { waitFor, withPage } from "./browser.mjs";

// Opens the settings by Esc on the bare board and resolves with the report once they show.
async function openSettings(tab) {
  const key = { key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 };
  await tab.send("Input.dispatchKeyEvent", { type: "keyDown", ...key });
  await tab.send("Input.dispatchKeyEvent", { type: "keyUp", ...key });
  return waitFor("the settings", async () => {
    const report = await tab.report();
    const card = report.objects.find((o) => o.path.endsWith("PanelSettings/Card/ButtonAbout"));
    return card && card.shown ? report : null;
  }, 30000);
}

const shown = (report, name) => report.objects.some((o) => o.name === name && o.shown);
const rectOf = (report, name) => report.objects.find((o) => o.name === name && o.shown).rect;

test("the Vibration row shows where the browser vibrates, and is left out where not", async () => {
  const rows = {};
  for (const [can, beforeScript] of [[true, ""], [false, "delete Navigator.prototype.vibrate;"]]) {
    await withPage({ beforeScript }, async (tab, server) => {
      await tab.navigate(server.url + "?seed=7&no-sw");
      await tab.waitForBoard();
      assert.equal(await tab.evaluate("typeof navigator.vibrate === 'function'"), can);
      const report = await openSettings(tab);
      assert.equal(shown(report, "ToggleVibration"), can);
      assert.equal(shown(report, "TextVibration"), can);
      rows[can] = { sound: rectOf(report, "ToggleSound"), privacy: rectOf(report, "ButtonPrivacy"),
                    close: rectOf(report, "ButtonCloseSettings") };
    });
  }
  // The buttons below move up into the row's place, keeping clear of the Sound row, and the
  // card loses the row's height: no gap above the close button.
  const soundToPrivacy = (r) => r.privacy[1] - r.sound[1];
  const privacyToClose = (r) => r.close[1] - r.privacy[1];
  assert.ok(soundToPrivacy(rows[false]) < soundToPrivacy(rows[true]));
  assert.ok(rows[false].privacy[1] > rows[false].sound[3]);
  assert.ok(Math.abs(privacyToClose(rows[false]) - privacyToClose(rows[true])) < 0.5);
});

// The page as hidden or shown again, as the browser tells it when the tab or app changes.
const SET_VISIBILITY = (state) => `(() => {
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "${state}" });
  Object.defineProperty(document, "hidden", { configurable: true, get: () => ${state === "hidden"} });
  document.dispatchEvent(new Event("visibilitychange"));
})()`;

const SOUND_STATES = `Object.values(AL.contexts).filter((c) => c && c.audioCtx)
  .map((c) => c.audioCtx.state).join()`;

test("the sound stops while the page is hidden and plays on when it shows", async () => {
  await withPage({}, async (tab, server) => {
    await tab.navigate(server.url + "?seed=7&no-sw");
    await tab.waitForBoard();
    await waitFor("the sound running", async () => (await tab.evaluate(SOUND_STATES)) === "running");
    await tab.evaluate(SET_VISIBILITY("hidden"));
    await waitFor("the sound suspended", async () => (await tab.evaluate(SOUND_STATES)) === "suspended");
    await tab.evaluate(SET_VISIBILITY("visible"));
    await waitFor("the sound back", async () => (await tab.evaluate(SOUND_STATES)) === "running");
  });
});
