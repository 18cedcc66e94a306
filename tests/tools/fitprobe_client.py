"""Talks to the fitprobe program: one request a line, one answer line back."""
import os
import subprocess
import sys


def probe_path():
    if len(sys.argv) < 2:
        sys.exit("usage: %s <build dir>" % sys.argv[0])
    path = os.path.join(sys.argv[1], "tests", "tools", "fitprobe", "fitprobe")
    if not os.path.exists(path):
        sys.exit("fitprobe not built: " + path)
    return path


def ask(requests):
    """Sends every request at once and returns the answers, each split into words."""
    text = "".join(r + "\n" for r in requests)
    done = subprocess.run([probe_path()], input=text, capture_output=True, text=True, check=True)
    answers = done.stdout.splitlines()
    if len(answers) != len(requests):
        sys.exit("fitprobe answered %d of %d requests" % (len(answers), len(requests)))
    return [a.split() for a in answers]


def number(word):
    return float.fromhex(word)


def numbers(values):
    return " ".join(float(v).hex() for v in values)
