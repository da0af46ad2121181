#!/usr/bin/python3
"""A scripted POP3 peer on loopback for the client's tests.

  pop_fake_server.py SCRIPT.json LOG PORTFILE

SCRIPT is a list of steps: {"greeting": [chunks]} first, then {"expect": "USER", "reply": [chunks], "close": bool}.
Each chunk is sent by itself (a short pause between chunks). Every line received is appended to LOG.
"""
import json
import socket
import sys
import time

steps = json.load(open(sys.argv[1]))
log = open(sys.argv[2], "w")
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", 0))
s.listen(1)
with open(sys.argv[3] + ".tmp", "w") as f:
    f.write(str(s.getsockname()[1]))
import os
os.rename(sys.argv[3] + ".tmp", sys.argv[3])
s.settimeout(20)
c, _ = s.accept()
c.settimeout(20)


def send(chunks):
    for chunk in chunks:
        c.sendall(chunk.encode("latin-1"))
        if len(chunks) > 1:
            time.sleep(0.002)


buffer = b""
for step in steps:
    if "greeting" in step:
        send(step["greeting"])
        continue
    while b"\r\n" not in buffer:
        try:
            data = c.recv(4096)
        except socket.timeout:
            data = b""
        if not data:
            log.close()
            sys.exit(0)
        buffer += data
    line, buffer = buffer.split(b"\r\n", 1)
    log.write(line.decode("latin-1") + "\n")
    log.flush()
    send(step.get("reply", []))
    if step.get("close"):
        c.close()
        log.close()
        sys.exit(0)
# Whatever else comes is logged until the client closes.
c.settimeout(1)
try:
    while True:
        data = c.recv(4096)
        if not data:
            break
        buffer += data
except socket.timeout:
    pass
for line in buffer.split(b"\r\n"):
    if line:
        log.write(line.decode("latin-1") + "\n")
log.close()
