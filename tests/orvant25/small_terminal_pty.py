# SPDX-License-Identifier: GPL-2.0-or-later
# A terminal of 60 x 20 cells (540 x 360 pixels), smaller than the text screen: the chart
# as a kitty picture shows there and a key ends it with 0; the text chart says how large
# the terminal must be and ends with 1.
#   small_terminal_pty.py ORVANT25 (run in a folder with a person file; small_terminal_e2e.sh)
import os
import pty
import fcntl
import select
import struct
import sys
import termios
import time

deadline_s = 30 * float(os.environ.get("E2E_DEADLINE_SCALE", "1"))
picture_start = b"\x1b_G"
too_small = b"needs a terminal of at least 80 columns and 25 rows"


def run(mode, keys_after):
    """Runs the chart with --terminal=MODE; each time a new picture (a=T) has come, types
    the next of keys_after; gives the output and the exit code (None when it did not end)."""
    pid, fd = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.environ.pop("DISPLAY", None)
        os.environ.pop("WAYLAND_DISPLAY", None)
        os.execv(sys.argv[1], [sys.argv[1], "--terminal=" + mode, "--quiet", "--date", "2026-12-31"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 20, 60, 540, 360))
    data = b""
    end = time.monotonic() + deadline_s
    keys = list(keys_after)
    pictures_seen = 0
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                chunk = os.read(fd, 1 << 20)
            except OSError:
                chunk = b""
            if not chunk:
                break
            data += chunk
        pictures = data.count(picture_start + b"a=T")
        if keys and pictures > pictures_seen:
            pictures_seen = pictures
            os.write(fd, keys.pop(0))
    done, status = os.waitpid(pid, os.WNOHANG)
    while done == 0 and time.monotonic() < end:
        time.sleep(0.05)
        done, status = os.waitpid(pid, os.WNOHANG)
    if done == 0:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        return data, None
    return data, os.waitstatus_to_exitcode(status)


failures = []
# A space on the title's first picture, Esc on the chart's.
data, code = run("kitty", [b" ", b"\x1b"])
if code != 0 or picture_start not in data or too_small in data:
    failures.append("kitty: exit %s, pictures %d, too-small line %s"
                    % (code, data.count(picture_start), too_small in data))
data, code = run("text", [])
if code != 1 or picture_start in data or too_small not in data:
    failures.append("text: exit %s, pictures %d, too-small line %s"
                    % (code, data.count(picture_start), too_small in data))
for failure in failures:
    print("FAIL: " + failure)
sys.exit(1 if failures else 0)
