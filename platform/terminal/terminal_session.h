// SPDX-License-Identifier: GPL-2.0-or-later
// The process-wide side of running in a terminal: raw input mode, the Ctrl-C flag, the
// restore on every way out (signals and uncaught exceptions included) and around a stop
// (Ctrl-Z, SIGTSTP), and the answers to the terminal queries still on the way at the end.
#pragma once

#include <string>
#include <string_view>

namespace orvanta::terminal {

class TerminalSession {
 public:
  // How long an ending waits for the answers the terminal still owes.
  static constexpr long kAnswerDrainMs = 500;

  // Catches Ctrl-C as a break request. With a terminal (input_fd >= 0): puts its input in
  // raw mode (Ctrl-C and Ctrl-Z still signal; Ctrl-\ is a plain key) and, on SIGTERM,
  // SIGHUP, SIGQUIT, a crash, exit() or std::terminate, reads away the answers owed, sends
  // the overlay ending and the restore bytes to output_fd and puts the input modes back.
  // On SIGTSTP it does the same and stops; on SIGCONT it takes raw mode again and counts
  // the continue (see Continues). output_fd < 0: the output is not touched and keeps the
  // terminal's line-end processing (for plain lines on a terminal without a screen).
  TerminalSession(int input_fd, int output_fd);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // The bytes that restore the output modes; sent on any way out. Does not block.
  void SetRestoreSequence(const std::string& bytes);
  // Sends the restore bytes (if not yet sent) and puts the input modes back.
  void Restore();

  // Puts the input modes back for a child program in this terminal (the restore on
  // signals stays armed); Resume takes raw mode again and forgets a Ctrl-C pressed while
  // the child ran, which was the child's to handle.
  void Suspend();
  void Resume();

  // Writes a frame to the output and makes ending the restore bytes, with the restoring
  // signals held off meanwhile, so that a signal never restores from the middle of a
  // frame with the bytes of another. Blocks while the terminal takes the frame.
  void WriteFrame(std::string_view frame, const std::string& ending);

  // Bytes sent before the restore bytes on any way out, for a display drawn over the text
  // (a picture): they take it away. Empty by default. Does not block.
  static void SetOverlayEnding(std::string_view bytes);
  // A query that the terminal answers went out, or its answer came in; an ending waits up
  // to kAnswerDrainMs for the answers still owed and reads them away. Do not block.
  static void ExpectAnswer();
  static void AnswerArrived();
  // How many times the program went on after a stop; a display that sees it grow draws
  // itself again from the cursor. Does not block.
  static int Continues();

  // Writes bytes with the restoring signals held off, so that an ending never comes in
  // their middle (an image cut off would swallow it). Blocks while the terminal takes them.
  static void WriteUnbroken(int fd, std::string_view bytes);

  // Whether Ctrl-C was pressed; does not block.
  static bool BreakRequested();
  // Whether the terminal was resized since the last call (and forgets it); also empties
  // the wake pipe, whose bytes have done their work once the flags are looked at.
  static bool TakeResize();
  // Readable once Ctrl-C was pressed, the terminal resized or the program continued, so
  // that a wait for input ends.
  static int WakeFd();
  // Empties the wake pipe, leaving the flags for their readers. Does not block.
  static void DrainWake();
};

// Writes all bytes to fd, retrying short writes; gives up on an error.
void WriteAll(int fd, std::string_view bytes);

}  // namespace orvanta::terminal
