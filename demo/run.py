#!/usr/bin/env python3
"""The whole road of one start: serves the sample update on loopback and launches the client."""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import threading
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WORK = ROOT / "build/demo"
# Where package/config.lua points.
ADDRESS, CONTENT_PATH = ("127.0.0.1", 8750), "tarnwick/start/android"
SECONDS_TO_HAND_OVER = 60


def serve():
    content = WORK / "server" / CONTENT_PATH
    subprocess.run([sys.executable, ROOT / "tools/publish.py", ROOT / "demo/content", content],
                   check=True)
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=WORK / "server")
    try:
        server = http.server.ThreadingHTTPServer(ADDRESS, handler)
    except OSError as error:
        sys.exit(f"cannot serve on {ADDRESS[0]}:{ADDRESS[1]}: {error.strerror}")
    # A daemon, so the server ends with this script.
    threading.Thread(target=server.serve_forever, daemon=True).start()


def launch():
    """Returns whether the client drew offscreen. There it quits by itself after the hand-over."""
    client = subprocess.Popen(
        [ROOT / "build/tarnwick", "--package", ROOT / "package", "--writable", WORK / "client"],
        env=os.environ | {"no_proxy": ADDRESS[0]}, stdout=subprocess.PIPE)
    watchdog = threading.Timer(SECONDS_TO_HAND_OVER, client.kill)
    offscreen = False
    try:
        for line in client.stdout:
            sys.stdout.buffer.write(line)
            sys.stdout.flush()
            if b"draws offscreen" in line:
                offscreen = True
                watchdog.start()
        if client.wait() != 0:
            sys.exit(f"the client did not end by itself, or failed (status {client.returncode})")
    finally:
        watchdog.cancel()
        client.kill()
    return offscreen


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    serve()
    if launch():
        picture = WORK / "client/start_screen.png"
        if not picture.is_file():
            sys.exit("the client ended before its start screen")
        print(f"A picture of the start screen is in {picture}")


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        sys.exit(130)
