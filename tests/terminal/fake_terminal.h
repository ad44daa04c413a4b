// SPDX-License-Identifier: GPL-2.0-or-later
// A small terminal emulator for the renderer's tests: it understands exactly the
// output the renderer may send (CR, LF, cursor up/down/column/home, clear to end and
// clear all, SGR, the mode switches, the cursor style, UTF-8 text) and fails on anything
// else, such as a raw control character. It can be resized as a window is: the rows that
// no longer fit go from the top, the columns from the right.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace orvanta::terminal::testing {

// Keeps a screen as a grid of cells and changes it the way a terminal would for the bytes it is
// fed. Feed sends text to PutGlyph, line feeds to LineFeed and escapes to Escape, which hands
// control sequences to Control and, for colours, on to Sgr. They all work on the same cursor,
// current attribute and pending wrap, so the order of the bytes decides the result. No parse state
// outlives a Feed call, so a sequence has to arrive whole in one call. Unexpected control bytes
// and sequence finals are reported as test failures and reading goes on behind them.
struct FakeAttr {
  int fg = -1;  // -1: the terminal's default; else ANSI 0-15
  int bg = -1;
  bool blink = false;
  bool operator==(const FakeAttr&) const = default;
};

struct FakeCell {
  // One whole UTF-8 character, so a box glyph of three bytes still fills a single column.
  std::string glyph = " ";
  FakeAttr attr;
};

class FakeTerminal {
 public:
  // The cursor row is 1-based and must lie within 1 to rows; it is not checked here.
  FakeTerminal(int rows, int columns, int cursor_row)
      : rows_(rows), columns_(columns), row_(cursor_row) {
    grid_.assign(static_cast<std::size_t>(rows), BlankLine());
  }

  // Row and column are 1-based.
  const FakeCell& At(int column, int row) const { return grid_[row - 1][column - 1]; }
  // Trailing blanks are cut, so a row that holds nothing but coloured spaces reads as empty too;
  // compare the cells through At to tell them apart.
  std::string RowText(int row) const {
    std::string text;
    for (const auto& cell : grid_[row - 1]) text += cell.glyph;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  // Sets up text that was there before the renderer ran: it bypasses Feed and leaves the cursor
  // and attributes alone. Each byte takes one cell, so the text must be ASCII and fit in the row.
  void Print(int row, std::string_view text) {
    int column = 1;
    for (const char ch : text) grid_[row - 1][column++ - 1].glyph = std::string(1, ch);
  }
  int rows() const { return rows_; }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  bool cursor_visible() const { return cursor_visible_; }
  // The cursor style last set (DECSCUSR: 0 or 2 the terminal's own, 3 blinking underline).
  int cursor_style() const { return cursor_style_; }
  int columns() const { return columns_; }

  void Resize(int rows, int columns) {
    while (rows_ > rows) {
      grid_.erase(grid_.begin());
      --rows_;
      // The cursor moves up with its text and stops at the top: going from 25 to 20 rows takes it
      // from row 22 to 17, and from row 3 to 1. Rows dropped here are not counted as scrolled.
      row_ = std::max(1, row_ - 1);
    }
    for (auto& line : grid_) line.resize(static_cast<std::size_t>(columns));
    // Must be set before rows are added, as BlankLine takes its width from it.
    columns_ = columns;
    while (rows_ < rows) {
      grid_.push_back(BlankLine());
      ++rows_;
    }
    column_ = std::min(column_, columns_);
  }
  bool keypad() const { return keypad_; }
  bool wrap() const { return wrap_; }
  const FakeAttr& attr() const { return attr_; }
  int scrolled() const { return scrolled_; }
  const std::vector<std::string>& scrollback() const { return scrollback_; }

  void Feed(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto b = static_cast<unsigned char>(bytes[i]);
      if (b == '\r') {
        column_ = 1;
        pending_wrap_ = false;
        ++i;
      } else if (b == '\n') {
        LineFeed();
        ++i;
      } else if (b == 0x1b) {
        i = Escape(bytes, i);
      } else if (b == 0x0f) {
        ++i;  // SI, part of some sgr0 strings
      } else if (b < 0x20 || b == 0x7f) {
        ADD_FAILURE() << "raw control byte " << static_cast<int>(b) << " at " << i;
        ++i;
      } else {
        // The lead byte gives the length of the character: 0xE2 lies between 0xE0 and 0xF0, so
        // three bytes make one glyph.
        std::size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        PutGlyph(std::string(bytes.substr(i, length)));
        i += length;
      }
    }
  }

 private:
  using Line = std::vector<FakeCell>;
  Line BlankLine() const {
    Line line(static_cast<std::size_t>(columns_));
    for (auto& cell : line) cell.attr.bg = attr_.bg;  // background colour erase
    return line;
  }

  // Keeps the column, since only CR returns to column 1. On the last row the cursor stays and the
  // grid moves up instead; the top row goes to the scrollback with its trailing blanks.
  void LineFeed() {
    pending_wrap_ = false;
    if (row_ < rows_) {
      ++row_;
      return;
    }
    std::string text;
    for (const auto& cell : grid_.front()) text += cell.glyph;
    scrollback_.push_back(text);
    grid_.erase(grid_.begin());
    grid_.push_back(BlankLine());
    ++scrolled_;
  }

  // The wrap is deferred: on 80 columns the 80th glyph leaves the cursor in column 80, and only
  // the 81st moves to the next row, scrolling if need be. With wrap off, further glyphs overwrite
  // the last column.
  void PutGlyph(std::string glyph) {
    if (pending_wrap_ && wrap_) {
      column_ = 1;
      LineFeed();
    }
    grid_[row_ - 1][column_ - 1] = FakeCell{std::move(glyph), attr_};
    if (column_ < columns_) {
      ++column_;
    } else {
      pending_wrap_ = wrap_;
    }
  }

  // Takes the index of the ESC byte and returns the index of the first byte after the sequence.
  std::size_t Escape(std::string_view bytes, std::size_t i) {
    if (i + 1 >= bytes.size()) {
      ADD_FAILURE() << "escape at end of output";
      return bytes.size();
    }
    const char kind = bytes[i + 1];
    if (kind == '=' || kind == '>') {
      keypad_ = kind == '=';
      return i + 2;
    }
    if (kind == '(') return i + 3;  // character set selection in sgr0
    if (kind != '[') {
      ADD_FAILURE() << "unknown escape " << kind;
      return i + 2;
    }
    std::size_t j = i + 2;
    std::string params;
    // This range holds the digits, ';' and '?' but also the space, which Control needs to
    // recognise the cursor style sequence.
    while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) >= 0x20 &&
           static_cast<unsigned char>(bytes[j]) <= 0x3F) {
      params.push_back(bytes[j++]);
    }
    if (j >= bytes.size()) {
      ADD_FAILURE() << "unfinished control sequence";
      return j;
    }
    Control(params, bytes[j]);
    return j + 1;
  }

  // The list starts with a zero, so n[0] exists even without parameters. Other characters are
  // skipped: "?25" gives {25}, "0;5;91" gives {0, 5, 91}.
  static std::vector<int> Numbers(const std::string& params) {
    std::vector<int> numbers{0};
    for (const char ch : params) {
      if (ch == ';') {
        numbers.push_back(0);
      } else if (ch >= '0' && ch <= '9') {
        numbers.back() = numbers.back() * 10 + (ch - '0');
      }
    }
    return numbers;
  }

  void Control(const std::string& params, char final) {
    const std::vector<int> n = Numbers(params);
    // A missing or zero count moves by one.
    const int count = std::max(1, n[0]);
    if (final == 'q' && !params.empty() && params.back() == ' ') {
      cursor_style_ = n[0];
      return;
    }
    if (!params.empty() && params[0] == '?') {
      const bool set = final == 'h';
      for (const int mode : n) {
        if (mode == 25) cursor_visible_ = set;
        if (mode == 7) wrap_ = set;
      }
      return;
    }
    // A wrap still owed is dropped by whatever reaches this point, colour changes included; the
    // style and mode sequences above leave it standing.
    pending_wrap_ = false;
    switch (final) {
      case 'A':
        row_ = std::max(1, row_ - count);
        break;
      case 'B':
        row_ = std::min(rows_, row_ + count);
        break;
      case 'G':
        column_ = std::min(columns_, count);
        break;
      case 'C':
        column_ = std::min(columns_, column_ + count);
        break;
      case 'H':
        row_ = std::min(rows_, std::max(1, n[0]));
        column_ = std::min(columns_, std::max(1, n.size() > 1 ? n[1] : 1));
        break;
      case 'J':
        if (n[0] == 2) {
          for (auto& line : grid_) line = BlankLine();
          break;
        }
        // The cursor's own cell is erased too, and erased cells take the current background.
        for (int c = column_; c <= columns_; ++c) grid_[row_ - 1][c - 1] = BlankLine()[0];
        for (int r = row_ + 1; r <= rows_; ++r) grid_[r - 1] = BlankLine();
        break;
      case 'm':
        Sgr(n);
        break;
      case 'h':
      case 'l':
        break;  // the cursor's very-visible mode in cnorm
      default:
        ADD_FAILURE() << "unexpected control sequence final " << final;
    }
  }

  // Codes apply from left to right: {0, 5, 91} resets, then sets blink and foreground 9. Bold (1)
  // and the 38 and 48 colour forms count as failures, so the renderer has to be set up for sixteen
  // colours.
  void Sgr(const std::vector<int>& n) {
    for (const int p : n) {
      if (p == 0) {
        attr_ = FakeAttr{};
      } else if (p == 5) {
        attr_.blink = true;
      } else if (p >= 30 && p <= 37) {
        attr_.fg = p - 30;
      } else if (p == 39) {
        attr_.fg = -1;
      } else if (p >= 40 && p <= 47) {
        attr_.bg = p - 40;
      } else if (p == 49) {
        attr_.bg = -1;
      } else if (p >= 90 && p <= 97) {
        attr_.fg = p - 90 + 8;
      } else {
        ADD_FAILURE() << "unexpected SGR " << p;
      }
    }
  }

  int rows_, columns_;
  int row_, column_ = 1;
  // Set while the cursor stands on a last column already filled, with the wrap to come at the next
  // glyph.
  bool pending_wrap_ = false;
  bool wrap_ = true;
  bool cursor_visible_ = true;
  int cursor_style_ = 0;
  bool keypad_ = false;
  FakeAttr attr_;
  int scrolled_ = 0;
  // Holds rows_ lines of columns_ cells, the top row first; indexing with the 1-based row_ and
  // column_ relies on it.
  std::vector<Line> grid_;
  std::vector<std::string> scrollback_;
};

}  // namespace orvanta::terminal::testing
