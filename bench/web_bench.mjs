// The browser build's figures, in headless Chromium emulating a phone (bench/README.md), each
// the median of RUNS runs, beside a minimal SDL2 + WebGL 2 page that only clears the screen
// (bench/web/clear.c) in the same runs:
//   - the bytes a first visit transfers until the board shows, in brotli and in gzip;
//   - the time from navigation to the game's first frame and to the board (playable);
//   - the same on a slow 4G line;
//   - the server's bytes for the whole first visit, the service worker's install included;
//   - the CPU time of Chromium's renderer and GPU processes with the board at rest.
// Usage: node bench/web_bench.mjs [--web build-web/web] [--web-test build-web/web-test] [--clear build-web/bench-clear] [--runs 3]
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
// The page's test build: its report finds a card to hop to, which ends the tutorial's hand
// before the CPU at rest is measured.
const WEB_TEST = path.resolve(ROOT, option("--web-test", "build-web/web-test"));
const CLEAR = path.resolve(ROOT, option("--clear", "build-web/bench-clear"));
const RUNS = Number(option("--runs", "3"));

const TARGET_BROTLI_BYTES = 1.0e6;
const TARGET_GZIP_BYTES = 1.4e6;
const TARGET_FIRST_FRAME_RATIO = 1.5;  // x the minimal page's first frame
const TARGET_SLOW_PLAYABLE_MS = 8000;
const TARGET_VISIT_RATIO = 1.1;  // the server's bytes for a first visit over those until the board
const REST_SECONDS = 10;
const LOAD_TIMEOUT_MS = 120000;
const WORKER_TIMEOUT_MS = 60000;

// DevTools' throttling of a slow 4G line; null leaves the network as it is (127.0.0.1).
const NETWORKS = {
  local: null,
  slow4g: { offline: false, latency: 150,  // ms; the throughputs in bytes a second
            downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 },
};
// The Accept-Encoding the browser sends (null: its own, brotli among them); the server sends
// the build's copy in the best of them.
const ACCEPT_ENCODING = { brotli: null, gzip: "gzip" };

// The page marks the game's first frame and the board shown (the loading screen gone) with
// performance marks; the minimal page marks its first frame with the same name.
const FIRST_FRAME_MARK = "numhop-first-frame";
const BOARD_MARK = "numhop-board";

// For a page that does not set the marks: the same two moments, in performance.now() time,
// read off the game's report (a test build's) once a frame until the board shows. The report
// costs the game some time, so those figures err on the slow side; it stops as soon as the
// page's own marks appear.
const MARK_FROM_REPORT = `(() => {
  const marked = () => performance.getEntriesByName("${FIRST_FRAME_MARK}").length > 0;
  const poll = () => {
    const M = window.Module;
    if (marked()) return;
    if (M && M.calledRun && M._numhop_report_json) {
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

const READ_MARKS = `(() => {
  const at = (name) => performance.getEntriesByName(name)[0]?.startTime;
  const firstFrame = at("${FIRST_FRAME_MARK}");
  return firstFrame !== undefined
    ? { firstFrame, board: at("${BOARD_MARK}"), source: "marks" }
    : { firstFrame: window.firstFrameAt, board: window.boardAt, source: "report" };
})()`;

// The number of files in the service worker's cache once it is active, else null.
const WORKER_CACHED = `(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  if (registration?.active?.state !== "activated") return null;
  const names = (await caches.keys()).filter((name) => name.startsWith("numhop-"));
  if (names.length === 0) return null;
  return (await (await caches.open(names[0])).keys()).length;
})()`;

const sum = (values) => values.reduce((total, value) => total + value, 0);
const fileName = (url) => path.basename(new URL(url, "http://host").pathname) || "/";
const ms = (value) => `${Math.round(value)} ms`;
const mb = (value) => `${(value / 1e6).toFixed(2)} MB`;
const kb = (value) => `${Math.round(value / 1e3)} KB`;
const share = (value) => `${(value * 100).toFixed(1)} %`;
const verdict = (ok) => (ok ? "yes" : "NO");

/** The page's bytes per response, as they came over the wire (headers included). */
function countTransfer(tab, connection) {
  const requests = new Map();
  connection.on((message) => {
    if (message.sessionId !== tab.sessionId) return;
    if (message.method === "Network.responseReceived") {
      const { url, headers } = message.params.response;
      const coding = Object.entries(headers).find(([name]) => /^content-encoding$/i.test(name));
      requests.set(message.params.requestId,
                   { url, wire: 0, coding: coding ? coding[1] : "identity" });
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

/** One hop ends the tutorial, whose hand would otherwise pulse on: false where the build has
 *  no report to find a cell by. */
async function hopOnce(tab) {
  let report;
  try {
    report = await tab.report();
  } catch (error) {
    return false;
  }
  if (!report) return false;
  const cell = plusNeighbour(report);
  await touchCell(tab, report, cell);
  await waitFor("the hop", async () => {
    const now = await tab.report();
    return now.player.X === cell.X && now.player.Y === cell.Y && !now.player.isMoving;
  });
  return true;
}

async function restingCpu(browser) {
  const before = cpuSeconds(browser.child.pid);
  await sleep(REST_SECONDS * 1000);
  const after = cpuSeconds(browser.child.pid);
  return { renderer: (after.renderer - before.renderer) / REST_SECONDS,
           gpu: (after.gpu - before.gpu) / REST_SECONDS };
}

/**
 * One first visit: a fresh profile and a fresh server. `game` waits for the board as well as
 * the first frame; `worker` then waits for the service worker's cache and sums what the
 * server sent; `rest` measures the CPU at rest at the end.
 */
async function visit({ dir, page, game, network = "local", encodings = "brotli",
                       worker = false, rest = false }) {
  const server = await serve(dir, { log: true });
  const browser = await launch();
  try {
    const tab = await openTab(browser, { beforeScript: game ? MARK_FROM_REPORT : "" });
    const accept = ACCEPT_ENCODING[encodings];
    if (accept)
      await tab.send("Network.setExtraHTTPHeaders", { headers: { "Accept-Encoding": accept } });
    if (NETWORKS[network]) await tab.send("Network.emulateNetworkConditions", NETWORKS[network]);
    const requests = countTransfer(tab, browser.connection);
    await tab.navigate(server.url + page);
    // The marks hold the moments; polling them slowly costs the page little and changes nothing.
    const marks = await waitFor(`the marks ${FIRST_FRAME_MARK}${game ? ` and ${BOARD_MARK}` : ""}`,
      async () => {
        const m = await tab.evaluate(READ_MARKS);
        return m.firstFrame !== undefined && (!game || m.board !== undefined) ? m : null;
      }, LOAD_TIMEOUT_MS, 200);
    const result = { firstFrame: marks.firstFrame, board: game ? marks.board : marks.firstFrame,
                     source: marks.source };
    await sleep(300);  // the last response's loadingFinished
    result.wire = sum([...requests.values()].map((r) => r.wire));
    result.files = [...requests.values()].map((r) => ({ name: fileName(r.url), wire: r.wire,
                                                        coding: r.coding }));
    if (worker) {
      result.cached = await waitFor("the service worker's cache", () => tab.evaluate(WORKER_CACHED),
                                    WORKER_TIMEOUT_MS, 200).catch(() => null);
      await sleep(500);  // its last answers logged
      result.visit = [...server.answers];
    }
    if (rest) {
      result.hopped = game && await hopOnce(tab);
      await sleep(2000);  // the board's slides done
      Object.assign(result, await restingCpu(browser));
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

for (const file of ["index.html", "numhop.js", "numhop.wasm"])
  if (!fs.existsSync(path.join(WEB, file)))
    throw new Error(`bench: no ${file} in ${WEB}; run make web`);
if (!fs.existsSync(path.join(CLEAR, "clear.js"))) throw new Error(`bench: no clear.js in ${CLEAR}`);

const GAME = { dir: WEB, page: "?seed=7", game: true };
const MINIMAL = { dir: CLEAR, page: "clear.html", game: false };
const runs = [];
for (let run = 0; run < RUNS; ++run) {
  // Side by side in each run, so that both pages meet the same load of the machine.
  const first = run === 0;
  const clear = await visit({ ...MINIMAL, rest: first });
  const brotli = await visit({ ...GAME, worker: true });
  const resting = first ? await visit({ ...GAME, dir: WEB_TEST, rest: true }) : null;
  const gzip = await visit({ ...GAME, encodings: "gzip" });
  const clearSlow = await visit({ ...MINIMAL, network: "slow4g" });
  const slow = await visit({ ...GAME, network: "slow4g" });
  runs.push({ clear, brotli, resting, gzip, clearSlow, slow });
  console.log(`run ${run + 1} of ${RUNS}: game first frame ${ms(brotli.firstFrame)}, ` +
              `board ${ms(brotli.board)}; minimal page ${ms(clear.firstFrame)}; ` +
              `slow 4G board ${ms(slow.board)}`);
}

const of = (visitName, figure) => median(runs.map((r) => r[visitName][figure]));
const first = runs[0];
const rows = [];
const row = (figure, value, target = "", ok = null) =>
  rows.push([figure, value, target, ok === null ? "" : verdict(ok)]);

const brotliBytes = of("brotli", "wire");
const gzipBytes = of("gzip", "wire");
row("transferred until the board, brotli", mb(brotliBytes), `<= ${mb(TARGET_BROTLI_BYTES)}`,
    brotliBytes <= TARGET_BROTLI_BYTES);
row("transferred until the board, gzip", mb(gzipBytes), `<= ${mb(TARGET_GZIP_BYTES)}`,
    gzipBytes <= TARGET_GZIP_BYTES);
const clearFrame = of("clear", "firstFrame");
const gameFrame = of("brotli", "firstFrame");
row("first frame, minimal page", ms(clearFrame));
row("first frame, game", `${ms(gameFrame)} (${(gameFrame / clearFrame).toFixed(2)} x)`,
    `<= ${TARGET_FIRST_FRAME_RATIO} x minimal`, gameFrame <= TARGET_FIRST_FRAME_RATIO * clearFrame);
row("playable (board shown), game", ms(of("brotli", "board")));
row("slow 4G first frame, minimal page", ms(of("clearSlow", "firstFrame")));
row("slow 4G first frame, game", ms(of("slow", "firstFrame")));
const slowBoard = of("slow", "board");
row("slow 4G playable, game", ms(slowBoard), `<= ${ms(TARGET_SLOW_PLAYABLE_MS)}`,
    slowBoard <= TARGET_SLOW_PLAYABLE_MS);

// What the server sent for the whole visit (its bodies) over what the page took until the board.
const visitRatio = median(runs.map((r) => sum(r.brotli.visit.map((a) => a.bytes)) / r.brotli.wire));
const workerReady = runs.every((r) => r.brotli.cached);
row("server bytes, first visit with the service worker",
    `${visitRatio.toFixed(3)} x until the board` +
    (workerReady ? "" : " (the worker was not ready in every run)"),
    `<= ${TARGET_VISIT_RATIO} x`, workerReady && visitRatio <= TARGET_VISIT_RATIO);
const hand = first.resting.hopped ? "" : " (tutorial's hand moving)";
row(`CPU at rest over ${REST_SECONDS} s, game${hand}`,
    `renderer ${share(first.resting.renderer)}, GPU ${share(first.resting.gpu)}`);
row("CPU at rest, minimal page (clears every frame)",
    `renderer ${share(first.clear.renderer)}, GPU ${share(first.clear.gpu)}`);

const source = first.brotli.source === "marks" ? "the page's performance marks"
  : "the game's report, read each frame";
console.log(`\nweb bench: median of ${RUNS} runs; headless Chromium, a 390 x 844 phone at 2x, ` +
            `a fresh profile each visit; moments from ${source}`);
const HEADS = ["figure", "value", "target", "met"];
const widths = HEADS.map((head, i) => Math.max(head.length, ...rows.map((r) => r[i].length)));
const line = (cells) => cells.map((cell, i) => cell.padEnd(widths[i])).join("  ").trimEnd();
console.log(line(HEADS));
console.log(line(widths.map((w) => "-".repeat(w))));
for (const r of rows) console.log(line(r));

// What the figures are made of, from the first run.
const listed = (files) => files.map((f) => `${f.name} ${kb(f.wire)} (${f.coding})`).join(", ");
for (const [name, result] of [["brotli", first.brotli], ["gzip", first.gzip]])
  console.log(`\n${name} visit, until the board: ${listed(result.files)}`);
// The server's answers the page's own requests do not account for: the service worker's.
const pageFiles = first.brotli.files.map((f) => f.name);
const workers = [];
for (const answer of first.brotli.visit) {
  const i = pageFiles.indexOf(fileName(answer.path));
  if (i >= 0) pageFiles.splice(i, 1);
  else workers.push(answer);
}
const statuses = {};
for (const answer of workers) statuses[answer.status] = (statuses[answer.status] ?? 0) + 1;
const counted = Object.entries(statuses).map(([status, n]) => `${n} x ${status}`).join(", ");
const sent = workers.filter((a) => a.bytes > 0).map((a) => `${fileName(a.path)} ${kb(a.bytes)}`);
console.log(`the service worker's install (${first.brotli.cached ?? "no"} files in its cache): ` +
            `${workers.length} answers (${counted}), ${kb(sum(workers.map((a) => a.bytes)))}: ` +
            sent.join(", "));
console.log(`the server sent ${kb(sum(first.brotli.visit.map((a) => a.bytes)))} in all (bodies); ` +
            `the page took ${kb(first.brotli.wire)} until the board (headers included)`);
