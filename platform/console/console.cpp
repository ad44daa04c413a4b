// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/console/console.h"

#include "platform/core/program_exit.h"

namespace orvanta::console {

namespace {
// The longest line the old line input held.
constexpr std::size_t kLineBufferChars = 127;
constexpr int kEndOfInputExitCode = 255;
}  // namespace

Console::Console(TextDisplay& display, Keyboard& keyboard, Attribute start_colours, int start_row)
    : display_(display),
      keyboard_(keyboard),
      screen_(start_colours),
      start_colours_(start_colours) {
  start_colours_.pc &= 0x7F;
  screen_.SetAttribute(start_colours_);
  screen_.GotoXY(1, start_row);
}

void Console::TextColor(int colour) {
  screen_.SetForeground(colour);
}
void Console::TextBackground(int colour) {
  screen_.SetBackground(colour);
}
void Console::SetColours(Attribute attr) {
  screen_.SetAttribute(attr);
}

void Console::GotoXY(int column, int row) {
  screen_.GotoXY(column, row);
  Changed();
}

void Console::Window(int left, int top, int right, int bottom) {
  screen_.SetWindow(left, top, right, bottom);
  Changed();
}

// Whether writing chars from the cursor, and then a line end, may move the whole screen up:
// the rows that leave it must reach the display first, to stay in the terminal's scrollback.
bool Console::MayScroll(std::size_t chars, bool line_end) const {
  const TextScreen& s = screen_;
  if (s.window_left() != 1 || s.window_right() != TextScreen::kColumns || s.window_top() != 1 ||
      s.window_bottom() != TextScreen::kRows) {
    return false;  // a window's own scrolling is drawn as changed cells
  }
  const std::size_t room =
      static_cast<std::size_t>(TextScreen::kRows - s.cursor_row()) * TextScreen::kColumns +
      static_cast<std::size_t>(TextScreen::kColumns - s.cursor_column() + 1);
  return chars >= room || (line_end && chars + TextScreen::kColumns >= room);
}

void Console::Write(std::string_view text) {
  keyboard_.CheckBreak();
  if (pending_ && MayScroll(text.size(), false)) ShowPending();
  screen_.Write(text);
  display_.Stream(text, false);
  Changed();
}

void Console::WriteLine(std::string_view text) {
  keyboard_.CheckBreak();
  if (pending_ && MayScroll(text.size(), true)) ShowPending();
  screen_.Write(text);
  screen_.LineEnd();
  display_.Stream(text, true);
  Changed();
}

void Console::ClearScreen() {
  screen_.ClearScreen();
  Changed();
}

void Console::ClearToLineEnd() {
  screen_.ClearToLineEnd();
  Changed();
}

void Console::SetCursorShape(int start_line, int /*end_line*/) {
  cursor_shape_ = (start_line & 0x20) != 0 ? CursorShape::kHidden : CursorShape::kUnderline;
  Changed();
}

bool Console::KeyPressed() {
  ShowNow();
  return keyboard_.KeyPressed();
}

std::uint8_t Console::ReadKey() {
  ShowNow();
  return keyboard_.ReadKey();
}

std::string Console::ReadLine(std::size_t capacity) {
  std::string line;
  for (;;) {
    ShowNow();
    // A line can never be finished once the input has ended; stop as a break would.
    if (keyboard_.AtEndOfInput()) EndProgram(kEndOfInputExitCode);
    const std::uint8_t code = keyboard_.ReadKey();
    if (code == 0) {
      keyboard_.ReadKey();  // an extended key has no place in a line
      continue;
    }
    if (code == keys::kEnter) break;
    if (code == keys::kBackspace || code == keys::kEsc) {
      const std::size_t erase = code == keys::kEsc ? line.size() : (line.empty() ? 0 : 1);
      for (std::size_t i = 0; i < erase; ++i) {
        line.pop_back();
        // Step back over the echo, also across a row boundary, and blank it.
        int column = screen_.WhereX() - 1;
        int row = screen_.WhereY();
        if (column < 1) {
          column = screen_.window_right() - screen_.window_left() + 1;
          row -= 1;
        }
        screen_.GotoXY(column, row);
        screen_.Write(" ");
        screen_.GotoXY(column, row);
      }
      continue;
    }
    if (code < 0x20 || line.size() >= kLineBufferChars) continue;
    line.push_back(static_cast<char>(code));
    screen_.Write(std::string_view(&line.back(), 1));
  }
  display_.Stream(line, true);
  screen_.LineEnd();
  Changed();
  if (line.size() > capacity) line.resize(capacity);
  return line;
}

void Console::Present() {
  if (batch_depth_ > 0) {
    pending_ = true;
    return;
  }
  ShowNow();
}

void Console::ShowPending() {
  if (pending_ && batch_depth_ == 0) ShowNow();
}

void Console::Changed() {
  pending_ = true;
  display_.Update(screen_, cursor_shape_);
}

void Console::ShowNow() {
  pending_ = false;
  display_.Present(screen_, cursor_shape_);
}

}  // namespace orvanta::console
