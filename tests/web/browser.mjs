// The browser tests' tools: the page's folder served on a free port of 127.0.0.1, and a
// headless Chromium of the test's own (its own profile folder), driven over the DevTools
// protocol on a pipe, so no debugging port is opened and nothing is shared between tests.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const HERE = path.dirname(fileURLToPath(import.meta.url));
export const ROOT = path.resolve(HERE, "../..");
// The player's page (build-web/web: what a host serves), and the page's test build
// (build-web/web-test), whose program takes the address's options (?seed, ?script …) and
// exports the report. Tests that read the report use the second.
export const WEB_DIR = path.resolve(ROOT, process.env.NUMHOP_WEB_DIR || "build-web/web");
export const WEB_TEST_DIR = path.resolve(ROOT, process.env.NUMHOP_WEB_TEST_DIR || "build-web/web-test");
export const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
export const SERVE = path.join(ROOT, "scripts/web/serve.py");

// A phone held upright: 390 x 844 CSS pixels at twice the density, with touch.
export const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, mobile: true };
export const SECOND = 1000;

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

/** Waits until `probe` returns a truthy value (which it returns), or fails after `ms`. */
export async function waitFor(what, probe, ms = 60 * SECOND, every = 100) {
  const end = Date.now() + ms;
  let last;
  for (;;) {
    try {
      last = await probe();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} (last: ${last})`);
    await sleep(every);
  }
}

/** Serves `dir` (the test build by default) on a free port: {url, answers, close()}. With `log`, `answers` gathers each
 *  answer serve.py gives: {method, path, status, coding, bytes} (bytes of the body). */
export async function serve(dir = WEB_TEST_DIR, { log = false } = {}) {
  // It ends when its standard input closes, so a test that dies leaves no server behind.
  const args = [SERVE, "--dir", dir, "--port", "0", "--until-stdin-closes"];
  if (log) args.push("--log");
  const server = spawn("python3", args, { stdio: ["pipe", "pipe", "inherit"] });
  const answers = [];
  let out = "";
  const url = await new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      out += chunk;
      let end;
      while ((end = out.indexOf("\n")) >= 0) {
        const line = out.slice(0, end);
        out = out.slice(end + 1);
        const address = /^NumHop: (http:\/\/127\.0\.0\.1:\d+\/)$/.exec(line);
        if (address) resolve(address[1]);
        const answer = /^served (\S+) (\S+) (\d+) (\S+) (\d+)$/.exec(line);
        if (answer)
          answers.push({ method: answer[1], path: answer[2], status: Number(answer[3]),
                         coding: answer[4], bytes: Number(answer[5]) });
      }
    });
    server.on("exit", (code) => reject(new Error(`serve.py ended with ${code}: ${out}`)));
  });
  return { url, answers, close: () => server.kill() };
}

/** The DevTools protocol over Chromium's pipe (fd 3 to it, fd 4 from it). */
class Connection {
  constructor(toBrowser, fromBrowser) {
    this.toBrowser = toBrowser;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    let buffer = "";
    fromBrowser.on("data", (chunk) => {
      buffer += chunk.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        this.receive(message);
      }
    });
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.toBrowser.write(JSON.stringify(message) + "\0");
    });
  }

  /** Resolves with the params of the next `method` event of `sessionId`. */
  once(method, sessionId, ms = 60 * SECOND) {
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`no ${method} in ${ms} ms`)), ms);
      const listener = (message) => {
        if (message.method !== method || message.sessionId !== sessionId) return;
        clearTimeout(timer);
        this.listeners.splice(this.listeners.indexOf(listener), 1);
        resolve(message.params);
      };
      this.listeners.push(listener);
    });
  }

  on(listener) {
    this.listeners.push(listener);
  }
}

/** A browser of the test's own; `lang` sets its languages (and so the game's). */
export async function launch({ lang = "en-US", extraArgs = [] } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `numhop-web-${process.pid}-`));
  const args = [
    "--headless=new", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--disable-quic",
    "--no-default-browser-check", "--disable-extensions", "--mute-audio",
    // WebGL in a headless browser: SwiftShader through ANGLE.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required",
    `--lang=${lang}`, `--user-data-dir=${profile}`, "--remote-debugging-pipe",
    ...extraArgs,
  ];
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  const child = spawn(CHROMIUM, [...args, "about:blank"],
                      { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
  let errors = "";
  child.stderr.on("data", (chunk) => { errors = (errors + chunk).slice(-4000); });
  const connection = new Connection(child.stdio[3], child.stdio[4]);
  const exited = new Promise((resolve) => child.on("exit", resolve));
  const browser = {
    connection, child, profile, lang,
    stderr: () => errors,
    async close() {
      try {
        await Promise.race([connection.send("Browser.close"), sleep(3 * SECOND)]);
      } catch (error) { /* already gone */ }
      if (child.exitCode === null) child.kill("SIGKILL");
      await Promise.race([exited, sleep(10 * SECOND)]);
      // Its helper processes may hold the pipes a moment longer: they keep node alive.
      for (const stream of [child.stdio[3], child.stdio[4], child.stderr]) stream.destroy();
      // Its helper processes may still write to the profile for a moment after it exits.
      for (let attempt = 0; ; ++attempt) {
        try {
          fs.rmSync(profile, { recursive: true, force: true });
          break;
        } catch (error) {
          if (attempt === 20) throw error;
          await sleep(250);
        }
      }
    },
  };
  await connection.send("Browser.getVersion");
  return browser;
}

/** A tab of `browser`, emulating a phone (touch, its size and density, its languages). */
export async function openTab(browser, { device = PHONE, beforeScript = "" } = {}) {
  const { connection } = browser;
  const { targetId } = await connection.send("Target.createTarget", { url: "about:blank" });
  const { sessionId } = await connection.send("Target.attachToTarget", { targetId, flatten: true });
  const send = (method, params) => connection.send(method, params, sessionId);
  await send("Page.enable");
  await send("Runtime.enable");
  await send("Emulation.setDeviceMetricsOverride", device);
  await send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await send("Emulation.setEmitTouchEventsForMouse", { enabled: true, configuration: "mobile" });
  const languages = browser.lang;
  await send("Emulation.setLocaleOverride", { locale: languages.split(",")[0] });
  await send("Network.enable");
  const { userAgent } = await connection.send("Browser.getVersion");
  await send("Network.setUserAgentOverride", {
    userAgent: userAgent.replace("HeadlessChrome", "Chrome") + " Mobile",
    acceptLanguage: languages,
    platform: "Linux armv8l",
  });
  if (beforeScript) await send("Page.addScriptToEvaluateOnNewDocument", { source: beforeScript });
  const consoleLines = [];
  connection.on((message) => {
    if (message.sessionId !== sessionId) return;
    if (message.method === "Runtime.consoleAPICalled")
      consoleLines.push(message.params.args.map((a) => a.value ?? a.description).join(" "));
    if (message.method === "Runtime.exceptionThrown")
      consoleLines.push("exception: " + message.params.exceptionDetails.exception?.description);
  });

  const tab = {
    send, sessionId, targetId, consoleLines, device,

    async navigate(url) {
      const loaded = connection.once("Page.loadEventFired", sessionId);
      await send("Page.navigate", { url });
      await loaded;
    },

    async reload() {
      const loaded = connection.once("Page.loadEventFired", sessionId);
      await send("Page.reload", { ignoreCache: false });
      await loaded;
    },

    /** The value of `expression` in the page (promises awaited). */
    async evaluate(expression) {
      const { result, exceptionDetails } = await send("Runtime.evaluate",
        { expression, awaitPromise: true, returnByValue: true });
      if (exceptionDetails)
        throw new Error(exceptionDetails.exception?.description || exceptionDetails.text);
      return result.value;
    },

    /** The game's report (docs/headless.md), or null before the game runs. */
    async report() {
      const text = await tab.evaluate(
        "window.Module && Module.calledRun && Module.ccall ? " +
        "Module.ccall('numhop_report_json', 'string', [], []) : null");
      return text ? JSON.parse(text) : null;
    },

    /** The report once the level runs: the board laid and the loading screen gone. */
    async waitForBoard(ms = 90 * SECOND) {
      return waitFor("the board", async () => {
        const report = await tab.report();
        const laid = report && report.board.length === 9 &&
          report.board.filter((cell) => cell.displays > 0).length === 8;
        const loading = report?.game?.loading;
        return laid && (!loading || loading.hidden) && report.player ? report : null;
      }, ms, 250);
    },

    /** numhop_loading_progress() (docs/web.md), of either build; null before the runtime. */
    async loadingProgress() {
      return tab.evaluate("window.Module && Module.calledRun && Module._numhop_loading_progress ? " +
                          "Module._numhop_loading_progress() : null");
    },

    /** Once the game's loading screen is gone: the player's build has no report to tell. */
    async waitForGame(ms = 90 * SECOND) {
      return waitFor("the game", async () => (await tab.loadingProgress()) === 2, ms, 250);
    },

    /** A tap of one finger at CSS pixel (x, y). */
    async touch(x, y) {
      const point = { x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 };
      await send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [point] });
      await sleep(60);
      await send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    },

    /** The screen as the player sees it, in device pixels, as a PNG's bytes. */
    async screenshot() {
      const { data } = await send("Page.captureScreenshot", { format: "png" });
      return Buffer.from(data, "base64");
    },

    /** CSS pixels per unit of the report's screen points. */
    async reportScale() {
      return tab.evaluate(`(() => {
        const c = Module.canvas;
        return c.clientWidth > 0 ? c.clientWidth / c.width : 1;
      })()`);
    },
  };
  return tab;
}

/** Runs `body(tab, server)` in a fresh browser on a fresh server of `options.dir` (the test
 *  build by default); always cleans up. */
export async function withPage(options, body) {
  const server = await serve(options.dir, { log: !!options.log });
  const browser = await launch(options);
  try {
    const tab = await openTab(browser, options);
    try {
      return await body(tab, server, browser);
    } catch (error) {
      error.message += `\npage console:\n${tab.consoleLines.slice(-30).join("\n")}`;
      throw error;
    }
  } finally {
    await browser.close();
    server.close();
  }
}
