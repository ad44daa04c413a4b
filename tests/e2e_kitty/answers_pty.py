#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
# A fake kitty terminal for orvant25 --terminal=kitty: a pseudo-terminal of 80 x 25 cells
# of 8 x 16 pixels whose other end answers the device attributes requests as MODE says:
#   late     every answer 300 ms late
#   never    no answer at all
#   twice    every answer twice
#   stops    the first three answered, then none
# It ends the title with a space, then sends Down KEYS times, each once the chart of the day
# before stands; every Down must bring the whole picture of the next day (the indexed PNG of
# --png of that day, pixel for pixel but for the blinking entry), and nothing after it: the
# first within 5 seconds (a terminal that stops answering is waited for once), the others
# within 1.5; then Esc must end the program, exit code 0, within 1.5 seconds.
# Usage: answers_pty.py MODE KEYS PNG_DIR PROGRAM ARG...
# (PNG_DIR holds DAY.png, --png's picture of each day, named 2026-12-31.png and so on)
import base64
import datetime
import fcntl
import os
import pty
import re
import select
import struct
import sys
import termios
import time
import zlib

mode, keys, png_dir, argv = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]
BLINKING_ENTRY = 11


def indices(png):
    """The colour numbers of an indexed PNG of 1, 2, 4 or 8 bits, row by row."""
    at, chunks, idat = 8, {}, b""
    while at < len(png):
        length, kind = struct.unpack(">I4s", png[at:at + 8])
        body = png[at + 8:at + 8 + length]
        if kind == b"IDAT":
            idat += body
        else:
            chunks[kind] = body
        at += 12 + length
    width, height, depth = struct.unpack(">IIB", chunks[b"IHDR"][:9])
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows, previous, at = [], bytearray(stride), 0
    bpp = max(1, depth // 8)
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = previous[x]
            c = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        per_byte = 8 // depth if depth < 8 else 1
        mask = (1 << depth) - 1
        rows.append([(line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & mask
                     if depth < 8 else line[x] for x in range(width)])
        previous = line
    return rows


def same_chart(a, b):
    if len(a) != len(b) or len(a[0]) != len(b[0]):
        return False
    for row_a, row_b in zip(a, b):
        for x, y in zip(row_a, row_b):
            if x != y and BLINKING_ENTRY not in (x, y):
                return False
    return True


pid, fd = pty.fork()
if pid == 0:
    os.execv(argv[0], argv)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 640, 400))
received = b""
owed = []  # when each answer is due
asked = 0
ended = False


def pump(seconds, until=None):
    """Reads what the program sends for up to seconds, answering as the mode says; stops
    early once until(received) is true."""
    global received, asked, ended
    end = time.monotonic() + seconds
    while time.monotonic() < end and not ended:
        now = time.monotonic()
        for due in [d for d in owed if d <= now]:
            owed.remove(due)
            os.write(fd, b"\x1b[?62;22c")
        ready, _, _ = select.select([fd], [], [], 0.01)
        if ready:
            try:
                data = os.read(fd, 1 << 20)
            except OSError:
                data = b""
            if not data:
                ended = True
                break
            for _ in range((received[-2:] + data).count(b"\x1b[c")):
                asked += 1
                if mode == "late":
                    owed.append(now + 0.3)
                elif mode == "twice":
                    owed.extend([now, now])
                elif mode == "stops" and asked <= 3:
                    owed.append(now)
            received += data
        if until is not None and until(received):
            return True
    return False


whole = re.compile(rb"\x1b_Ga=T,f=100[^;]*;")


def last_whole_picture(data):
    """The colour numbers of the last whole picture in data, or None."""
    starts = [m for m in whole.finditer(data)]
    if not starts:
        return None
    at = starts[-1].end()
    payload = b""
    while True:
        end = data.find(b"\x1b\\", at)
        if end < 0:
            return None
        payload += data[at:end]
        header_end = data.find(b";", end + 2)
        if data[at - 4:at] == b"m=0;" or not data.startswith(b"\x1b_Gm=", end + 2):
            break
        at = header_end + 1
    try:
        return indices(base64.b64decode(payload))
    except Exception:
        return None


def shows(day):
    with open(os.path.join(png_dir, day + ".png"), "rb") as f:
        want = indices(f.read())
    return lambda data: (lambda got: got is not None and same_chart(got, want))(
        last_whole_picture(data))


failures = []
pump(1.5)
os.write(fd, b" ")
first = datetime.date(2026, 12, 31)
if not pump(5.0, shows(first.isoformat())):
    failures.append("no chart of %s after the title" % first)
for n in range(1, keys + 1):
    day = (first + datetime.timedelta(days=n)).isoformat()
    received = b""
    os.write(fd, b"\x1b[B")
    start = time.monotonic()
    if not pump(5.0, shows(day)):
        failures.append("Down %d: no chart of %s within 5 s" % (n, day))
        break
    took = time.monotonic() - start
    print("%s: Down %d showed %s after %.0f ms" % (mode, n, day, 1000 * took))
    if n > 1 and took > 1.5:
        failures.append("Down %d took %.0f ms" % (n, 1000 * took))
# Nothing more comes: no key acted twice.
received = b""
pump(1.0)
later = last_whole_picture(received)
if later is not None and not shows(day)(received):
    failures.append("a whole picture of another day came after the last Down")
os.write(fd, b"\x1b")
start = time.monotonic()
pump(3.0)
waited = time.monotonic() - start
_, status = os.waitpid(pid, os.WNOHANG) if not ended else os.waitpid(pid, 0)
if not ended:
    failures.append("Esc did not end the program within 3 s")
    os.kill(pid, 9)
    os.waitpid(pid, 0)
elif os.waitstatus_to_exitcode(status) != 0:
    failures.append("exit code %d" % os.waitstatus_to_exitcode(status))
else:
    print("%s: Esc ended the program after %.0f ms" % (mode, 1000 * waited))
    if waited > 1.5:
        failures.append("Esc took %.0f ms to end the program" % (1000 * waited))
for failure in failures:
    print("FAIL (%s): %s" % (mode, failure))
sys.exit(1 if failures else 0)
