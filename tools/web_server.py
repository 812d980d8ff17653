#!/usr/bin/python3
"""Serves the browser page's folder over HTTP as a web host should: each file's gzip copy
(FILE.gz, made by the build) with its encoding where the browser takes gzip, the wasm as
application/wasm, and the service worker and the page never from a stale HTTP cache.

    tools/web_server.py FOLDER [--port PORT] [--bind ADDRESS]

tools/serve-web.sh runs it; tools/web-smoke.py serves the page through it."""
import argparse
import functools
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".data": "application/octet-stream",
         ".webmanifest": "application/manifest+json", ".js": "text/javascript",
         ".html": "text/html; charset=utf-8", ".ico": "image/x-icon", ".png": "image/png"}
# Checked on every load, so a new build reaches the player at once (sw.js names its cache).
FRESH = {"/sw.js", "/index.html", "/", "/manifest.webmanifest"}


class PageHandler(http.server.SimpleHTTPRequestHandler):
    quiet = False

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        if not os.path.isfile(path) or path.endswith(".gz"):
            self.send_error(404, "not found")
            return None
        sent = path + ".gz" if accepts_gzip and os.path.isfile(path + ".gz") else path
        try:
            body = open(sent, "rb")
        except OSError:
            self.send_error(404, "not found")
            return None
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], self.guess_type(path)))
        if sent != path:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        route = self.path.split("?", 1)[0]
        self.send_header("Cache-Control", "no-cache" if route in FRESH else "max-age=3600")
        self.end_headers()
        return body

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def server(folder, port=0, bind="127.0.0.1", quiet=False):
    handler = functools.partial(type("Handler", (PageHandler,), {"quiet": quiet}), directory=folder)
    return http.server.ThreadingHTTPServer((bind, port), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    httpd = server(args.folder, args.port, args.bind)
    print(f"Canopy in the browser: http://{args.bind}:{httpd.server_port}/ (Ctrl+C stops it)", flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
