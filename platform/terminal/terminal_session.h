// SPDX-License-Identifier: GPL-2.0-or-later
// The process-wide side of running in a terminal: raw input mode, the Ctrl-C flag and
// the restore on every way out (signals and uncaught exceptions included).
#pragma once

#include <string>
#include <string_view>

namespace orvanta::terminal {

class TerminalSession {
 public:
  // Catches Ctrl-C as a break request. With a terminal (input_fd >= 0): puts its input in
  // raw mode (Ctrl-C still signals; Ctrl-Z and Ctrl-\ are plain keys) and, on SIGTERM,
  // SIGHUP, SIGQUIT, a crash, exit() or std::terminate, sends the restore bytes to
  // output_fd and puts the input modes back.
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

  // Whether Ctrl-C was pressed; does not block.
  static bool BreakRequested();
  // Whether the terminal was resized since the last call (and forgets it); also empties
  // the wake pipe, whose bytes have done their work once the flags are looked at.
  static bool TakeResize();
  // Readable once Ctrl-C was pressed or the terminal resized, so that a wait for input ends.
  static int WakeFd();
};

// Writes all bytes to fd, retrying short writes; gives up on an error.
void WriteAll(int fd, std::string_view bytes);

}  // namespace orvanta::terminal
