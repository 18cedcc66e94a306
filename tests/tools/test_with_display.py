"""The virtual display of the GUI checks (with_display.py): the command's exit code comes back,
and the server does not start over when its last client leaves. A server that did would drop
the connection of a program started just after a check's xdotool call ended: that program
could not open the display and ended with "no usable display".

usage: test_with_display.py <build folder> (unused: the check needs nothing built)"""
import os
import shutil
import subprocess
import sys
import time

import zipcheck

DRIVER_FLAG = "ZVO_WITH_DISPLAY_DRIVER"
MARK = "zvo-display-mark"


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=30)


def drive():
    """Runs under the display: names the root window in one client, then reads the name in
    another once the first has gone. A server that resets clears the root window's name."""
    root = xdotool("search", "--maxdepth", "0", "--name", "").stdout.split()[0]
    assert xdotool("set_window", "--name", MARK, root).returncode == 0
    # Long enough for a resetting server to have started over (it does at once when the
    # client leaves); a slower machine could only hide a reset, never fail this.
    time.sleep(1.0)
    name = xdotool("getwindowname", root).stdout.strip()
    assert name == MARK, "the display started over when its last client left (root window name %r)" % name
    print("the display kept its state between clients")


def main():
    if os.environ.get(DRIVER_FLAG):
        drive()
        return 0
    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        zipcheck.finish(["%s is not installed (tools/install-deps.sh installs it)" % tool for tool in missing])
    code = subprocess.run([sys.executable, zipcheck.WITH_DISPLAY, "sh", "-c", "exit 3"], timeout=120).returncode
    assert code == 3, "with_display.py gave exit code %d for a command that ended with 3" % code
    env = dict(os.environ, **{DRIVER_FLAG: "1"})
    return subprocess.run([sys.executable, zipcheck.WITH_DISPLAY, sys.executable, __file__], env=env,
                          timeout=120).returncode


if __name__ == "__main__":
    sys.exit(main())
