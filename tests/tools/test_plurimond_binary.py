#!/usr/bin/env python3
"""The program as a user starts it.

Without a display it says so in one line and fails. Under a virtual display (xvfb-run -a)
xdotool answers the first-run questions and the hardware choice, a second start is refused
while the first runs, and Ctrl+Q ends the program with exit code 0 and a log that marks
the clean exit. With one simulated unit on the bus Ctrl+R records: the chart area moves,
a second Ctrl+R stops, and the block's channel buffer files hold every frame of the unit's
counter.
"""
import glob
import math
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import zipfile

import zipcheck

DRIVER_FLAG = "PLURIMOND_BINARY_TEST_DRIVER"
EMULATED_UNIT_WITH_DRIVER = 14


def program(build):
    return os.path.join(build, "app", "plurimond")


def xdotool(*args, timeout=30):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=timeout)


def wait_for_window(name, process, timeout=30.0):
    """The id of the first visible window with that title (a regular expression), once it is
    there. Fails at once when the program ends before the window shows."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ids = xdotool("search", "--onlyvisible", "--name", name).stdout.split()
        if ids:
            return ids[-1]
        check_still_running(process, name)
        time.sleep(0.1)
    missing_window(name, process)


def missing_window(name, process):
    """Fails on a window that never showed, with what the screen showed instead and where the
    program's threads stand."""
    shot = os.path.join(tempfile.gettempdir(), "plurimond_missing_window.png")
    subprocess.run(["import", "-window", "root", shot], timeout=30)
    raise AssertionError("no window %s appeared; visible: %s; screen in %s; the program still runs, its threads:\n%s"
                         % (name, visible_window_names(), shot, threads_of(process.pid)))


def threads_of(pid):
    """The stacks of a running program's threads, as gdb shows them (or why it cannot)."""
    if shutil.which("gdb") is None:
        return "(gdb is not installed)"
    run = subprocess.run(["gdb", "-p", str(pid), "-batch", "-nx", "-ex", "thread apply all bt 30"],
                         capture_output=True, text=True, errors="replace", timeout=120)
    return run.stdout[-20000:] + run.stderr[-2000:]


def visible_window_names():
    """The titles of every visible window, to tell what the program showed instead."""
    ids = xdotool("search", "--onlyvisible", "--name", "").stdout.split()
    return [xdotool("getwindowname", w).stdout.strip() for w in ids]


def visible_windows(pid):
    return xdotool("search", "--onlyvisible", "--pid", str(pid)).stdout.split()


def untitled_windows(pid):
    return [w for w in visible_windows(pid) if not xdotool("getwindowname", w).stdout.strip()]


def answer_until(process, name, timeout=30.0, answer=()):
    """Confirms the untitled message boxes of the program, and the windows titled by the
    patterns in answer, until a window with that title shows, and returns its id."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = xdotool("search", "--onlyvisible", "--name", name).stdout.split()
        if found:
            return found[-1]
        check_still_running(process, name)
        for pattern in answer:
            for window in xdotool("search", "--onlyvisible", "--name", pattern).stdout.split():
                press(window, "Return")
        for window in untitled_windows(process.pid):
            press(window, "Return")
        time.sleep(0.3)
    missing_window(name, process)


def check_still_running(process, name):
    """Fails at once, with how the program ended, when it ended before its window showed."""
    code = process.poll()
    if code is not None:
        how = ("signal %d" % -code) if code < 0 else ("exit code %d" % code)
        raise AssertionError("the program ended (%s) before a window %s appeared" % (how, name))


def answer_first_start(process):
    """Answers a first start's questions ("Configuration", then "Language") and its untitled
    boxes until the main window shows, and returns its id. A question may be answered while
    it is still untitled (its title comes a moment after it maps), so the questions are not
    waited for one by one."""
    return answer_until(process, "Plurimond$", timeout=90.0, answer=("^Configuration$", "^Language$"))


def press(window, *keys):
    xdotool("windowfocus", "--sync", window)
    xdotool("key", "--clearmodifiers", *keys)


def set_marking_port(home):
    """Writes a free loopback port into the preferences the first run left, and returns it."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    path = os.path.join(home, ".plurimond", "plurimond.ini")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    assert "SOCKET_SERVER_PORT: 0\n" in text, "no marking port in the preferences"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text.replace("SOCKET_SERVER_PORT: 0\n", "SOCKET_SERVER_PORT: %d\n" % port))
    return port


def check_marking_server(port):
    """The program listens on 127.0.0.1 only; a client's message gets no answer."""
    deadline = time.monotonic() + 10.0
    rows = []
    while not rows and time.monotonic() < deadline:
        listening = subprocess.run(["ss", "-ltn"], capture_output=True, text=True, timeout=30).stdout
        rows = [row for row in listening.splitlines() if (":%d " % port) in row]
        time.sleep(0.2)
    assert any(("127.0.0.1:%d " % port) in row for row in rows), listening
    assert not any(("0.0.0.0:%d " % port) in row or ("*:%d " % port) in row for row in rows), rows
    with socket.create_connection(("127.0.0.1", port), timeout=10) as client:
        client.sendall(b"markonly^from outside")
        client.shutdown(socket.SHUT_WR)
        assert client.recv(100) == b"", "the marking server sent something back"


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


def chart_area(name):
    """The raw RGB bytes of the screen's chart area (below the control row, above the
    bottom row). The picture goes through a folder of this run's own: checks running at
    once on one machine never read each other's pictures."""
    with tempfile.TemporaryDirectory(prefix="plurimond_chart_") as folder:
        path = os.path.join(folder, name)
        subprocess.run(["import", "-window", "root", "-crop", "900x500+80+120", "+repage", "rgb:" + path],
                       check=True, timeout=30)
        with open(path, "rb") as raw:
            return raw.read()


def buffer_values(path):
    """The values of a channel buffer file: 80-bit extended numbers, most significant byte
    first, behind a 128-byte header."""
    with open(path, "rb") as f:
        return buffer_bytes_values(f.read())


def buffer_bytes_values(raw):
    """The values of a channel buffer file's bytes; a value cut off at the end is left out."""
    data = raw[128:]
    values = []
    for at in range(0, len(data) - 9, 10):
        field = int.from_bytes(data[at:at + 2], "big")
        significand = int.from_bytes(data[at + 2:at + 10], "big")
        sign = -1.0 if field & 0x8000 else 1.0
        exponent = field & 0x7FFF
        values.append(0.0 if exponent == 0 and significand == 0 else
                      sign * math.ldexp(float(significand), exponent - 16383 - 63))
    return values


def newest_block(roots):
    blocks = []
    for root in roots:
        for folder, _, names in os.walk(root):
            if os.path.basename(folder).startswith("blk"):
                blocks += [os.path.join(folder, n) for n in names if n.startswith("CH") and n.endswith(".dat")]
    assert blocks, "no channel buffer file under %s" % roots
    newest = max(blocks, key=os.path.getmtime)
    return os.path.dirname(newest)


def record_with_simulated_unit(build):
    """One simulated unit: Ctrl+R records, the chart moves, Ctrl+R stops; the block's
    files are read while the program still runs."""
    home = tempfile.mkdtemp(prefix="plurimond_home_")
    work = tempfile.mkdtemp(prefix="plurimond_work_")
    env = dict(os.environ, HOME=home, PLURIMOND_USB_HOST="sim", LANG="C.UTF-8")
    process, main = start_recording(build, env, work)
    try:
        time.sleep(1.5)
        before = chart_area("plurimond_chart_1.rgb")
        # Half a second later the chart has moved; a loaded machine may take longer to draw.
        deadline = time.monotonic() + 10.0
        after = before
        while after == before and time.monotonic() < deadline:
            time.sleep(0.5)
            after = chart_area("plurimond_chart_2.rgb")
        subprocess.run(["import", "-window", "root", os.path.join(build, "plurimond_recording.png")], timeout=30)
        assert before != after, "the chart area did not move while recording"
        press(main, "ctrl+r")
        time.sleep(1.0)
        # The stop is over once the block's files no longer grow.
        block = newest_block([work, home])
        files = sorted(glob.glob(os.path.join(block, "CH*.dat")))
        counts = {}
        deadline = time.monotonic() + 10.0
        while time.monotonic() < deadline:
            now = {os.path.basename(f): len(buffer_values(f)) for f in files}
            if now == counts:
                break
            counts = now
            time.sleep(0.5)
        assert len(set(counts.values())) == 1, counts
        # At least a second of the program's 100 samples a second.
        assert min(counts.values()) >= 100, counts
        digital = os.path.join(block, "CH096.dat")
        if os.path.exists(digital):
            counter = buffer_values(digital)
            steps = counter_steps(counter)
            assert steps == {1}, "the unit's counter skipped or repeated: steps %s" % sorted(steps)
        print("recorded %d frames in %s" % (min(counts.values()), ", ".join(counts)))
        # The recorded block is not kept: the question about saving it is answered No.
        press(main, "ctrl+q")
        deadline = time.monotonic() + 30
        while process.poll() is None and time.monotonic() < deadline:
            for window in visible_windows(process.pid):
                if window != main:
                    press(window, "alt+n")
            time.sleep(0.3)
        assert process.wait(timeout=30) == 0, "the program did not end cleanly"
    finally:
        if process.poll() is None:
            process.kill()


def counter_steps(counter):
    return {(int(b) - int(a)) % 65536 for a, b in zip(counter, counter[1:])}


def answer_unit_announcement(pid, timeout=10.0):
    """The unit found is announced in a box of its own, a moment after the main window shows:
    confirms it (and any box after it) and returns once the main window is alone again. A
    start that announces nothing goes on after the timeout."""
    deadline = time.monotonic() + timeout
    answered = False
    while time.monotonic() < deadline:
        boxes = [w for w in visible_windows(pid)
                 if not xdotool("getwindowname", w).stdout.strip().endswith("Plurimond")]
        if answered and not boxes:
            return
        for window in boxes:
            press(window, "Return")
            answered = True
        time.sleep(0.3)


def start_recording(build, env, work):
    """A first start with one simulated unit: the first-run questions and the unit's
    announcement answered, Ctrl+R. Returns the process and its main window."""
    # A Control key the display still counts as held from the Ctrl+Q before asks for a
    # factory reset first, in an untitled box; a fresh home has nothing to reset.
    xdotool("keyup", "ctrl")
    process = subprocess.Popen([program(build)], cwd=work, env=env)
    try:
        main = answer_first_start(process)
        answer_unit_announcement(process.pid)
        press(main, "ctrl+r")
    except BaseException:
        process.kill()
        raise
    return process, main


def counter_gaps(values):
    """The places where a recorded frame counter does not move by its usual step (the
    median step; a wrap of the 16-bit counter is one step the other way). The first samples
    are left out: the input's filter settles there."""
    steps = [b - a for a, b in zip(values, values[1:])][4:]
    if not steps:
        return []
    usual = sorted(steps)[len(steps) // 2]
    return [i for i, step in enumerate(steps) if abs(step - usual) > 0.01 * abs(usual) and step * usual > 0]


def crash_and_collect(build):
    """A recording killed outright: the next start asks to recover the data, collects the
    working copy into the crash data file, which python3's zipfile and unzip -t read, and
    the recorded frame counter in it runs without a gap. The unit (model 31) records its
    frame counter as its analog input."""
    home = tempfile.mkdtemp(prefix="plurimond_home_")
    work = tempfile.mkdtemp(prefix="plurimond_work_")
    env = dict(os.environ, HOME=home, PLURIMOND_USB_HOST="sim:m31", LANG="C.UTF-8")
    user = os.path.join(home, ".plurimond")
    digital = os.path.join(user, "cur_file", "blk0", "CH000.dat")
    process, _ = start_recording(build, env, work)
    try:
        # Two seconds of the program's 100 samples a second, then the process is killed.
        deadline = time.monotonic() + 30.0
        while time.monotonic() < deadline and not (os.path.exists(digital) and len(buffer_values(digital)) >= 200):
            time.sleep(0.2)
        assert os.path.exists(digital), "the recording wrote no counter channel"
        process.kill()
        process.wait(timeout=30)
    finally:
        if process.poll() is None:
            process.kill()
    crash_file = os.path.join(user, "crash_data.zvodata")
    xdotool("keyup", "ctrl")
    again = subprocess.Popen([program(build)], cwd=work, env=env)
    try:
        press(wait_for_window("^Crash Recovery$", again), "Return")  # "Try to recover Data?": Yes
        deadline = time.monotonic() + 60.0
        while time.monotonic() < deadline and not os.path.exists(crash_file):
            time.sleep(0.2)
        assert os.path.exists(crash_file), "no crash data file was collected"
    finally:
        again.kill()
        again.wait(timeout=30)
    with zipfile.ZipFile(crash_file) as archive:
        assert archive.testzip() is None, "a damaged entry in the crash data file"
        names = archive.namelist()
        assert "cur_file/blk0/CH000.dat" in names, names
        counter = buffer_bytes_values(archive.read("cur_file/blk0/CH000.dat"))
    unzip = subprocess.run(["unzip", "-t", crash_file], capture_output=True, text=True)
    assert unzip.returncode == 0, unzip.stdout + unzip.stderr
    assert len(counter) >= 200, "the crash data file holds %d frames" % len(counter)
    assert not counter_gaps(counter), "the counter in the crash data skipped at %s" % counter_gaps(counter)[:10]
    print("collected %d frames of the killed recording in %s" % (len(counter), os.path.basename(crash_file)))
    shutil.rmtree(home, ignore_errors=True)


def drive(build):
    """Runs under a display of its own: starts the program, answers it and closes it, twice."""
    home = tempfile.mkdtemp(prefix="plurimond_home_")
    work = tempfile.mkdtemp(prefix="plurimond_work_")
    env = dict(os.environ, HOME=home, PLURIMOND_USB_HOST="sim:0", LANG="C.UTF-8")
    # The title names the units in use once the hardware is chosen.
    title = "^Untitled - .+ - .+ - Plurimond$"

    # The first run asks what the program is used for (then names the settings group it
    # chose) and the language, then which unit to emulate: the one whose driver is built
    # in, 14 entries below the first (the others say that no unit could be made).
    first = subprocess.Popen([program(build)], cwd=work, env=env)
    try:
        press(wait_for_window("^Configuration$", first), "Return")
        press(answer_until(first, "^Language$"), "Return")
        press(wait_for_window("^Find Hardware Dialog$", first), *(["Down"] * EMULATED_UNIT_WITH_DRIVER), "Return")
        main = wait_for_window(title, first)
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
    port = set_marking_port(home)
    started = time.monotonic()
    again = subprocess.Popen([program(build)], cwd=work, env=env)
    try:
        hardware = wait_for_window("^Find Hardware Dialog$", again)
        print("start-up: %.2f s from the start to the main window and the hardware question"
              % (time.monotonic() - started))
        press(hardware, "Return")
        main = wait_for_window(title, again)
        check_marking_server(port)
        close_and_check(again, main, home)
    finally:
        if again.poll() is None:
            again.kill()

    record_with_simulated_unit(build)
    crash_and_collect(build)


def main():
    build = os.path.abspath(sys.argv[1])
    if not os.path.exists(program(build)):
        print("FAIL the program is not built: %s" % program(build))
        return 1
    if os.environ.get(DRIVER_FLAG):
        drive(build)
        return 0
    check_without_display(build, dict(os.environ))
    env = dict(os.environ, **{DRIVER_FLAG: "1"})
    run = subprocess.run([sys.executable, zipcheck.WITH_DISPLAY, sys.executable, __file__, build], env=env,
                         timeout=300)
    return run.returncode


if __name__ == "__main__":
    sys.exit(main())
