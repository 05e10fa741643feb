#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1, and prints the address to open.

    serve.py [--dir build-web/web] [--port 8080]     (--port 0: any free port)

The .wasm goes out as application/wasm (the browser compiles it as it streams in), and every
file is gzipped for a browser that accepts it. Each answer says "no-cache" and a gzipped one
carries a tag, so the browser asks again and only a file changed by a build comes anew; the
page's service worker keeps the copy for offline play.
"""
import argparse
import gzip
import http.server
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
    ".ttf": "font/ttf",
    ".otf": "font/otf",
}
# PNGs are compressed already.
NOT_GZIPPED = {".png"}


class Handler(http.server.SimpleHTTPRequestHandler):
    gzipped = {}  # (path, mtime, size) -> bytes
    lock = threading.Lock()

    def log_message(self, format, *args):
        pass

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        extension = os.path.splitext(path)[1].lower()
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not os.path.isfile(path) or not wants_gzip or extension in NOT_GZIPPED:
            return super().send_head()
        info = os.stat(path)
        # The service worker asks again with the tag it holds; an unchanged file is not resent.
        tag = f'"{info.st_mtime_ns:x}-{info.st_size:x}-gzip"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        body = self.gzip_of(path)
        self.send_response(200)
        self.send_header("ETag", tag)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Body(body)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    @classmethod
    def gzip_of(cls, path):
        info = os.stat(path)
        key = (path, info.st_mtime_ns, info.st_size)
        with cls.lock:
            if key not in cls.gzipped:
                with open(path, "rb") as file:
                    cls.gzipped[key] = gzip.compress(file.read(), compresslevel=9, mtime=0)
            return cls.gzipped[key]


class _Body:
    """What send_head hands to copyfile: the gzipped bytes, as a file."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default="build-web/web")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--until-stdin-closes", action="store_true",
                        help="end when standard input closes (a test that started it ended)")
    args = parser.parse_args()
    if not os.path.isdir(args.dir):
        sys.exit(f"serve: there is no {args.dir}; build the browser build with make web")
    handler = lambda *a, **k: Handler(*a, directory=args.dir, **k)  # noqa: E731
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    server.daemon_threads = True
    print(f"NumHop: http://{args.host}:{server.server_address[1]}/", flush=True)
    if args.until_stdin_closes:
        threading.Thread(target=lambda: (sys.stdin.read(), os._exit(0)), daemon=True).start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()


if __name__ == "__main__":
    main()
