#!/usr/bin/env python3
"""Runs the benchmark cases whose set-up checks what they measure (SkipWithError) once, each
for a minimal time under a virtual display, and fails when one reports an error, crashes or
hangs: a benchmark that measures other data than its comment says fails here, not silently.

usage: run_setup_checks.py <folder of the benchmark programs>"""
import os
import signal
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
WITH_DISPLAY = os.path.join(HERE, "..", "tests", "tools", "with_display.py")
SECONDS = 120

# Program, the cases to run (a benchmark filter, None for all), the screen it needs.
CASES = [
    ("BenchPVLoopGraphs", "PVLoopViewDraw", None),
    ("BenchPVLoopDialogWindow", None, None),
    ("BenchERPGraph", "ERPStimulusViewRebuildAndDraw|ERPAverageAndLists", None),
    ("BenchERPDialog", "BM_ERPStimulusViewCurves", None),
    ("BenchBPDialogGraphs", "BPDialogSelectionAndGraph|BPDialogCurvesPicture", None),
    ("BenchCycleModules", None, None),
    ("BenchECGDialogCalculate", None, None),
    ("BenchECGDialogChannel", None, None),
    ("BenchFFTWindow", "FFTWindowDrawGraph", "2200x1000x24"),
    ("BenchFindDialog", None, None),
    ("BenchRRIntervalExportDialog", None, None),
    ("BenchSalineBolusDialog", None, None),
    ("BenchVideoPlaybackPanel", None, None),
    ("BenchChPrefPanel", None, None),
    # The graphs kept from run to run, released before the toolkit shuts down.
    ("BenchSpikeGraphs", "SpikeGraph(AfterChange|FromTheDialog)Steady/(new_selection|zoom)", None),
]


def run(folder, program, cases, screen):
    """What went wrong with one program, or None."""
    path = os.path.join(folder, program)
    if not os.path.exists(path):
        return "%s was not built" % program
    command = [sys.executable, WITH_DISPLAY]
    if screen:
        command += ["--screen", screen]
    command += [path, "--benchmark_min_time=0"]
    if cases:
        command.append("--benchmark_filter=" + cases)
    # A group of its own, so that a hung program goes with its display server.
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        said = process.communicate(timeout=SECONDS)[0].decode("utf-8", errors="replace")
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        return "%s did not end within %d s" % (program, SECONDS)
    errors = [line.strip() for line in said.splitlines() if "ERROR OCCURRED" in line]
    if errors:
        return "%s: %s" % (program, "; ".join(errors))
    if process.returncode != 0:
        return "%s ended with %d:\n%s" % (program, process.returncode, said[-2000:])
    return None


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    failures = [f for f in (run(sys.argv[1], *case) for case in CASES) if f]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
