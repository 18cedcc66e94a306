#!/usr/bin/env python3
"""The program as a user starts it.

Without a display it says so in one line and fails. Under a virtual display (xvfb-run -a)
xdotool answers the first-run questions and the hardware choice, a second start is refused
while the first runs, and Ctrl+Q ends the program with exit code 0 and a log that marks
the clean exit.
"""
import os
import subprocess
import sys
import tempfile
import time

DRIVER_FLAG = "PLURIMOND_BINARY_TEST_DRIVER"
EMULATED_UNIT_WITH_DRIVER = 14


def program(build):
    return os.path.join(build, "app", "plurimond")


def xdotool(*args, timeout=30):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=timeout)


def wait_for_window(name=None, pid=None, timeout=30.0):
    """The id of the first visible window with that title (a regular expression) or
    process, once it is there."""
    deadline = time.monotonic() + timeout
    query = ["search", "--onlyvisible"] + (["--pid", str(pid)] if pid else ["--name", name])
    while time.monotonic() < deadline:
        found = xdotool(*query)
        ids = found.stdout.split()
        if ids:
            return ids[-1]
        time.sleep(0.1)
    shot = os.path.join(tempfile.gettempdir(), "plurimond_missing_window.png")
    subprocess.run(["import", "-window", "root", shot], timeout=30)
    raise AssertionError("no window %s appeared; visible: %s; screen in %s" % (name or pid, visible_window_names(), shot))


def visible_window_names():
    """The titles of every visible window, to tell what the program showed instead."""
    ids = xdotool("search", "--onlyvisible", "--name", "").stdout.split()
    return [xdotool("getwindowname", w).stdout.strip() for w in ids]


def visible_windows(pid):
    return xdotool("search", "--onlyvisible", "--pid", str(pid)).stdout.split()


def untitled_windows(pid):
    return [w for w in visible_windows(pid) if not xdotool("getwindowname", w).stdout.strip()]


def answer_until(pid, name, timeout=30.0):
    """Confirms the untitled message boxes of the program until a window with that title
    shows, and returns its id."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = xdotool("search", "--onlyvisible", "--name", name).stdout.split()
        if found:
            return found[-1]
        for window in untitled_windows(pid):
            press(window, "Return")
        time.sleep(0.3)
    raise AssertionError("no window %s appeared" % name)


def press(window, *keys):
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "--clearmodifiers", *keys)


def check_without_display(build, env):
    quiet = {k: v for k, v in env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    run = subprocess.run([program(build)], env=quiet, capture_output=True, text=True, timeout=30)
    assert run.returncode != 0, run
    lines = run.stderr.strip().splitlines()
    assert len(lines) == 1 and "xvfb-run -a" in lines[0], run.stderr
    # A display that is named but cannot be opened gives the same line.
    quiet["DISPLAY"] = ":987"
    run = subprocess.run([program(build)], env=quiet, capture_output=True, text=True, timeout=30)
    assert run.returncode != 0 and "xvfb-run -a" in run.stderr, run


def close_and_check(process, main_window, home):
    press(main_window, "ctrl+q")
    code = process.wait(timeout=30)
    assert code == 0, "exit code %d" % code
    with open(os.path.join(home, ".plurimond", "zarvo.log"), encoding="utf-8") as log:
        assert log.read() == "0", "the log does not mark a clean exit"


def drive(build):
    """Runs inside xvfb-run: starts the program, answers it and closes it, twice."""
    home = tempfile.mkdtemp(prefix="plurimond_home_")
    work = tempfile.mkdtemp(prefix="plurimond_work_")
    env = dict(os.environ, HOME=home, PLURIMOND_USB_HOST="sim:0", LANG="C.UTF-8")
    title = "Untitled - None - None - Plurimond"

    # The first run asks what the program is used for (then names the settings group it
    # chose) and the language, then which unit to emulate: the one whose driver is built
    # in, 14 entries below the first (the others say that no unit could be made).
    first = subprocess.Popen([program(build)], cwd=work, env=env)
    try:
        press(wait_for_window(name="^Configuration$"), "Return")
        press(answer_until(first.pid, "^Language$"), "Return")
        press(wait_for_window(name="^Find Hardware Dialog$"), *(["Down"] * EMULATED_UNIT_WITH_DRIVER), "Return")
        main = wait_for_window(name=title)
        time.sleep(1.0)
        subprocess.run(["import", "-window", "root", os.path.join(build, "plurimond_started.png")], timeout=30)

        # A second program on the same user's data says so and ends.
        second = subprocess.Popen([program(build)], cwd=work, env=env)
        deadline = time.monotonic() + 30
        while second.poll() is None and time.monotonic() < deadline:
            for window in visible_windows(second.pid):
                press(window, "Return")
            time.sleep(0.3)
        assert second.wait(timeout=30) != 0, "a second program on the same user's data ran"
        close_and_check(first, main, home)
    finally:
        if first.poll() is None:
            first.kill()

    # The next start asks only for the unit, the one used last chosen already; the time to
    # that question is the start-up. Control held at start asks for a factory reset, so the
    # Ctrl+Q that closed the first program must be over on the display before it.
    xdotool("keyup", "ctrl")
    started = time.monotonic()
    again = subprocess.Popen([program(build)], cwd=work, env=env)
    try:
        hardware = wait_for_window(name="^Find Hardware Dialog$")
        print("start-up: %.2f s from the start to the main window and the hardware question"
              % (time.monotonic() - started))
        press(hardware, "Return")
        close_and_check(again, wait_for_window(name=title), home)
    finally:
        if again.poll() is None:
            again.kill()


def main():
    build = os.path.abspath(sys.argv[1])
    if not os.path.exists(program(build)):
        print("the program is not part of this build")
        return 0
    if os.environ.get(DRIVER_FLAG):
        drive(build)
        return 0
    check_without_display(build, dict(os.environ))
    env = dict(os.environ, **{DRIVER_FLAG: "1"})
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", sys.executable, __file__, build],
                         env=env, timeout=300)
    return run.returncode


if __name__ == "__main__":
    sys.exit(main())
