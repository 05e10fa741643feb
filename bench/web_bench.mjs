// The browser build's figures, in headless Chromium emulating a phone (bench/README.md):
//   - what a first visit transfers (as served: brotli where the browser takes it) until the board shows;
//   - the time from navigation to the game's first frame and to the board, beside a minimal
//     SDL2 + WebGL 2 page that only clears the screen (bench/web/clear.c), in the same run;
//   - the CPU time of Chromium's renderer (and GPU) processes over 10 s with the board resting
//     after one hop (which ends the tutorial and its tapping hand), beside the minimal page's.
// Usage: node bench/web_bench.mjs [--web build-web/web] [--clear build-web/bench-clear] [--runs 3]
import fs from "node:fs";
import path from "node:path";
import { plusNeighbour, touchCell } from "../tests/web/board_checks.mjs";
import { launch, openTab, serve, sleep, waitFor, ROOT } from "../tests/web/browser.mjs";

const args = process.argv.slice(2);
function option(name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
}
const WEB = path.resolve(ROOT, option("--web", "build-web/web"));
const CLEAR = path.resolve(ROOT, option("--clear", "build-web/bench-clear"));
const RUNS = Number(option("--runs", "3"));
const REST_SECONDS = 10;
const TARGET_BYTES = 2.5e6;
const TARGET_RATIO = 3;

// Marks, in performance.now() time (from navigation), the game's first frame and the first
// frame that shows the board with the loading screen gone. It reads the game's report once a
// frame until then; the report costs the game some time, so the figures err on the slow side.
const MARK_GAME_FRAMES = `(() => {
  const poll = () => {
    const M = window.Module;
    if (M && M.calledRun && M.ccall) {
      try {
        const r = JSON.parse(M.ccall("numhop_report_json", "string", [], []));
        if (!window.firstFrameAt && r.frames >= 1) window.firstFrameAt = performance.now();
        const laid = r.board.length === 9 && r.board.filter((c) => c.displays > 0).length === 8;
        if (laid && (!r.game.loading || r.game.loading.hidden)) window.boardAt = performance.now();
      } catch (error) { /* not running yet */ }
    }
    if (!window.boardAt) requestAnimationFrame(poll);
  };
  requestAnimationFrame(poll);
})();`;

/** Bytes on the wire and in the files, per request, until `done` resolves. */
function countTransfer(tab, connection) {
  const requests = new Map();
  connection.on((message) => {
    if (message.sessionId !== tab.sessionId) return;
    if (message.method === "Network.responseReceived")
      requests.set(message.params.requestId, { url: message.params.response.url, wire: 0, body: 0 });
    if (message.method === "Network.dataReceived") {
      const entry = requests.get(message.params.requestId);
      if (entry) entry.body += message.params.dataLength;
    }
    if (message.method === "Network.loadingFinished") {
      const entry = requests.get(message.params.requestId);
      if (entry) entry.wire = message.params.encodedDataLength;
    }
  });
  return requests;
}

/** utime + stime of the browser's renderer and GPU processes, in seconds, from /proc. */
function cpuSeconds(browserPid) {
  const processes = new Map();  // pid -> {ppid, ticks, type}
  for (const pid of fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const command = fs.readFileSync(`/proc/${pid}/cmdline`, "utf8");
      const type = command.includes("--type=renderer") ? "renderer"
        : command.includes("--type=gpu-process") ? "gpu" : null;
      processes.set(Number(pid), { ppid: Number(fields[1]),
                                   ticks: Number(fields[11]) + Number(fields[12]), type });
    } catch (error) { /* gone meanwhile */ }
  }
  // The renderers are the zygote's children, not the browser's: every descendant counts.
  const ours = new Set([browserPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, entry] of processes)
      if (!ours.has(pid) && ours.has(entry.ppid)) ours.add(pid), grew = true;
  }
  const seconds = { renderer: 0, gpu: 0 };
  const hz = 100;  // USER_HZ on Linux
  for (const pid of ours) {
    const entry = processes.get(pid);
    if (entry?.type) seconds[entry.type] += entry.ticks / hz;
  }
  return seconds;
}

async function measure(dir, page, marks, { rest = false } = {}) {
  const server = await serve(dir);
  const browser = await launch();
  try {
    const tab = await openTab(browser, { beforeScript: marks });
    await tab.send("Network.setCacheDisabled", { cacheDisabled: true });
    const requests = countTransfer(tab, browser.connection);
    await tab.navigate(server.url + page);
    const result = {};
    result.firstFrame = await waitFor("the first frame", () => tab.evaluate("window.firstFrameAt"),
                                      120000, 20);
    result.board = await waitFor("the board", () => tab.evaluate("window.boardAt || window.clearOnly && window.firstFrameAt"),
                                 120000, 20);
    await sleep(500);
    result.wire = [...requests.values()].reduce((sum, r) => sum + r.wire, 0);
    result.body = [...requests.values()].reduce((sum, r) => sum + r.body, 0);
    result.files = [...requests.values()].map((r) => `${path.basename(new URL(r.url).pathname) || "/"} ${r.wire}`);
    if (rest && !page.startsWith("clear")) {
      // One hop ends the tutorial, whose hand would otherwise pulse on: then nothing moves.
      const report = await tab.report();
      const cell = plusNeighbour(report);
      await touchCell(tab, report, cell);
      await waitFor("the hop", async () => {
        const now = await tab.report();
        return now.player.X === cell.X && now.player.Y === cell.Y && !now.player.isMoving;
      });
    }
    if (rest) {
      await sleep(3000);  // the service worker's caching and the board's slides done
      const before = cpuSeconds(browser.child.pid);
      await sleep(REST_SECONDS * 1000);
      const after = cpuSeconds(browser.child.pid);
      result.renderer = (after.renderer - before.renderer) / REST_SECONDS;
      result.gpu = (after.gpu - before.gpu) / REST_SECONDS;
    }
    return result;
  } finally {
    await browser.close();
    server.close();
  }
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const ms = (value) => `${Math.round(value)} ms`;
const mb = (value) => `${(value / 1e6).toFixed(2)} MB`;

for (const file of ["index.html", "numhop.js", "numhop.wasm"])
  if (!fs.existsSync(path.join(WEB, file))) throw new Error(`bench: no ${file} in ${WEB}; run make web`);
if (!fs.existsSync(path.join(CLEAR, "clear.js"))) throw new Error(`bench: no clear.js in ${CLEAR}`);

const game = [];
const clear = [];
for (let run = 0; run < RUNS; ++run) {
  // Side by side in each run, so both meet the same machine load.
  clear.push(await measure(CLEAR, "clear.html", "window.clearOnly = true;", { rest: run === 0 }));
  game.push(await measure(WEB, "?seed=7", MARK_GAME_FRAMES, { rest: run === 0 }));
}

const wire = game[0].wire;
const firstFrame = median(game.map((r) => r.firstFrame));
const board = median(game.map((r) => r.board));
const clearFrame = median(clear.map((r) => r.firstFrame));
console.log(`web bench: ${RUNS} runs, median; headless Chromium, a 390 x 844 phone at 2x`);
console.log(`transferred until the board shows (as served, brotli): ${mb(wire)} (${mb(game[0].body)} unpacked; target <= ${mb(TARGET_BYTES)})`);
for (const line of game[0].files) console.log(`    ${line}`);
console.log(`minimal SDL2 + WebGL2 page, first frame: ${ms(clearFrame)}`);
console.log(`game, first frame: ${ms(firstFrame)} (${(firstFrame / clearFrame).toFixed(2)} x the minimal page; target <= ${TARGET_RATIO} x)`);
console.log(`game, board shown (after its loading screen of about 2 s): ${ms(board)}`);
const share = (value) => `${(value * 100).toFixed(1)} %`;
console.log(`CPU at rest over ${REST_SECONDS} s, in shares of one core (the minimal page, which ` +
            `clears every frame, in brackets): renderer ${share(game[0].renderer)} ` +
            `(${share(clear[0].renderer)}), GPU process ${share(game[0].gpu)} (${share(clear[0].gpu)})`);
