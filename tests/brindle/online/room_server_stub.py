#!/usr/bin/env python3
"""A scripted room server for the client's tests, on 127.0.0.1 only.

Usage: room_server_stub.py <config.json> <records.jsonl>
config: {"requests": N, "routes": {"GET /rooms": {"status": 200, "body": "...", "delay": 0}},
         "tls": {"cert": path, "key": path} (optional)}
Prints the port, then records each request (method, path, content type, body) as one JSON
line. Stops after N requests or 20 seconds, whichever comes first."""

import http.server
import json
import ssl
import sys
import threading
import time

config = json.load(open(sys.argv[1], encoding="utf-8"))
records_path = sys.argv[2]
routes = config.get("routes", {})
limit = int(config.get("requests", 1))
lock = threading.Lock()
served = [0]
done = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        with lock, open(records_path, "a", encoding="utf-8") as out:
            out.write(json.dumps({"method": self.command, "path": self.path,
                                  "type": self.headers.get("Content-Type"),
                                  "body": body.decode("utf-8", "replace")}) + "\n")
        route = routes.get(self.command + " " + self.path, {"status": 404, "body": ""})
        if route.get("delay"):
            time.sleep(route["delay"])
        payload = route.get("body", "").encode("utf-8")
        self.send_response(route.get("status", 200))
        if "location" in route:
            self.send_header("Location", route["location"])
        self.send_header("Content-Length", str(len(payload)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(payload)
        with lock:
            served[0] += 1
            if served[0] >= limit:
                done.set()

    do_GET = answer
    do_POST = answer


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
if "tls" in config:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(config["tls"]["cert"], config["tls"]["key"])
    server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
done.wait(20)
time.sleep(0.2)
server.shutdown()
