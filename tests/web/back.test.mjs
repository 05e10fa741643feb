// The browser's back, a phone's back button: it closes the topmost panel as Esc does, and
// with nothing open it leaves the page, which then holds no history entry of its own.
import assert from "node:assert/strict";
import test from "node:test";
import { sleep, waitFor, withPage } from "./browser.mjs";
import { cssPerReportUnit } from "./board_checks.mjs";

const shownNamed = (report, name) => report.objects.some((o) => o.name === name && o.shown);

// Taps the centre of the shown object `name`, as a finger would.
async function tapNamed(tab, name) {
  const report = await tab.report();
  const object = report.objects.find((o) => o.name === name && o.shown && o.rect);
  assert.ok(object, `${name} is not shown`);
  const css = await cssPerReportUnit(tab, report);
  const [left, top, right, bottom] = object.rect;
  await tab.touch((left + right) / 2 * css, (top + bottom) / 2 * css);
}

// Resolves once the panels shown are `open` and the rest of `panels` are not, with the
// history entry the page holds as `held` says.
function waitForPanels(tab, panels, open, held) {
  return waitFor(`${open.join(", ") || "no panel"} open, entry ${held ? "" : "not "}held`,
    async () => {
      const report = await tab.report();
      const state = await tab.evaluate("history.state?.numhopBack === true");
      const right = panels.every((name) => shownNamed(report, name) === open.includes(name));
      return right && state === held;
    }, 30000);
}

test("back closes the topmost panel, then the settings; with none open it is the page's", async () => {
  await withPage({}, async (tab, server) => {
    await tab.navigate(server.url + "?seed=7&no-sw");
    await tab.waitForBoard();
    await tab.evaluate("window.samePage = true");
    const panels = ["PanelSettings", "PanelPrivacy"];
    const start = await tab.evaluate("history.length");
    await sleep(500);  // frames on the bare board push nothing
    assert.equal(await tab.evaluate("history.length"), start);
    assert.equal(await tab.evaluate("history.state"), null);

    await tapNamed(tab, "ButtonSetting");
    await waitForPanels(tab, panels, ["PanelSettings"], true);
    assert.equal(await tab.evaluate("history.length"), start + 1);
    await tapNamed(tab, "ButtonPrivacy");
    await waitForPanels(tab, panels, ["PanelSettings", "PanelPrivacy"], true);
    assert.equal(await tab.evaluate("history.length"), start + 1, "one entry, however many panels");

    await tab.evaluate("history.back()");
    await waitForPanels(tab, panels, ["PanelSettings"], true);
    await tab.evaluate("history.back()");
    await waitForPanels(tab, panels, [], false);
    assert.equal(await tab.evaluate("window.samePage === true && !!window.Module.calledRun"), true);

    // Closed by its own button, the settings leave no entry behind for back to use up.
    await tapNamed(tab, "ButtonSetting");
    await waitForPanels(tab, panels, ["PanelSettings"], true);
    await tapNamed(tab, "ButtonCloseSettings");
    await waitForPanels(tab, panels, [], false);
    assert.equal(await tab.evaluate("window.samePage === true"), true);
  });
});
