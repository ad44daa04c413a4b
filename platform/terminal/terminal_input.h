// SPDX-License-Identifier: GPL-2.0-or-later
// Terminal input with the terminal's own answers taken out: the replies to the primary
// device attributes request (CSI ? Ps ; ... c), to the text area and cell size requests
// (CSI 4 ; height ; width t and CSI 6 ; height ; width t) and to a kitty graphics command
// (APC G ... ST) are recognised wherever they come in the byte stream, and
// every other byte goes on to the key decoder with the time it arrived, so keys typed
// before, between or after the answers are decoded as if the answers had never been there.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/terminal/key_decoder.h"

namespace orvanta::terminal {

// One answer to the primary device attributes request: the attribute numbers after the
// class code (62 for a VT220-class terminal and so on), which is the first number.
struct DeviceAttributes {
  std::vector<int> numbers;
  // Attribute 4: the terminal shows sixel images.
  bool Sixel() const;
};

struct TextAreaPx {
  int width_px = 0;
  int height_px = 0;
};

class TerminalInput {
 public:
  using Millis = KeyDecoder::Millis;

  explicit TerminalInput(const std::vector<KeySequence>& sequences,
                         Millis timeout = KeyDecoder::kSequenceTimeout);

  // Takes bytes that arrived at now.
  void Feed(std::string_view bytes, Millis now);
  // Hands bytes held as the possible start of an answer on to the keys when nothing
  // followed them within the timeout, then lets the decoder end its sequences.
  void Expire(Millis now);
  // The input has ended: everything held is decoded as it stands.
  void Finish();
  // When Expire will act on held or pending bytes; nothing when none are.
  std::optional<Millis> Deadline() const;

  bool HasKey() const { return decoder_.HasKey(); }
  console::Key PopKey() { return decoder_.PopKey(); }

  // Answers to the attributes request, oldest first.
  bool HasAttributes() const { return !attributes_.empty(); }
  DeviceAttributes PopAttributes();
  // The text area size of the last answer to the size request, if any came.
  const std::optional<TextAreaPx>& text_area() const { return text_area_; }
  // The cell size of the last answer to the cell size request, if any came.
  const std::optional<TextAreaPx>& cell_size() const { return cell_size_; }
  // The largest sixel image the terminal takes, from its answer to the graphics attributes
  // request (ESC [ ? 2 ; 1 S), if one came with the size.
  const std::optional<TextAreaPx>& sixel_geometry() const { return sixel_geometry_; }
  // How many size answers (text area or cell) came so far.
  int size_answers() const { return size_answers_; }
  // Answers to kitty graphics commands (what stands between "G" and the string end, say
  // "i=31;OK"), oldest first.
  bool HasGraphicsAnswer() const { return !graphics_answers_.empty(); }
  std::string PopGraphicsAnswer();

 private:
  enum class Match { kNo, kPrefix, kComplete };
  Match Matches() const;
  void TakeAnswer();
  void Release();

  KeyDecoder decoder_;
  Millis timeout_;
  // Bytes that may be the start of an answer, with their arrival times.
  std::vector<std::pair<char, Millis>> held_;
  std::deque<DeviceAttributes> attributes_;
  std::optional<TextAreaPx> text_area_;
  std::optional<TextAreaPx> cell_size_;
  std::optional<TextAreaPx> sixel_geometry_;
  int size_answers_ = 0;
  std::deque<std::string> graphics_answers_;
};

}  // namespace orvanta::terminal
