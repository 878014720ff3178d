#!/usr/bin/env python3
"""Loopback HTTPS synchronisation server for the tests.

    sync_server.py make-certs DIR
        Makes, with the openssl command, a test root A (root_a.pem), a leaf for localhost
        and 127.0.0.1 signed by A (leaf.pem, leaf.key), a second root B (root_b.pem) and
        a public key (public_key.pem).

    sync_server.py serve --cert LEAF --key KEY --token TOKEN
        Serves GET and PUT of /api/snapshot on 127.0.0.1 at a free port and prints
        {"port": N} as its first line. It keeps a revision and a snapshot, checks the
        bearer token, answers a repeated operation_id with its first answer, and logs
        every request. It is driven by one JSON command per line on standard input, each
        answered by one JSON line on standard output; it exits when standard input ends.

Commands:
    {"cmd": "state"}                      -> {"state": {"revision": R, "snapshot": S}}
    {"cmd": "set_state", "state": {...}}  another device's change (revision and snapshot)
    {"cmd": "tokens", "tokens": [T, ...]} the bearer tokens accepted from now on
    {"cmd": "script", "answers": [...]}   answers for the next requests, one each, in order
    {"cmd": "log"}                        -> {"log": [{"method", "target", "headers", "body", "time"}]}
                                          (headers as [name, value] pairs, body in hex,
                                          time in seconds on the server's monotonic clock)
    {"cmd": "clear_log"}
    {"cmd": "release"}                    ends every hanging answer

A scripted answer is an object with any of:
    "pass" (answer as usual), "apply" (do what the request asks, then hang as below),
    "status" (default 200), "headers" {name: value}, "body" (text),
    "pad_to" (spaces appended to the body up to that many bytes),
    "chunked" (send the body in chunked encoding), "truncate" (announce more than is sent,
    then close), "hang" (answer nothing until released, then close), "garbage" (send a
    broken response head).
"""

import argparse
import json
import os
import ssl
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

SNAPSHOT_PATH = "/api/snapshot"


def openssl(*args, cwd):
    subprocess.run(["openssl", *args], cwd=cwd, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_root(name, subject, cwd):
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", name + ".key", "-out", name + ".pem", "-days", "3", "-subj", subject,
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign", cwd=cwd)


def make_certs(directory):
    make_root("root_a", "/CN=Planner Test Root A", directory)
    make_root("root_b", "/CN=Planner Test Root B", directory)
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", "leaf.key", "-out", "leaf.csr", "-subj", "/CN=localhost", cwd=directory)
    with open(os.path.join(directory, "leaf.ext"), "w") as ext:
        ext.write("basicConstraints=CA:FALSE\n"
                  "keyUsage=critical,digitalSignature\n"
                  "extendedKeyUsage=serverAuth\n"
                  "subjectAltName=DNS:localhost,IP:127.0.0.1\n")
    openssl("x509", "-req", "-in", "leaf.csr", "-CA", "root_a.pem", "-CAkey", "root_a.key",
            "-set_serial", "2", "-days", "3", "-extfile", "leaf.ext", "-out", "leaf.pem", cwd=directory)
    openssl("pkey", "-in", "root_b.key", "-pubout", "-out", "public_key.pem", cwd=directory)


class State:
    def __init__(self, token):
        self.lock = threading.Lock()
        self.tokens = {token}
        self.revision = 0
        self.snapshot = None
        self.first_answers = {}
        self.script = []
        self.log = []
        self.release = threading.Event()


STATE = None


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.serve("GET")

    def do_PUT(self):
        self.serve("PUT")

    def do_POST(self):
        self.serve("POST")

    def do_DELETE(self):
        self.serve("DELETE")

    def serve(self, method):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length > 0 else b""
        with STATE.lock:
            STATE.log.append({
                "method": method,
                "target": self.path,
                "headers": [[name, value] for name, value in self.headers.items()],
                "body": body.hex(),
                "time": time.monotonic(),
            })
            scripted = STATE.script.pop(0) if STATE.script else None
        if scripted is None or scripted.get("pass"):
            self.answer(*self.normal(method, body))
        else:
            if scripted.get("apply"):
                self.normal(method, body)
            self.scripted(scripted)

    def normal(self, method, body):
        with STATE.lock:
            if self.headers.get("Authorization") not in {"Bearer " + token for token in STATE.tokens}:
                return 401, b"token refused"
            if self.path != SNAPSHOT_PATH:
                return 404, b"not found"
            if method == "GET":
                state = {"revision": STATE.revision, "snapshot": STATE.snapshot}
                return 200, json.dumps(state, ensure_ascii=False).encode()
            if method != "PUT":
                return 405, b"method not allowed"
            try:
                write = json.loads(body)
                operation, base, snapshot = write["operation_id"], write["base_revision"], write["snapshot"]
            except (ValueError, KeyError, TypeError):
                return 400, b"bad write"
            if operation in STATE.first_answers:
                return STATE.first_answers[operation]
            if base != STATE.revision:
                answer = (409, b"base revision is not current")
            else:
                STATE.revision += 1
                STATE.snapshot = snapshot
                answer = (200, json.dumps({"revision": STATE.revision}).encode())
            STATE.first_answers[operation] = answer
            return answer

    def answer(self, status, body, headers=None):
        self.send_response(status)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        self.wfile.flush()

    def scripted(self, script):
        if script.get("hang") or script.get("apply"):
            STATE.release.wait(60)
            self.close_connection = True
            return
        if script.get("garbage"):
            self.wfile.write(b"NOT HTTP AT ALL\r\n\r\n")
            self.wfile.flush()
            self.close_connection = True
            return
        status = script.get("status", 200)
        body = script.get("body", "").encode()
        if "pad_to" in script:
            body += b" " * (script["pad_to"] - len(body))
        headers = script.get("headers", {})
        if script.get("truncate"):
            self.send_response(status)
            self.send_header("Content-Length", str(len(body) + 100))
            self.end_headers()
            self.wfile.write(body)
            self.wfile.flush()
            self.close_connection = True
        elif script.get("chunked"):
            self.send_response(status)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            for start in range(0, len(body), 65536):
                piece = body[start:start + 65536]
                self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
            self.wfile.write(b"0\r\n\r\n")
            self.wfile.flush()
        else:
            self.answer(status, body, headers)


class Server(ThreadingHTTPServer):
    daemon_threads = True
    context = None

    def finish_request(self, request, client_address):
        # The TLS handshake runs on the request's own thread, so a client that refuses the
        # certificate never holds up the others.
        try:
            tls = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            self.RequestHandlerClass(tls, client_address, self)
        finally:
            try:
                tls.close()
            except OSError:
                pass

    def handle_error(self, request, client_address):
        pass


def control(command):
    name = command.get("cmd")
    with STATE.lock:
        if name == "state":
            return {"state": {"revision": STATE.revision, "snapshot": STATE.snapshot}}
        if name == "set_state":
            STATE.revision = command["state"]["revision"]
            STATE.snapshot = command["state"].get("snapshot")
            return {}
        if name == "tokens":
            STATE.tokens = set(command["tokens"])
            return {}
        if name == "script":
            STATE.script.extend(command["answers"])
            return {}
        if name == "log":
            return {"log": list(STATE.log)}
        if name == "clear_log":
            STATE.log.clear()
            return {}
    if name == "release":
        STATE.release.set()
        return {}
    raise ValueError("unknown command " + repr(name))


def serve(arguments):
    global STATE
    STATE = State(arguments.token)
    server = Server(("127.0.0.1", 0), Handler)
    server.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    server.context.load_cert_chain(arguments.cert, arguments.key)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(json.dumps({"port": server.server_address[1]}), flush=True)
    for line in sys.stdin:
        if not line.strip():
            continue
        try:
            reply = {"ok": True, **control(json.loads(line))}
        except Exception as failure:  # the test sees the failure in the reply
            reply = {"ok": False, "error": str(failure)}
        print(json.dumps(reply, ensure_ascii=False), flush=True)
    STATE.release.set()
    server.shutdown()


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    certs = commands.add_parser("make-certs")
    certs.add_argument("directory")
    run = commands.add_parser("serve")
    run.add_argument("--cert", required=True)
    run.add_argument("--key", required=True)
    run.add_argument("--token", required=True)
    arguments = parser.parse_args()
    if arguments.command == "make-certs":
        make_certs(arguments.directory)
    else:
        serve(arguments)


if __name__ == "__main__":
    main()
