#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Bytes a second that orvant25 sends to a terminal while the chart stands (the blink goes
# on, nothing else changes), for kitty, sixel and iTerm2 pictures and for the text chart:
# the chart runs on a pseudo-terminal of COLUMNS x ROWS cells of CELL_W x CELL_H pixels
# whose other end answers every device attributes request as a sixel terminal would; a
# space ends the title (the text chart has none); once the chart's first whole picture
# (or, as text, its screen) has come, the bytes of the next SECONDS seconds are counted. Prints the figure against
# the budget of 5 KB a second for each; exits 1 when one is over it.
# Usage: standing_bytes.py ORVANT25 [SECONDS [COLUMNS ROWS CELL_W CELL_H]]
# (run in a folder with a person file)
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

BUDGET = 5000
program = sys.argv[1]
seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 6.0
columns, rows, cell_w, cell_h = (int(v) for v in sys.argv[3:7]) if len(sys.argv) > 6 else (80, 25, 8, 16)
# What starts the chart's first whole picture in each protocol (the title's pictures come
# before it); the text chart's screen is all that comes after the key.
STARTS = {
    "kitty": b"\x1b_Ga=T",
    "sixel": b"\x1bP",
    "iterm": b"\x1b]1337;File=",
    "text": b"",
}


def run(how):
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.pop("DISPLAY", None)
        os.environ.pop("WAYLAND_DISPLAY", None)
        os.environ["TERM"] = "xterm-256color"
        os.execv(program, [program, "--terminal=" + how, "--quiet", "--date", "2026-12-31"])
    fcntl.ioctl(fd, termios.TIOCSWINSZ,
                struct.pack("HHHH", rows, columns, columns * cell_w, rows * cell_h))
    seen = b""

    def pump(until):
        nonlocal seen
        got = b""
        while time.monotonic() < until:
            ready, _, _ = select.select([fd], [], [], 0.02)
            if not ready:
                continue
            try:
                data = os.read(fd, 1 << 20)
            except OSError:
                break
            if not data:
                break
            got += data
            # Answer the attributes requests as they come, as a terminal does.
            tail = seen[-4:] + data
            for _ in range(tail.count(b"\x1b[c")):
                os.write(fd, b"\x1b[?62;4;22c")
            seen = seen[-4:] + data
        return got

    pump(time.monotonic() + 1.5)
    # The text chart has no title: there any key would end it.
    if how != "text":
        os.write(fd, b" ")
    # The chart's first whole picture: the last one that starts within the first second
    # after the key (the page is drawn and sent whole once).
    start_mark = STARTS[how]
    got = pump(time.monotonic() + 1.5)
    first = got.rfind(start_mark) if start_mark else (0 if got else -1)
    # The bytes from here on are the standing chart's.
    got = pump(time.monotonic() + seconds)
    counted = len(got)
    try:
        os.write(fd, b"\x1b")
        pump(time.monotonic() + 1.0)
    except OSError:
        pass
    os.waitpid(pid, 0)
    return counted / seconds, first >= 0


failed = False
for how in ("kitty", "sixel", "iterm", "text"):
    rate, started = run(how)
    verdict = "ok" if rate < BUDGET and started else "OVER" if started else "NO CHART"
    failed = failed or verdict != "ok"
    print("%-5s at %dx%d px: %7.0f bytes/s standing (budget under %d): %s"
          % (how, columns * cell_w, rows * cell_h, rate, BUDGET, verdict))
sys.exit(1 if failed else 0)
