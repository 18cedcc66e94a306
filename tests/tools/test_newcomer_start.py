#!/usr/bin/env python3
"""The program as a newcomer meets it, under a virtual display (xvfb-run -a).

The start path of tools/run.sh (tools/start.sh) with a fresh HOME, without PLURIMOND_USB_HOST
and without a unit: one line says that a simulated unit records, the main window names the
simulated ZVO560, Ctrl+R records its frames, and after Ctrl+S names the file, the next
Ctrl+R records again. A HOME that is missing is made and the
program starts; a HOME that is a plain file asks for another folder instead of claiming that
the program runs already.

usage: test_newcomer_start.py <build folder>
"""
import os
import subprocess
import sys
import tempfile
import time

import test_plurimond_binary as binary
import zipcheck

DRIVER_FLAG = "PLURIMOND_NEWCOMER_TEST_DRIVER"
START_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "start.sh")


def newcomer_env(home, build):
    env = {k: v for k, v in os.environ.items() if k != "PLURIMOND_USB_HOST"}
    env.update(HOME=home, LANG="C.UTF-8", ZVO_BUILD_DIR=build)
    return env


def quit_without_saving(process, main):
    """Ctrl+Q; the question about the unsaved recording is answered No."""
    binary.press(main, "ctrl+q")
    deadline = time.monotonic() + 30
    while process.poll() is None and time.monotonic() < deadline:
        for window in binary.visible_windows(process.pid):
            if window != main:
                binary.press(window, "alt+n")
        time.sleep(0.3)
    assert process.wait(timeout=30) == 0, "the program did not end cleanly"


def records_through_the_start_script(build):
    home = tempfile.mkdtemp(prefix="plurimond_newcomer_")
    work = tempfile.mkdtemp(prefix="plurimond_work_")
    binary.xdotool("keyup", "ctrl")
    out = os.path.join(work, "start.out")
    with open(out, "w") as said:
        process = subprocess.Popen(["bash", START_SCRIPT], cwd=work, env=newcomer_env(home, build), stdout=said)
    try:
        main = binary.answer_first_start(process)
        binary.answer_unit_announcement(process.pid)
        # The title names the unit once the start-up that the announcement held goes on.
        deadline = time.monotonic() + 20
        title = ""
        while "ZVO560" not in title and time.monotonic() < deadline:
            title = binary.xdotool("getwindowname", main).stdout.strip()
            time.sleep(0.2)
        assert "ZVO560" in title, "the main window names no simulated unit: %r" % title
        with open(out) as said:
            lines = said.read().splitlines()
        assert lines and "simulated ZVO560" in lines[0] and "PLURIMOND_USB_HOST=sim" in lines[0], lines
        binary.press(main, "ctrl+r")
        block = None
        deadline = time.monotonic() + 30
        frames = 0
        while time.monotonic() < deadline and frames < 100:
            time.sleep(0.5)
            try:
                block = binary.newest_block([work, home])
                frames = min(len(binary.buffer_values(f)) for f in
                             [os.path.join(block, n) for n in os.listdir(block) if n.startswith("CH")])
            except AssertionError:
                pass
        assert frames >= 100, "Ctrl+R recorded %d frames in %s" % (frames, block)
        binary.press(main, "ctrl+r")
        print("the start script's simulated unit recorded %d frames (%s)" % (frames, lines[0]))
        time.sleep(1.0)
        save_then_record_again(process, main, work, home)
        quit_without_saving(process, main)
    finally:
        if process.poll() is None:
            process.kill()


def save_then_record_again(process, main, work, home):
    """Ctrl+S names the file in its chooser; the next Ctrl+R records a second block."""
    binary.press(main, "ctrl+s")
    chooser = binary.wait_for_window("^Choose a file$", process)
    binary.xdotool("windowfocus", "--sync", chooser)
    binary.xdotool("type", "--delay", "20", "newcomer")
    binary.xdotool("key", "Return")
    saved = os.path.join(work, "newcomer.zvodata")
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline and not os.path.exists(saved):
        time.sleep(0.2)
    assert os.path.exists(saved), "Ctrl+S saved no file in %s: %s" % (work, os.listdir(work))
    time.sleep(1.0)
    binary.press(main, "ctrl+r")
    second = os.path.join(home, ".plurimond", "cur_file", "blk1")
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and not (os.path.isdir(second) and os.listdir(second)):
        time.sleep(0.2)
    assert os.path.isdir(second) and os.listdir(second), "Ctrl+R after Ctrl+S recorded no second block"
    time.sleep(1.0)
    binary.press(main, "ctrl+r")
    time.sleep(1.0)
    print("after Ctrl+S, Ctrl+R recorded a second block")


def missing_home_is_made(build):
    root = tempfile.mkdtemp(prefix="plurimond_home_")
    home = os.path.join(root, "not", "yet")
    env = dict(newcomer_env(home, build), PLURIMOND_USB_HOST="sim")
    binary.xdotool("keyup", "ctrl")
    process = subprocess.Popen([binary.program(build)], cwd=root, env=env)
    try:
        main = binary.answer_first_start(process)
        binary.answer_unit_announcement(process.pid)
        assert os.path.isdir(os.path.join(home, ".plurimond")), "no settings folder under the missing HOME"
        binary.close_and_check(process, main, home)
        print("a missing HOME was made: %s" % home)
    finally:
        if process.poll() is None:
            process.kill()


def home_that_is_a_file_asks_for_a_folder(build):
    root = tempfile.mkdtemp(prefix="plurimond_home_")
    home = os.path.join(root, "plain")
    with open(home, "w") as plain:
        plain.write("not a folder")
    # Without a usable HOME the program keeps a second one out by a lock in the temporary
    # folder: a folder of this check's own, so that another program started meanwhile by
    # another check is not taken for this one's twin.
    env = dict(newcomer_env(home, build), PLURIMOND_USB_HOST="sim:0", TMPDIR=root)
    binary.xdotool("keyup", "ctrl")
    process = subprocess.Popen([binary.program(build)], cwd=root, env=env)
    try:
        # The folder question comes; the program neither ends nor says it runs already.
        binary.wait_for_window("^Choose directory to Store Buffer Files$", process, timeout=60.0)
        assert process.poll() is None
        print("a HOME that is a file asks for a folder")
    finally:
        process.kill()
        process.wait(timeout=30)


def drive(build):
    records_through_the_start_script(build)
    missing_home_is_made(build)
    home_that_is_a_file_asks_for_a_folder(build)


def main():
    build = os.path.abspath(sys.argv[1])
    if not os.path.exists(binary.program(build)):
        print("FAIL the program is not built: %s" % binary.program(build))
        return 1
    if os.environ.get(DRIVER_FLAG):
        drive(build)
        return 0
    env = dict(os.environ, **{DRIVER_FLAG: "1"})
    return subprocess.run([sys.executable, zipcheck.WITH_DISPLAY, sys.executable, __file__, build], env=env,
                          timeout=300).returncode


if __name__ == "__main__":
    sys.exit(main())
