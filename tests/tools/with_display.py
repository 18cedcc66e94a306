#!/usr/bin/env python3
"""Runs a command under a virtual X display of its own and exits with the command's code.

usage: with_display.py [--screen WxHxD] <command> [args...]

The display number is picked by the X server itself (-displayfd), which takes the first number
whose lock it can create, so that many of these started at once never share a display. (Picking
a number first and starting the server after, as xvfb-run -a does, lets two starts race for one
number: the loser then talks to the winner's server with the wrong cookie and cannot open it.)
Access takes a random cookie that only this command's XAUTHORITY file holds. The server never
resets: by default an X server starts over whenever its last client leaves, and a client that
connects meanwhile (a program started just after a check's xdotool call ended) has its
connection dropped and cannot open the display."""
import os
import secrets
import shutil
import signal
import struct
import subprocess
import sys
import tempfile

DEFAULT_SCREEN = "1280x1024x24"
WILD_FAMILY = 0xFFFF  # an authority entry for any host and, with no number, any display
START_SECONDS = 60


def field(data):
    return struct.pack(">H", len(data)) + data


def write_authority(path, cookie):
    entry = struct.pack(">H", WILD_FAMILY) + field(b"") + field(b"") + field(b"MIT-MAGIC-COOKIE-1")
    with open(path, "wb") as out:
        out.write(entry + field(cookie))
    os.chmod(path, 0o600)


def start_server(screen, authority, log):
    """The running server and its display number. What the server says goes to the log file,
    not to a pipe that no one reads while the command runs."""
    server = shutil.which("Xvfb")
    if server is None:
        raise SystemExit("with_display.py: Xvfb is not installed (tools/install-deps.sh installs xvfb)")
    reader, writer = os.pipe()
    with open(log, "wb") as said:
        process = subprocess.Popen([server, "-displayfd", str(writer), "-auth", authority, "-nolisten", "tcp",
                                    "-noreset", "-screen", "0", screen], pass_fds=(writer,),
                                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=said)
    os.close(writer)
    with os.fdopen(reader) as numbers:
        number = numbers.readline().strip()
    if not number.isdigit():
        process.kill()
        process.wait(timeout=START_SECONDS)
        with open(log, encoding="utf-8", errors="replace") as said:
            raise SystemExit("with_display.py: Xvfb did not start: %s" % said.read().strip())
    return process, number


def main(argv):
    screen = DEFAULT_SCREEN
    if len(argv) > 1 and argv[0] == "--screen":
        screen, argv = argv[1], argv[2:]
    if not argv:
        raise SystemExit(__doc__)
    folder = tempfile.mkdtemp(prefix="zvo_display_")
    authority = os.path.join(folder, "Xauthority")
    write_authority(authority, secrets.token_bytes(16))
    server, number = start_server(screen, authority, os.path.join(folder, "Xvfb.log"))
    try:
        env = dict(os.environ, DISPLAY=":" + number, XAUTHORITY=authority)
        env.pop("WAYLAND_DISPLAY", None)
        command = subprocess.Popen(argv, env=env)
        # CTest's timeout ends this launcher; the command and the server go with it.
        signal.signal(signal.SIGTERM, lambda *_: command.terminate())
        return command.wait()
    finally:
        server.terminate()
        try:
            server.wait(timeout=START_SECONDS)
        except subprocess.TimeoutExpired:
            server.kill()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
