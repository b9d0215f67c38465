#!/usr/bin/env python3
"""A mod server for the mods tests, on 127.0.0.1 only.

Usage: mod_server_stub.py <config.json> <records.jsonl>
config: {"requests": N, "root": folder (files served from <root>/<id>/<path>),
         "routes": {"/mods/catalog": {"status": 200, "body": "...", "body_file": path,
                                      "stream": bytes (sent without a length until closed),
                                      "trickle": {"bytes": n, "every": seconds, "for": seconds}}}}
A trickle announces 1 MiB and sends n bytes every so many seconds, for so long at most.
A route names a raw request path; the others are read from the root. Prints the port,
then records each request (method, path, status) as one JSON line. Stops after N
requests or 20 seconds, whichever comes first."""

import http.server
import json
import os
import sys
import threading
import time
import urllib.parse

config = json.load(open(sys.argv[1], encoding="utf-8"))
records_path = sys.argv[2]
routes = config.get("routes", {})
root = config.get("root")
limit = int(config.get("requests", 1))
lock = threading.Lock()
served = [0]
done = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def payload(self):
        route = routes.get(self.path)
        if route is not None:
            if "body_file" in route:
                return route.get("status", 200), open(route["body_file"], "rb").read(), route
            return route.get("status", 200), route.get("body", "").encode("utf-8"), route
        prefix = "/mods/files/"
        if root and self.path.startswith(prefix):
            mod_id, _, rest = self.path[len(prefix):].partition("/")
            mod_id = urllib.parse.unquote(mod_id, errors="surrogateescape")
            rest = urllib.parse.unquote(rest, errors="surrogateescape")
            full = os.path.realpath(os.path.join(root, mod_id, rest))
            if full.startswith(os.path.realpath(root) + os.sep) and os.path.isfile(full):
                return 200, open(full, "rb").read(), {}
        return 404, b"not here", {}

    def stream(self, count):
        self.send_response(200)
        self.send_header("Connection", "close")
        self.end_headers()
        chunk = b"x" * 65536
        sent = 0
        try:
            while sent < count:
                piece = chunk[: min(len(chunk), count - sent)]
                self.wfile.write(piece)
                sent += len(piece)
        except OSError:
            pass

    def trickle(self, plan):
        self.send_response(200)
        self.send_header("Content-Length", str(1024 * 1024))
        self.send_header("Connection", "close")
        self.end_headers()
        end = time.monotonic() + float(plan.get("for", 18))
        try:
            while time.monotonic() < end:
                self.wfile.write(b"x" * int(plan.get("bytes", 4)))
                self.wfile.flush()
                time.sleep(float(plan.get("every", 2)))
        except OSError:
            pass

    def do_GET(self):
        status, body, route = self.payload()
        # Recorded before the reply, so a client that has its answer finds the record.
        with lock:
            with open(records_path, "a", encoding="utf-8") as out:
                out.write(json.dumps({"method": self.command, "path": self.path,
                                      "status": status}) + "\n")
        if "stream" in route:
            self.stream(int(route["stream"]))
        elif "trickle" in route:
            self.trickle(route["trickle"])
        else:
            self.send_response(status)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.end_headers()
            try:
                self.wfile.write(body)
            except OSError:
                pass
        with lock:
            served[0] += 1
            if served[0] >= limit:
                done.set()
        self.close_connection = True


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
done.wait(20)
time.sleep(0.2)
server.shutdown()
