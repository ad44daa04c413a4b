#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# Bytes a second that orvant25 sends to a terminal while the chart stands (the blink goes
# on, nothing else changes), for kitty, sixel and iTerm2 pictures and for the text chart:
# the chart runs on a pseudo-terminal of COLUMNS x ROWS cells of CELL_W x CELL_H pixels
# whose other end answers every device attributes request as a sixel terminal would; a
# space ends the title (the text chart has none); once the chart's first whole picture
# (or, as text, its screen) has come, the bytes of the next SECONDS seconds are counted. Prints the figure against
# the budget of 5 KB a second for each; exits 1 when one is over it. For sixel, which keeps
# no picture, the floor too: the same images' pixels, each image encoded the simplest way
# (its colours, then each band's columns colour by colour, runs of 4 or more repeated),
# with no cursor moves or requests between them.
# Usage: standing_bytes.py ORVANT25 [SECONDS [COLUMNS ROWS CELL_W CELL_H]]
# (run in a folder with a person file)
import fcntl
import os
import pty
import re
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


SIXEL_IMAGE = re.compile(rb"\x1bP[0-9;]*q(.*?)\x1b\\", re.S)
SIXEL_TOKEN = re.compile(rb"#(\d+)((?:;\d+){4})?|!(\d+)(.)|([?-~])|([$-])")


def sixel_pixels(data):
    """The colour definitions and the pixels ({(x, y): register}) of one image's data."""
    definitions, pixels = [], {}
    x = y = register = 0
    for m in SIXEL_TOKEN.finditer(data):
        if m.group(1) is not None:
            register = int(m.group(1))
            if m.group(2):
                definitions.append(m.group(0))
        elif m.group(6) is not None:
            x = 0
            y += 6 if m.group(6) == b"-" else 0
        else:
            count, char = (int(m.group(3)), m.group(4)) if m.group(3) else (1, m.group(5))
            bits = char[0] - 63
            for _ in range(count):
                for row in range(6):
                    if bits >> row & 1:
                        pixels[(x, y + row)] = register
                x += 1
    return definitions, pixels


def sixel_simplest(definitions, pixels):
    """The byte count of the simplest image that draws pixels over what is shown."""
    size = len(b"\x1bP9;1;0q") + sum(len(d) for d in definitions) + len(b"\x1b\\")
    bands = {}
    for (x, y), register in pixels.items():
        bands.setdefault(y // 6, {}).setdefault(register, {})
        columns = bands[y // 6][register]
        columns[x] = columns.get(x, 0) | 1 << (y % 6)
    last_band = max(bands) if bands else -1
    size += last_band  # the band separators
    for band in bands.values():
        size += len(band) - 1  # the returns between colours
        for register, columns in band.items():
            size += len(b"#%d" % register)
            chars = [columns.get(x, 0) for x in range(max(columns) + 1)]
            run = 1
            for i in range(1, len(chars) + 1):
                if i < len(chars) and chars[i] == chars[i - 1]:
                    run += 1
                    continue
                size += len(b"!%d?" % run) if run >= 4 else run
                run = 1
    return size


def sixel_floor(stream):
    return sum(sixel_simplest(*sixel_pixels(m.group(1))) for m in SIXEL_IMAGE.finditer(stream))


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
    floor = sixel_floor(got) if how == "sixel" else None
    try:
        os.write(fd, b"\x1b")
        pump(time.monotonic() + 1.0)
    except OSError:
        pass
    os.waitpid(pid, 0)
    return counted / seconds, None if floor is None else floor / seconds, first >= 0


failed = False
for how in ("kitty", "sixel", "iterm", "text"):
    rate, floor, started = run(how)
    verdict = "ok" if rate < BUDGET and started else "OVER" if started else "NO CHART"
    failed = failed or verdict != "ok"
    floor_text = ("" if floor is None else
                  ", floor %.0f (its images' pixels, drawn the simplest way): %.2f x"
                  % (floor, rate / floor if floor else 0))
    print("%-5s at %dx%d px: %7.0f bytes/s standing%s (budget under %d): %s"
          % (how, columns * cell_w, rows * cell_h, rate, floor_text, BUDGET, verdict))
sys.exit(1 if failed else 0)
