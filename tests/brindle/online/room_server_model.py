#!/usr/bin/env python3
"""A small room server that keeps its rooms, for the end-to-end session test, on
127.0.0.1 only.

Usage: room_server_model.py <config.json> <records.jsonl>
The config is not read. Prints the port, then records each request (method, path, body)
as one JSON line. Stops after 20 seconds."""

import http.server
import json
import sys
import threading
import time

records_path = sys.argv[2]
lock = threading.Lock()
rooms = {}
counter = [0]


def next_id(prefix):
    counter[0] += 1
    return prefix + str(counter[0])


def listed(room):
    out = dict(room["info"])
    out["room_code"] = room["code"]
    out["current_players"] = len(room["members"])
    out["members"] = [{"member_id": m, "display_name": n, "is_host": m == room["host"]}
                      for m, n in room["members"].items()]
    return out


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, status, value):
        payload = json.dumps(value).encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(payload)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(payload)

    def answer(self):
        length = int(self.headers.get("Content-Length") or 0)
        raw = self.rfile.read(length) if length else b""
        body = json.loads(raw) if raw else {}
        with lock:
            with open(records_path, "a", encoding="utf-8") as out:
                out.write(json.dumps({"method": self.command, "path": self.path, "body": body}) + "\n")
            self.route(body)

    def route(self, body):
        parts = self.path.strip("/").split("/")
        if self.command == "GET" and parts == ["rooms"]:
            return self.reply(200, {"rooms": [listed(r) for r in rooms.values()]})
        if self.command == "POST" and parts == ["rooms", "create"]:
            code, host = next_id("R"), next_id("m")
            rooms[code] = {"code": code, "info": body, "host": host, "secret": next_id("s"),
                           "members": {host: body.get("host_name", "")}, "tokens": set()}
            return self.reply(200, {"room_code": code, "host_secret": rooms[code]["secret"], "member_id": host})
        if len(parts) < 2 or parts[1] not in rooms:
            return self.reply(404, {"error": "room not found"})
        room = rooms[parts[1]]
        action = parts[2] if len(parts) > 2 else ""
        if self.command == "GET" and action == "":
            return self.reply(200, {"room": listed(room)})
        if action == "join_attempt":
            token = next_id("t")
            room["tokens"].add(token)
            return self.reply(200, {"join_attempt_id": next_id("a"), "join_token": token, "room": listed(room)})
        if action == "join":
            if body.get("join_token") not in room["tokens"]:
                return self.reply(403, {"error": "bad join token"})
            member = next_id("m")
            room["members"][member] = body.get("display_name", "")
            return self.reply(200, {"member_id": member})
        if action == "heartbeat":
            if body.get("member_id") not in room["members"]:
                return self.reply(404, {"error": "member not found"})
            if body.get("host_secret") == room["secret"] and "room" in body:
                room["info"] = body["room"]
            return self.reply(200, {})
        if action == "remove_member":
            if body.get("host_secret") != room["secret"]:
                return self.reply(403, {"error": "not the host"})
            room["members"].pop(body.get("member_id"), None)
            return self.reply(200, {})
        if action == "leave":
            room["members"].pop(body.get("member_id"), None)
            return self.reply(200, {})
        return self.reply(404, {"error": "unknown request"})

    do_GET = answer
    do_POST = answer


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
time.sleep(20)
server.shutdown()
