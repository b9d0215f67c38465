#!/usr/bin/env python3
"""A scripted report server for the tests, on 127.0.0.1 only.

Usage: report_server.py <config.json> <records.jsonl>
config: {"requests": N, "answers": [{"status": 200, "delay": 0, "body": "..."}, ...],
         "tls": {"cert": path, "key": path} (optional)}
The n-th request gets the n-th answer (the last one repeats; 200 without any). Prints the
port, then records each request's line, its headers in order and its body (base64) as one
JSON line. Ends after N requests or 300 seconds, whichever comes first (a test stops
it sooner; a loaded machine can take half a minute to reach its first request)."""

import base64
import http.server
import json
import ssl
import sys
import threading
import time

config = json.load(open(sys.argv[1], encoding="utf-8"))
records_path = sys.argv[2]
answers = config.get("answers", []) or [{"status": 200}]
limit = int(config.get("requests", 1))
lock = threading.Lock()
seen = [0]
served = [0]
done = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        with lock:
            index = seen[0]
            seen[0] += 1
            with open(records_path, "a", encoding="utf-8") as out:
                out.write(json.dumps({"line": self.requestline,
                                      "headers": [[k, v] for k, v in self.headers.items()],
                                      "body": base64.b64encode(body).decode("ascii")}) + "\n")
        route = answers[min(index, len(answers) - 1)]
        if route.get("delay"):
            time.sleep(route["delay"])
        payload = route.get("body", "").encode("utf-8")
        try:
            self.send_response(route.get("status", 200))
            if "location" in route:
                self.send_header("Location", route["location"])
            self.send_header("Content-Length", str(len(payload)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(payload)
        except OSError:
            pass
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
done.wait(300)
time.sleep(0.2)
server.shutdown()
