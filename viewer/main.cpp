// SPDX-License-Identifier: GPL-2.0-or-later
// orvread: the document viewer on the terminal, reading the documents of the current folder.
#include "platform/clock/system_clock.h"
#include "platform/dos/posix_files.h"
#include "platform/terminal/text_terminal.h"
#include "viewer/viewer_program.h"

int main() {
  return orvanta::terminal::RunTextProgram([](orvanta::console::Console& console) {
    orvanta::dos::PosixFiles files;
    orvanta::clock::SystemClock clock;
    orvanta::viewer::RunViewer(console, clock, files);
  });
}
