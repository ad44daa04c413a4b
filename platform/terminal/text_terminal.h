// SPDX-License-Identifier: GPL-2.0-or-later
// The text console of a program run from a terminal: the 80x25 screen drawn on the
// terminal's normal screen from the row where its cursor stood, keys decoded to the
// old codes; or plain lines when standard input or output is not a terminal.
//
// In a terminal: the terminfo entry of $TERM gives the cursor, keypad and colour
// capabilities and the key sequences (with the usual xterm, tmux and linux console
// sequences as fallbacks). The screen grows below the start row as it is written to,
// scrolling the terminal like command output; what the program leaves stays visible and
// the shell goes on at the program's cursor. Input is raw: Ctrl-C is the break key (the
// program ends with exit code 255 at its next console call), Ctrl-Z stops the program
// (the terminal restored first; on continue the modes are set and the whole screen drawn
// again from the cursor), Ctrl-\ is a key. A terminal without an entry (or without
// cursor moves) shows plain lines.
//
// Plain lines: written texts in UTF-8, a new line where a write goes to another row, no
// escape sequences; keys are read from standard input as they come, end of input is Esc.
// When standard input is a terminal all the same (TERM unset, empty or "dumb"), its keys
// are read one by one without echo, and a line on stderr says why the screen is plain.
#pragma once

#include <functional>

#include "platform/console/console.h"
#include "platform/terminal/terminal_caps.h"

namespace orvanta::terminal {

// Sets up the console on the terminal, runs body inside console::RunProgram and
// returns its exit code; the terminal is restored on every way out (signals and
// uncaught exceptions included). A terminal smaller than 80x25 that cannot be resized
// gets a one-line message and exit code 1, and body does not run. With exact_colours, a
// terminal that takes 24-bit colour (COLORTERM truecolor or 24bit) shows the PC's own 16
// colours rather than its palette's. Blocks while body runs.
int RunTextProgram(const std::function<void(console::Console&)>& body, bool exact_colours = false,
                   bool size_checked_by_body = false);
// With size_checked_by_body, a terminal smaller than 80x25 runs body all the same (a program
// that shows pictures there needs no text screen); body asks RunningScreenFits before it
// draws one. True when the terminal RunTextProgram runs on holds the 80x25 screen, or shows
// plain lines; otherwise says on stderr how large it must be and returns false. Blocks
// briefly while the terminal is asked to grow.
bool RunningScreenFits();

// The capabilities of the terminal RunTextProgram is running on, for a display that shares
// it; null outside RunTextProgram and when it shows plain lines. Does not block.
const TerminalCaps* RunningTerminalCaps();
// Whether RunTextProgram shows plain lines on a terminal (one without cursor addressing)
// rather than on output that is no terminal. Does not block.
bool RunningOnPlainTerminal();

}  // namespace orvanta::terminal
