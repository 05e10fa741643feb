// A download of the game that fails, is cut or stalls: the page says so in the player's
// language, offers "Try again", shows no developer's text, and plays once the file is back.
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { describe, test } from "node:test";
import { WEB_DIR, launch, openTab, waitFor } from "./browser.mjs";

const TYPES = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".webmanifest": "application/manifest+json", ".svg": "image/svg+xml",
                ".png": "image/png" };

/**
 * Serves WEB_DIR with one file broken: "missing" (404), "cut" (half its body, then the
 * connection closes) or "stalled" (its headers, then nothing until heal()). heal() serves it
 * whole from then on, and sends the rest of a stalled one.
 */
async function faultyServer(broken, fault) {
  let healed = false;
  const held = [];
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).slice(1) || "index.html";
    const file = path.join(WEB_DIR, name);
    if (!fs.existsSync(file) || fs.statSync(file).isDirectory() || (name === broken && !healed && fault === "missing")) {
      response.writeHead(404, { "Cache-Control": "no-store" }).end("Not Found");
      return;
    }
    const body = fs.readFileSync(file);
    response.writeHead(200, { "Content-Type": TYPES[path.extname(name)] || "application/octet-stream",
                              "Content-Length": body.length, "Cache-Control": "no-store" });
    if (name !== broken || healed) response.end(body);
    else if (fault === "cut") response.write(body.subarray(0, body.length >> 1), () => response.destroy());
    else held.push(() => response.end(body));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    heal() {
      healed = true;
      for (const send of held.splice(0)) send();
    },
    close() {
      server.closeAllConnections();
      server.close();
    },
  };
}

// The page's own words for `code` (its "page-words" table).
const page = fs.readFileSync(path.join(WEB_DIR, "index.html"), "utf8");
const WORDS = JSON.parse(/<script type="application\/json" id="page-words">([^]*?)<\/script>/.exec(page)[1]);
assert.equal(WORDS.en.failed, "The game could not be downloaded. Check your connection and try again.");
assert.equal(WORDS.en.slow, "The connection is slow; still trying…");

const LOADING_SCREEN = `(() => {
  const button = document.getElementById("retry");
  const box = button.getBoundingClientRect();
  return { status: document.getElementById("status").textContent, button: !button.hidden,
           label: button.textContent, text: document.body.innerText,
           x: box.x + box.width / 2, y: box.y + box.height / 2 };
})()`;
const DEVELOPER_TEXT = /Abort|Error|ASSERTIONS|wasm|Not Found|404|undefined/i;

/** Runs `body(tab)` on a fresh browser in `lang` against `server`, which it then closes. */
async function onPage(server, lang, beforeScript, body) {
  const browser = await launch({ lang });
  const tab = await openTab(browser, { beforeScript });
  try {
    await body(tab);
  } catch (error) {
    error.message += `\npage console:\n${tab.consoleLines.slice(-20).join("\n")}`;
    throw error;
  } finally {
    await browser.close();
    server.close();
  }
}

describe("a download that goes wrong", { concurrency: true }, () => {
  for (const { file, fault, lang, code, says } of [
    { file: "numhop.wasm", fault: "missing", lang: "en-US", code: "en", says: "failed" },
    { file: "numhop.data", fault: "missing", lang: "de-DE,de", code: "de", says: "failed" },
    { file: "numhop.wasm", fault: "cut", lang: "en-US", code: "en", says: "failed" },
    { file: "numhop.wasm", fault: "stalled", lang: "en-US", code: "en", says: "slow" },
    { file: "numhop.wasm", fault: "stalled", lang: "de-DE,de", code: "de", says: "slow" },
  ]) {
    test(`${fault} ${file} in ${code}: "${WORDS[code][says]}", then the game`, async () => {
      const server = await faultyServer(file, fault);
      await onPage(server, lang, "", async (tab) => {
        // ?stall=1: a second without a byte is a stall.
        await tab.navigate(server.url + "?no-sw&stall=1");
        const shown = await waitFor("the sentence", async () => {
          const screen = await tab.evaluate(LOADING_SCREEN);
          return screen.status === WORDS[code][says] ? screen : null;
        }, 60000);
        assert.ok(shown.button, "no Try again button");
        assert.equal(shown.label, WORDS[code].retry);
        assert.doesNotMatch(shown.text, DEVELOPER_TEXT);
        server.heal();
        // A stalled file goes on by itself once bytes flow; a failed one on "Try again".
        if (says === "failed") await tab.touch(shown.x, shown.y);
        await tab.waitForGame();
        const after = await tab.evaluate(LOADING_SCREEN);
        assert.equal(after.status, "");
        assert.equal(after.button, false);
      });
    });
  }
});

// A browser that gives the game no WebGL 2 context: the game cannot open its window and ends;
// the page says why in the player's words.
const NO_WEBGL2 = `(() => {
  const own = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    return type === "webgl2" ? null : own.call(this, type, ...rest);
  };
})();`;

test("a browser without WebGL 2 is told so in one line of its language", async () => {
  const server = await faultyServer("", "");
  await onPage(server, "fr-FR,fr", NO_WEBGL2, async (tab) => {
    await tab.navigate(server.url + "?no-sw");
    const shown = await waitFor("the sentence", async () => {
      const screen = await tab.evaluate(LOADING_SCREEN);
      return screen.status === WORDS.fr.webgl ? screen : null;
    }, 60000);
    assert.ok(shown.button);
    assert.doesNotMatch(shown.text, DEVELOPER_TEXT);
  });
});
