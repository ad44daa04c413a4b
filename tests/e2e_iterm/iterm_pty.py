# SPDX-License-Identifier: GPL-2.0-or-later
# Runs a program on a pseudo-terminal of 143 x 36 cells of 9 x 20 pixels (1287 x 720); once
# the title's first image is there types a space (the title ends), once CHECK accepts an
# image Down, once it accepts one again Esc; writes the iTerm2 images it sent in each of the
# three stretches as OUT/STRETCH_N.png (an animated GIF also as OUT/STRETCH_N.gif, its
# frames as the PNGs of N and the numbers after it) with their arguments in OUT/STRETCH_N.args and the
# cell they are drawn at (column and row from the picture's top left) in OUT/STRETCH_N.at,
# and prints the program's exit code. CHECK STRETCH IMAGE is run on each image of stretches 1 and 2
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
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 36, 143, 1287, 720))


def save(number, n, match, data):
    """Saves an image as N.png (an animated GIF, which the terminal plays, as N.gif and each
    of its frames in turn as the next numbers' PNGs, drawn at the same cell); returns the
    PNG files and the next free number."""
    file = base64.b64decode(match.group(2))
    # Where it is drawn: the cell that the cursor moves to from the picture's top left (the
    # saved cursor, ESC 8) right before the image.
    moves = re.search(rb"\x1b8(?:\x1b\[(\d+)B)?(?:\x1b\[(\d+)C)?$", data[: match.start()])
    at = "%d %d\n" % (int(moves.group(2) or 0), int(moves.group(1) or 0)) if moves else "0 0\n"
    frames = [file]
    if file.startswith(b"GIF8"):
        gif = os.path.join(out_dir, "%d_%02d.gif" % (number, n))
        with open(gif, "wb") as f:
            f.write(file)
        pattern = os.path.join(out_dir, "frame_%d.png")
        subprocess.run(["convert", gif, "-coalesce", pattern], check=True)
        count = len([f for f in os.listdir(out_dir) if f.startswith("frame_")])
        frames = []
        for k in range(count):
            with open(pattern % k, "rb") as f:
                frames.append(f.read())
            os.remove(pattern % k)
    pictures = []
    for frame in frames:
        name = os.path.join(out_dir, "%d_%02d" % (number, n))
        with open(name + ".png", "wb") as f:
            f.write(frame)
        with open(name + ".args", "wb") as f:
            f.write(match.group(1))
        with open(name + ".at", "w") as f:
            f.write(at)
        pictures.append(name + ".png")
        n += 1
    return pictures, n


def pump(number, done):
    """Reads the program's output until done(image file) holds for an image of it, the
    output ends (done None) or the deadline passes; saves the stretch's images."""
    data = b""
    saved = 0
    files = 0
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
            pictures, files = save(number, files, match, data)
            saved += 1
            for picture in pictures:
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
