// scripts/web/serve.py answers as a host of the game should: the build's compressed copies by
// what the browser accepts, the right types, tags and times, 304 to what the browser holds.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import net from "node:net";
import os from "node:os";
import path from "node:path";
import test from "node:test";
import zlib from "node:zlib";
import { SERVE, serve } from "./browser.mjs";

const BUILT = new Date("2026-05-01T12:00:00Z");
const LATER = new Date("2026-05-01T12:00:05Z");

/** A folder as the build leaves it: files with their .br and .gz beside them, and a few odd
 *  ones (a copy older than its file, a hashed name, a PNG without copies). */
function makeFolder() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `numhop-serve-${process.pid}-`));
  const write = (name, data, when = BUILT) => {
    fs.writeFileSync(path.join(dir, name), data);
    fs.utimesSync(path.join(dir, name), when, when);
  };
  const withCopies = (name, text, when = BUILT) => {
    write(name, text);
    write(name + ".br", zlib.brotliCompressSync(text), when);
    write(name + ".gz", zlib.gzipSync(text), when);
  };
  withCopies("index.html", "<p>the page</p>".repeat(50));
  withCopies("game.wasm", "\0asm the game ".repeat(200));
  withCopies("stale.js", "edited after the build".repeat(20));
  write("stale.js", "edited after the build, later".repeat(20), LATER);
  write("app.0123abcd.js", "a file named after its contents");
  write("icon.png", "\x89PNG not really");
  return dir;
}

/** A raw request (no decompression): {status, headers, body}. */
function get(url, headers = {}, method = "GET") {
  return new Promise((resolve, reject) => {
    const request = http.request(url, { method, headers }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    });
    request.on("error", reject);
    request.end();
  });
}

test("each file goes out as the build's copy the browser accepts, with its type", async () => {
  const dir = makeFolder();
  const server = await serve(dir);
  const revalidate = "no-cache";
  const immutable = "public, max-age=31536000, immutable";
  const cases = [
    // accepted codings,  path,             sent,       coding,  type,               caching
    ["br, gzip, deflate", "game.wasm",       "game.wasm.br", "br", "application/wasm", revalidate],
    ["gzip, deflate",     "game.wasm",       "game.wasm.gz", "gzip", "application/wasm", revalidate],
    ["gzip;q=1, br;q=0",  "game.wasm",       "game.wasm.gz", "gzip", "application/wasm", revalidate],
    ["",                  "game.wasm",       "game.wasm",    undefined, "application/wasm", revalidate],
    ["identity",          "game.wasm",       "game.wasm",    undefined, "application/wasm", revalidate],
    ["br",                "",                "index.html.br", "br", "text/html; charset=utf-8", revalidate],
    ["br",                "?seed=7",         "index.html.br", "br", "text/html; charset=utf-8", revalidate],
    ["br, gzip",          "stale.js",        "stale.js",     undefined, "text/javascript; charset=utf-8", revalidate],
    ["br, gzip",          "app.0123abcd.js", "app.0123abcd.js", undefined, "text/javascript; charset=utf-8", immutable],
    ["br, gzip",          "icon.png",        "icon.png",     undefined, "image/png", revalidate],
  ];
  try {
    for (const [accepted, name, sent, coding, type, caching] of cases) {
      const what = `${name || "/"} for "${accepted}"`;
      const answer = await get(server.url + name, { "Accept-Encoding": accepted });
      const expected = fs.readFileSync(path.join(dir, sent));
      assert.equal(answer.status, 200, what);
      assert.ok(answer.body.equals(expected), `${what}: not the bytes of ${sent}`);
      assert.equal(answer.headers["content-encoding"], coding, what);
      assert.equal(answer.headers["content-type"], type, what);
      assert.equal(answer.headers["content-length"], String(expected.length), what);
      assert.equal(answer.headers["cache-control"], caching, what);
      assert.equal(answer.headers.vary, "Accept-Encoding", what);
      assert.match(answer.headers.etag, /^"[0-9a-f]{20}"$/, what);
      assert.equal(answer.headers["last-modified"],
                   fs.statSync(path.join(dir, sent)).mtime.toUTCString(), what);
    }
    assert.equal((await get(server.url + "missing.js")).status, 404);
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test("a browser that holds the answer's tag or time gets 304 and no body", async () => {
  const dir = makeFolder();
  const server = await serve(dir);
  try {
    const first = await get(server.url + "game.wasm", { "Accept-Encoding": "br" });
    const { etag } = first.headers;
    const modified = first.headers["last-modified"];
    const cases = [
      // request headers,                                              status
      [{ "If-None-Match": etag }, 304],
      [{ "If-None-Match": `"elsewhere", W/${etag}` }, 304],
      [{ "If-None-Match": "*" }, 304],
      // If-None-Match decides where it is given, whatever the time says
      [{ "If-None-Match": '"elsewhere"', "If-Modified-Since": modified }, 200],
      [{ "If-Modified-Since": modified }, 304],
      [{ "If-Modified-Since": new Date(BUILT - 60000).toUTCString() }, 200],
      [{ "If-Modified-Since": "not a date" }, 200],
      // the gzip copy is another answer, with a tag of its own
      [{ "If-None-Match": etag, "Accept-Encoding": "gzip" }, 200],
    ];
    for (const [headers, status] of cases) {
      const answer = await get(server.url + "game.wasm", { "Accept-Encoding": "br", ...headers });
      const what = JSON.stringify(headers);
      assert.equal(answer.status, status, what);
      if (status === 304) {
        assert.equal(answer.body.length, 0, what);
        assert.equal(answer.headers.etag, etag, what);
        assert.equal(answer.headers["cache-control"], "no-cache", what);
      }
    }
    // The tag is made of the bytes: the same file written again keeps it.
    const copy = path.join(dir, "game.wasm.br");
    fs.writeFileSync(copy, fs.readFileSync(copy));
    const again = await get(server.url + "game.wasm", { "Accept-Encoding": "br", "If-None-Match": etag });
    assert.equal(again.status, 304);
  } finally {
    server.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

/** serve.py run to its end: {code, out, err}. */
function runServe(args) {
  return new Promise((resolve) => {
    const child = spawn("python3", [SERVE, ...args], { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    let err = "";
    child.stdout.on("data", (chunk) => { out += chunk; });
    child.stderr.on("data", (chunk) => { err += chunk; });
    child.on("exit", (code) => resolve({ code, out, err }));
  });
}

test("port 0 takes a free port and says which; a taken port is one line, no traceback", async () => {
  const dir = makeFolder();
  const taken = net.createServer();
  await new Promise((resolve) => taken.listen(0, "127.0.0.1", resolve));
  const port = taken.address().port;
  try {
    const free = await serve(dir);
    assert.match(free.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    assert.notEqual(free.url, "http://127.0.0.1:0/");
    assert.equal((await get(free.url)).status, 200);
    free.close();

    const cases = [
      // arguments,                                  what stderr says
      [["--dir", dir, "--port", String(port)], new RegExp(`^serve: port ${port} of 127\\.0\\.0\\.1 is taken; .*PORT=0.*\\n$`)],
      [["--dir", path.join(dir, "none"), "--port", "0"], /^serve: there is no .*make web\n$/],
    ];
    for (const [args, message] of cases) {
      const { code, out, err } = await runServe(args);
      assert.equal(code, 1, args.join(" "));
      assert.equal(out, "");
      assert.match(err, message);
      assert.doesNotMatch(err, /Traceback/);
    }
  } finally {
    taken.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
