// SPDX-License-Identifier: GPL-2.0-or-later
// The text console the programs write to: the screen model with its colours,
// cursor and windows, with the keyboard and its line input. The screen goes to the display
// when the program waits (for a key, or before a sound or a pause through ShowPending) or
// asks for it (Present), so that a screen drawn in many operations is one frame.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/console/attribute.h"
#include "platform/console/keyboard.h"
#include "platform/console/text_display.h"
#include "platform/console/text_screen.h"

namespace orvanta::console {

class Console {
 public:
  // start_colours are the colours found under the cursor at start (blink cleared);
  // start_row is the row the cursor stands on (the display may place the screen there).
  Console(TextDisplay& display, Keyboard& keyboard, Attribute start_colours = kTerminalDefault,
          int start_row = 1);

  TextScreen& screen() { return screen_; }
  const TextScreen& screen() const { return screen_; }
  Keyboard& keyboard() { return keyboard_; }
  Attribute start_colours() const { return start_colours_; }
  CursorShape cursor_shape() const { return cursor_shape_; }

  // Colours: foreground 0-15 (+128 blinks), background 0-7.
  void TextColor(int colour);
  void TextBackground(int colour);
  void SetColours(Attribute attr);
  Attribute colours() const { return screen_.attribute(); }
  void RestoreStartColours() { SetColours(start_colours_); }

  // Cursor positions are 1-based and relative to the window.
  void GotoXY(int column, int row);
  int WhereX() const { return screen_.WhereX(); }
  int WhereY() const { return screen_.WhereY(); }
  void Window(int left, int top, int right, int bottom);

  // Writes PC characters at the cursor; does not block.
  void Write(std::string_view text);
  // Writes text, then ends the line.
  void WriteLine(std::string_view text = {});
  void ClearScreen();
  void ClearToLineEnd();

  // The cursor shape service: a start line with bit 5 set hides the cursor.
  void SetCursorShape(int start_line, int end_line);
  void HideCursor() { SetCursorShape(0x20, 0); }
  void UnderlineCursor() { SetCursorShape(6, 7); }

  // Whether a key code can be read at once; does not block.
  bool KeyPressed();
  // Returns the next key code (0 and then the scan code for an extended key); blocks.
  std::uint8_t ReadKey();
  // Reads one line with echo at the cursor in the current colours: Backspace removes the
  // last character, Esc clears the line, Enter ends it. The result keeps at most
  // capacity characters; blocks.
  std::string ReadLine(std::size_t capacity);

  // Shows the screen on the display now (inside a Batch: at its end); does not block.
  void Present();
  // Shows the screen when an operation changed it since it was last shown (inside a Batch:
  // at its end); for the program's waits that do not read keys. Does not block.
  void ShowPending();

  // While a batch lives, the operations show on the display together, once, at its end:
  // a screen drawn piece by piece goes out as one frame. A key read inside shows the
  // screen first. Batches nest; the outermost one's end shows the screen.
  class Batch {
   public:
    explicit Batch(Console& console) : console_(console) { ++console_.batch_depth_; }
    ~Batch() {
      if (--console_.batch_depth_ == 0 && console_.pending_) console_.ShowNow();
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Console& console_;
  };

 private:
  void ShowNow();
  // An operation changed the screen: the display hears of it, and it shows at the next wait.
  void Changed();
  bool MayScroll(std::size_t chars, bool line_end) const;

  TextDisplay& display_;
  Keyboard& keyboard_;
  TextScreen screen_;
  Attribute start_colours_;
  CursorShape cursor_shape_ = CursorShape::kUnderline;
  int batch_depth_ = 0;
  bool pending_ = false;  // changed since last shown
};

}  // namespace orvanta::console
