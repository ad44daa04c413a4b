# SPDX-License-Identifier: GPL-2.0-or-later
# Runs a program on a pseudo-terminal of 142 x 50 cells of 9 x 18 pixels (1280 x 900), types a space
# (the title ends), waits, Down, waits, Esc; writes the iTerm2 images it sent in each of
# the three stretches as OUT/STRETCH_N.png with their arguments in OUT/STRETCH_N.args and
# the cell they are drawn at (column and row from the picture's top left) in
# OUT/STRETCH_N.at, and prints the program's exit code.
# Usage: iterm_pty.py OUT PROGRAM ARG...
import base64
import fcntl
import os
import pty
import re
import select
import struct
import sys
import termios
import time

out_dir, argv = sys.argv[1], sys.argv[2:]
pid, fd = pty.fork()
if pid == 0:
    os.execv(argv[0], argv)
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 142, 1280, 900))


def pump(seconds):
    data = b""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ready, _, _ = select.select([fd], [], [], 0.05)
        if ready:
            try:
                data += os.read(fd, 1 << 20)
            except OSError:
                break
    return data


stretches = []
stretches.append(pump(1.5))
os.write(fd, b" ")
stretches.append(pump(2.0))
os.write(fd, b"\x1b[B")
stretches.append(pump(2.0))
os.write(fd, b"\x1b")
pump(1.0)
_, status = os.waitpid(pid, 0)
image = re.compile(rb"\x1b\]1337;File=([^:\x07]*):([A-Za-z0-9+/=]*)\x07")
for number, data in enumerate(stretches):
    for n, match in enumerate(image.finditer(data)):
        name = os.path.join(out_dir, "%d_%02d" % (number, n))
        with open(name + ".png", "wb") as f:
            f.write(base64.b64decode(match.group(2)))
        with open(name + ".args", "wb") as f:
            f.write(match.group(1))
        # Where it is drawn: the cell that the cursor moves to from the picture's top left
        # (the saved cursor, ESC 8) right before the image.
        moves = re.search(rb"\x1b8(?:\x1b\[(\d+)B)?(?:\x1b\[(\d+)C)?$", data[:match.start()])
        with open(name + ".at", "w") as f:
            f.write("%d %d\n" % (int(moves.group(2) or 0), int(moves.group(1) or 0)) if moves else "0 0\n")
print(os.waitstatus_to_exitcode(status))
