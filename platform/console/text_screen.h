// SPDX-License-Identifier: GPL-2.0-or-later
// The 80x25 text screen as a model of cells, with the old console's write rules:
// text goes at the cursor in the current colours, a write that fills the last
// column of the window leaves the cursor in column 1 of the next row, and a write
// or line end past the window's bottom row scrolls the window up.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/console/attribute.h"

namespace orvanta::console {

class TextScreen {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  explicit TextScreen(Attribute start = kTerminalDefault);

  // Cell at an absolute screen position, column 1-80 and row 1-25.
  const Cell& At(int column, int row) const;
  // Characters of one absolute row (or of columns first..last) as PC bytes.
  std::string RowText(int row, int first_column = 1, int last_column = kColumns) const;
  // Sets a cell directly (used by backends that read an existing screen).
  void Put(int column, int row, Cell cell);

  // Current colours for the next writes.
  Attribute attribute() const { return attr_; }
  void SetAttribute(Attribute attr) { attr_ = attr; }
  void SetForeground(int colour) { attr_ = attr_.WithForeground(colour); }
  void SetBackground(int colour) { attr_ = attr_.WithBackground(colour); }

  // Window in absolute coordinates; positions below are relative to it (1-based).
  void SetWindow(int left, int top, int right, int bottom);
  int window_left() const { return left_; }
  int window_top() const { return top_; }
  int window_right() const { return right_; }
  int window_bottom() const { return bottom_; }

  // Cursor relative to the window; moves outside the window are ignored.
  void GotoXY(int column, int row);
  int WhereX() const { return cursor_column_ - left_ + 1; }
  int WhereY() const { return cursor_row_ - top_ + 1; }
  // Cursor in absolute coordinates.
  int cursor_column() const { return cursor_column_; }
  int cursor_row() const { return cursor_row_; }

  // Writes PC characters at the cursor; every byte is a glyph, control bytes included.
  void Write(std::string_view text);
  // Ends the line: cursor to column 1 of the next row, scrolling at the bottom.
  void LineEnd();
  // Clears the window in the current colours and homes the cursor.
  void ClearScreen();
  // Clears from the cursor to the window's right edge; the cursor stays.
  void ClearToLineEnd();

  // Counts scrolls of the whole screen (row 1 lost), so a backend can scroll too.
  long scroll_count() const { return scroll_count_; }

 private:
  Cell& CellAt(int column, int row) { return cells_[(row - 1) * kColumns + (column - 1)]; }
  void ScrollWindowUp();

  std::array<Cell, kColumns * kRows> cells_{};
  Attribute attr_;
  int left_ = 1, top_ = 1, right_ = kColumns, bottom_ = kRows;
  int cursor_column_ = 1, cursor_row_ = 1;
  long scroll_count_ = 0;
};

}  // namespace orvanta::console
