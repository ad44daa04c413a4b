# SPDX-License-Identifier: GPL-2.0-or-later
# Runs a program on a pseudo-terminal of 160 x 50 cells of 9 x 18 pixels; once the title's
# first image is there types a space (the title ends), once CHECK accepts an image Down,
# once it accepts one again Esc; writes the iTerm2 images it sent in each of the three
# stretches as OUT/STRETCH_N.png with their arguments in OUT/STRETCH_N.args, and prints
# the program's exit code. CHECK STRETCH IMAGE is run on each image of stretches 1 and 2
# as it comes; each stretch waits at most 30 s (times $E2E_DEADLINE_SCALE).
# Usage: iterm_pty.py OUT CHECK PROGRAM ARG...
import base64
import fcntl
import os
import pty
import re
import select
import struct
import subprocess
import sys
import termios
import time

out_dir, check, argv = sys.argv[1], sys.argv[2], sys.argv[3:]
deadline_s = 30 * float(os.environ.get("E2E_DEADLINE_SCALE", "1"))
image = re.compile(rb"\x1b\]1337;File=([^:\x07]*):([A-Za-z0-9+/=]*)\x07")
pid, fd = pty.fork()
if pid == 0:
    os.execv(argv[0], argv)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 160, 1440, 900))


def save(number, n, match):
    name = os.path.join(out_dir, "%d_%02d" % (number, n))
    with open(name + ".png", "wb") as f:
        f.write(base64.b64decode(match.group(2)))
    with open(name + ".args", "wb") as f:
        f.write(match.group(1))
    return name + ".png"


def pump(number, done):
    """Reads the program's output until done(image file) holds for an image of it, the
    output ends (done None) or the deadline passes; saves the stretch's images."""
    data = b""
    saved = 0
    end = time.monotonic() + deadline_s
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 1 << 20)
        except OSError:
            chunk = b""
        if not chunk:
            return
        data += chunk
        matches = list(image.finditer(data))
        for match in matches[saved:]:
            picture = save(number, saved, match)
            saved += 1
            if done is not None and done(picture):
                return
    sys.stderr.write("iterm_pty.py: gave up waiting in stretch %d\n" % number)


def accepted(number):
    return lambda picture: subprocess.run([check, str(number), picture]).returncode == 0


pump(0, lambda picture: True)
os.write(fd, b" ")
pump(1, accepted(1))
os.write(fd, b"\x1b[B")
pump(2, accepted(2))
os.write(fd, b"\x1b")
pump(3, None)
_, status = os.waitpid(pid, 0)
print(os.waitstatus_to_exitcode(status))
