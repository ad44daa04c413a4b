// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/console/text_screen.h"

#include <algorithm>

namespace orvanta::console {

TextScreen::TextScreen(Attribute start) : attr_(start) {
  for (auto& c : cells_) c = Cell{' ', start};
}

// Positions off the screen read the nearest edge cell, so At(81, 0) returns column 80 of row 1,
// whereas Put ignores them.
const Cell& TextScreen::At(int column, int row) const {
  column = std::clamp(column, 1, kColumns);
  row = std::clamp(row, 1, kRows);
  return cells_[(row - 1) * kColumns + (column - 1)];
}

std::string TextScreen::RowText(int row, int first_column, int last_column) const {
  std::string text;
  for (int c = first_column; c <= last_column; ++c)
    text.push_back(static_cast<char>(At(c, row).ch));
  return text;
}

void TextScreen::Put(int column, int row, Cell cell) {
  if (column < 1 || column > kColumns || row < 1 || row > kRows) return;
  CellAt(column, row) = cell;
}

// A refused window leaves the old one and its cursor in place. An accepted one homes the cursor,
// which must stay inside the window for Write and LineEnd to work, and leaves the cells untouched.
void TextScreen::SetWindow(int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || right > kColumns || bottom > kRows || left > right || top > bottom) {
    return;
  }
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  cursor_column_ = left_;
  cursor_row_ = top_;
}

// With a window from column 10 to 20, column 3 becomes absolute column 12 and column 12 is
// ignored.
void TextScreen::GotoXY(int column, int row) {
  const int abs_column = left_ + column - 1;
  const int abs_row = top_ + row - 1;
  if (column < 1 || row < 1 || abs_column > right_ || abs_row > bottom_) return;
  cursor_column_ = abs_column;
  cursor_row_ = abs_row;
}

// Rows are copied from the top down, so each is read before it is overwritten.
void TextScreen::ScrollWindowUp() {
  for (int r = top_; r < bottom_; ++r) {
    for (int c = left_; c <= right_; ++c) CellAt(c, r) = CellAt(c, r + 1);
  }
  for (int c = left_; c <= right_; ++c) CellAt(c, bottom_) = Cell{' ', attr_};
  if (left_ == 1 && right_ == kColumns && top_ == 1 && bottom_ == kRows) ++scroll_count_;
}

void TextScreen::LineEnd() {
  cursor_column_ = left_;
  if (cursor_row_ < bottom_) {
    ++cursor_row_;
  } else {
    ScrollWindowUp();
  }
}

// The wrap comes with the character that fills the last column, not with the next one, so writing
// the window's bottom right cell scrolls at once.
void TextScreen::Write(std::string_view text) {
  for (const char ch : text) {
    CellAt(cursor_column_, cursor_row_) = Cell{static_cast<std::uint8_t>(ch), attr_};
    if (cursor_column_ < right_) {
      ++cursor_column_;
    } else {
      LineEnd();
    }
  }
}

void TextScreen::ClearScreen() {
  for (int r = top_; r <= bottom_; ++r) {
    for (int c = left_; c <= right_; ++c) CellAt(c, r) = Cell{' ', attr_};
  }
  cursor_column_ = left_;
  cursor_row_ = top_;
}

void TextScreen::ClearToLineEnd() {
  for (int c = cursor_column_; c <= right_; ++c) CellAt(c, cursor_row_) = Cell{' ', attr_};
}

}  // namespace orvanta::console
