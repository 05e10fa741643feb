#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1, and prints the address to open.

    serve.py [--dir build-web/web] [--port 8080] [--log]     (--port 0: any free port)

It answers as a real host of the game should (docs/web.md, Hosting): HTTP/1.1, the .wasm as
application/wasm (the browser compiles it as it streams in), the build's FILE.br or FILE.gz
for a browser that accepts brotli or gzip (with Content-Encoding and Vary: Accept-Encoding),
an ETag made of each answer's bytes and a Last-Modified, and 304 to a browser that holds them
already. Every file is revalidated (Cache-Control: no-cache) but one whose name carries a hash
of its contents (name.0123abcd.ext), which may be kept for a year unasked.
"""
import argparse
import email.utils
import errno
import hashlib
import http.server
import os
import re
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
# The precompressed copies the build writes beside each file, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
REVALIDATE = "no-cache"
IMMUTABLE = "public, max-age=31536000, immutable"
HASHED_NAME = re.compile(r"\.[0-9a-f]{8,}\.[^./]+$")


def accepted_encodings(header):
    """The codings of an Accept-Encoding header that the browser takes (q > 0)."""
    taken = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = 1.0
        match = re.search(r"q\s*=\s*([0-9.]+)", params)
        if match:
            try:
                quality = float(match.group(1))
            except ValueError:
                quality = 0.0
        if name and quality > 0:
            taken.add(name.strip().lower())
    return taken


def cache_control(path):
    return IMMUTABLE if HASHED_NAME.search(os.path.basename(path)) else REVALIDATE


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    log_answers = False
    tags = {}  # (path, mtime, size) -> ETag made of the file's bytes
    lock = threading.Lock()

    def log_message(self, format, *args):
        pass

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")

    def list_directory(self, path):
        self.send_error(404, "No such file")
        return None

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()  # a redirect to the folder's "/", or 404
        encoding, sent = self.representation(path)
        info = os.stat(sent)
        tag = self.tag_of(sent, info)
        modified = email.utils.formatdate(info.st_mtime, usegmt=True)
        status = 304 if self.not_modified(tag, info) else 200
        self.send_response(status)
        self.send_header("Cache-Control", cache_control(path))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        if status == 304:
            self.send_header("Content-Length", "0")
            self.end_headers()
            self.log_answer(status, encoding, 0)
            return None
        self.send_header("Content-Type", self.guess_type(path))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(info.st_size))
        self.end_headers()
        self.log_answer(status, encoding, 0 if self.command == "HEAD" else info.st_size)
        return open(sent, "rb")

    def representation(self, path):
        """(coding, file): the build's compressed copy the browser takes, else the file.
        A copy older than its file is stale (the file was changed after the build); whole
        seconds, as a copy of the folder may keep no more of the times."""
        taken = accepted_encodings(self.headers.get("Accept-Encoding"))
        written = int(os.stat(path).st_mtime)
        for encoding, suffix in ENCODINGS:
            copy = path + suffix
            if encoding in taken and os.path.isfile(copy) and int(os.stat(copy).st_mtime) >= written:
                return encoding, copy
        return None, path

    def not_modified(self, tag, info):
        """If-None-Match decides where it is given, If-Modified-Since where it is not."""
        matches = self.headers.get("If-None-Match")
        if matches is not None:
            held = {t.strip().removeprefix("W/") for t in matches.split(",")}
            return "*" in held or tag in held
        since = self.headers.get("If-Modified-Since")
        if since is None:
            return False
        try:
            when = email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError):
            return False
        return int(info.st_mtime) <= when

    @classmethod
    def tag_of(cls, path, info):
        # Made of the bytes, not the time: a rebuild that writes the same file again keeps its
        # tag, and the browser's copy stays good.
        key = (path, info.st_mtime_ns, info.st_size)
        with cls.lock:
            if key not in cls.tags:
                digest = hashlib.sha256()
                with open(path, "rb") as file:
                    for block in iter(lambda: file.read(1 << 20), b""):
                        digest.update(block)
                cls.tags[key] = f'"{digest.hexdigest()[:20]}"'
            return cls.tags[key]

    def log_answer(self, status, encoding, size):
        # One line an answer on standard output (--log): the tests count the bytes sent.
        if self.log_answers:
            with self.lock:
                print(f"served {self.command} {self.path} {status} {encoding or 'identity'} {size}",
                      flush=True)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that goes away mid-answer (a closed tab, a dropped download) is no fault.
        if isinstance(sys.exc_info()[1], ConnectionError):
            return
        super().handle_error(request, client_address)


def open_server(host, port, directory):
    handler = lambda *a, **k: Handler(*a, directory=directory, **k)  # noqa: E731
    try:
        server = Server((host, port), handler)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            sys.exit(f"serve: port {port} of {host} is taken; choose another with PORT=…, "
                     "or PORT=0 for any free one")
        sys.exit(f"serve: cannot listen on {host}:{port} ({error.strerror})")
    server.daemon_threads = True
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dir", default="build-web/web")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--log", action="store_true",
                        help="print a line for every answer: its status, coding and bytes")
    parser.add_argument("--until-stdin-closes", action="store_true",
                        help="end when standard input closes (a test that started it ended)")
    args = parser.parse_args()
    if not os.path.isdir(args.dir):
        sys.exit(f"serve: there is no {args.dir}; build the browser build with make web")
    Handler.log_answers = args.log
    server = open_server(args.host, args.port, args.dir)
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
