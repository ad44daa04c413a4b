// SPDX-License-Identifier: GPL-2.0-or-later
// Draws the 80x25 screen model on a terminal's normal screen, from the row where the
// terminal's cursor stood at start, sending only the cells that changed.
//
// Placement works by relative moves alone, so the start row never has to be asked for:
// row 1 is the cursor's row; a row below the lowest one reached so far is reached by line
// feeds, which scroll the terminal when they run past its bottom, as a command's output
// does (room is made as the output needs it, not at the start). When the model scrolls,
// the terminal gets as many line feeds below the model's last row, so the lost rows stay
// on the terminal above the screen (or in its scrollback) like scrolled command output.
// The terminal must have at least 25 rows, so every model row stays reachable.
//
// A terminal resized below 80x25 shows one line that says so, and nothing else, until it
// is large enough again; the whole screen is then drawn afresh from the terminal's top
// row (a resize may have moved or reflowed what was on it). Any other change of size is
// redrawn the same way.
//
// At the end the shell's prompt comes at column 1 of the first row below everything the
// program left on the terminal (or below the cursor, when that stands lower).
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "platform/console/text_display.h"
#include "platform/terminal/terminal_caps.h"

namespace orvanta::terminal {

// The SGR sequence that shows an attribute: PC colours mapped onto the ANSI order,
// foregrounds 8-15 as the bright colours (or bold on an 8-colour terminal), or with
// true_colour as the PC's own colours in 24-bit form; blink as blink, the default marks
// as the terminal's own colours.
std::string SgrFor(console::Attribute attr, int terminal_colours, bool true_colour = false);

class ScreenRenderer final : public console::TextDisplay {
 public:
  using Sink = std::function<void(std::string_view)>;

  ScreenRenderer(TerminalCaps caps, Sink sink);

  // Takes over the terminal at its cursor: clears from its row down, keypad keys on (sent
  // with the first frame, so that a first screen is one write).
  void Start();
  // Sends the changes since the last Present in one write; does not block (beyond the write).
  void Present(const console::TextScreen& screen, console::CursorShape shape) override;
  // Sends the ending sequence: what was drawn stays, the modes and the terminal's own
  // cursor style come back.
  void Finish();
  // Bytes that undo the terminal modes whatever state a frame left them in (for a
  // signal handler, which cannot build them).
  std::string RestoreSequence() const;
  // Bytes that end the program from the state the last frame left: the cursor at column 1
  // below what is shown, then the restore. Changes with every frame (a signal handler
  // sends the one of the last frame). Does not block.
  std::string EndingSequence() const;

  // The terminal's size now (columns, rows). Below 80x25 the screen gives way to a
  // one-line message; at 80x25 or more after a change, the whole screen is drawn again.
  // The first call only records the size. Does not block (beyond the write).
  void Resize(int columns, int rows);
  bool too_small() const { return too_small_; }

  // Hands the terminal to a child program: the modes restored, the cursor shown where the
  // screen's cursor stands, so the child starts there as from a shell prompt.
  void Suspend();
  // Takes the terminal back after the child: the terminal's cursor row, wherever the child
  // left it, now stands for the screen's cursor row (the old machine had one cursor for
  // both), and is cleared from there down as at Start; the rows above are not sent again
  // unless they change.
  void Resume();
  // Goes on after the program was stopped and its terminal given back to the shell (the
  // ending was sent at the stop): the whole screen is drawn again from the terminal's
  // cursor, as at Start, in the modes set again, or the notice that the terminal is too
  // small. columns x rows is the terminal's size now (0 x 0 when it does not tell): a
  // resize while the program was stopped sent it no signal (the shell was in front). Does
  // not block (beyond the write).
  void Continue(int columns, int rows);

 private:
  static constexpr int kRows = console::TextScreen::kRows;
  static constexpr int kColumns = console::TextScreen::kColumns;
  static constexpr int kUnknownColumn = 0;

  void ScrollModel(long rows);
  void Draw(const console::TextScreen& screen, console::CursorShape shape);
  void RedrawFromTop();
  void ShowTooSmall();
  void MoveTo(int row, int column);
  void UseAttribute(console::Attribute attr);
  console::Cell& Shadow(int column, int row) {
    return shadow_[(row - 1) * kColumns + (column - 1)];
  }

  TerminalCaps caps_;
  Sink sink_;
  std::string out_;
  // What the terminal shows for each model cell.
  std::array<console::Cell, kRows * kColumns> shadow_{};
  int rows_reached_ = 1;  // model rows that exist on the terminal (1..this)
  int row_ = 1;           // terminal cursor, in model rows
  int column_ = 1;        // terminal cursor column, kUnknownColumn after the last column
  console::Attribute attr_ = console::kTerminalDefault;
  // What the terminal's cursor looks like: unknown after a start or a redraw.
  enum class CursorLook { kUnknown, kHidden, kUnderline };
  CursorLook cursor_look_ = CursorLook::kUnknown;
  long scroll_count_ = 0;
  bool started_ = false;
  // The last frame, for drawing it again after a resize.
  console::TextScreen last_screen_;
  console::CursorShape last_shape_ = console::CursorShape::kUnderline;
  int columns_now_ = 0;  // the terminal's size, 0 before the first Resize
  int rows_now_ = 0;
  bool too_small_ = false;
};

}  // namespace orvanta::terminal
