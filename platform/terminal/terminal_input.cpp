// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/terminal_input.h"

#include <algorithm>
#include <string>

namespace orvanta::terminal {

namespace {

constexpr char kEsc = '\x1b';
// Longer than any answer a terminal gives to our requests (a kitty error message included).
constexpr std::size_t kLongestAnswer = 256;
constexpr int kSixelAttribute = 4;
// The size reports: ESC [ 4 ; height ; width t (text area), ESC [ 6 ; height ; width t (cell).
constexpr char kTextAreaReport = '4';
constexpr char kCellSizeReport = '6';
// The graphics attributes answer: ESC [ ? item ; status ; values S (item 2: the sixel
// image's size, status 0: the values follow).
constexpr char kGraphicsAttributesReport = 'S';
constexpr int kSixelGeometryItem = 2;
// A kitty graphics answer: ESC _ G ... ESC \.
constexpr char kApplicationCommand = '_';
constexpr char kGraphicsCommand = 'G';

bool IsParameter(char ch) {
  return (ch >= '0' && ch <= '9') || ch == ';';
}

std::vector<int> Numbers(std::string_view parameters) {
  std::vector<int> numbers;
  int value = 0;
  for (const char ch : parameters) {
    if (ch == ';') {
      numbers.push_back(value);
      value = 0;
    } else {
      value = std::min(value * 10 + (ch - '0'), 99999);
    }
  }
  numbers.push_back(value);
  return numbers;
}

}  // namespace

bool DeviceAttributes::Sixel() const {
  return numbers.size() > 1 &&
         std::find(numbers.begin() + 1, numbers.end(), kSixelAttribute) != numbers.end();
}

TerminalInput::TerminalInput(const std::vector<KeySequence>& sequences, Millis timeout)
    : decoder_(sequences, timeout), timeout_(timeout) {}

// The held bytes against the answers: ESC [ ? digits-and-semicolons c or S, ESC [ 4 or 6 ;
// digits-and-semicolons t, and ESC _ G printable bytes ESC \.
TerminalInput::Match TerminalInput::Matches() const {
  if (held_.size() > kLongestAnswer) return Match::kNo;
  std::string s;
  for (const auto& [ch, time] : held_) s += ch;
  if (s[0] != kEsc) return Match::kNo;
  if (s.size() < 2) return Match::kPrefix;
  if (s[1] == kApplicationCommand) {
    if (s.size() < 3) return Match::kPrefix;
    if (s[2] != kGraphicsCommand) return Match::kNo;
    for (std::size_t i = 3; i < s.size(); ++i) {
      if (s[i] == kEsc) {
        if (i + 1 == s.size()) return Match::kPrefix;
        return s[i + 1] == '\\' && i + 2 == s.size() ? Match::kComplete : Match::kNo;
      }
      if (static_cast<unsigned char>(s[i]) < 0x20) return Match::kNo;
    }
    return Match::kPrefix;
  }
  if (s[1] != '[') return Match::kNo;
  if (s.size() < 3) return Match::kPrefix;
  std::size_t body = 3;
  char final_byte = 'c';
  if (s[2] == kTextAreaReport || s[2] == kCellSizeReport) {
    if (s.size() < 4) return Match::kPrefix;
    if (s[3] != ';') return Match::kNo;
    body = 4;
    final_byte = 't';
  } else if (s[2] != '?') {
    return Match::kNo;
  }
  for (std::size_t i = body; i < s.size(); ++i) {
    if (IsParameter(s[i])) continue;
    const bool final = s[i] == final_byte || (body == 3 && s[i] == kGraphicsAttributesReport);
    return final && i + 1 == s.size() ? Match::kComplete : Match::kNo;
  }
  return Match::kPrefix;
}

void TerminalInput::TakeAnswer() {
  std::string s;
  for (const auto& [ch, time] : held_) s += ch;
  held_.clear();
  // Only complete answers come here: at least ESC, the introducer and the final byte.
  if (s.size() < 3) return;
  if (s[1] == kApplicationCommand) {
    graphics_answers_.push_back(s.substr(3, s.size() - 5));
    return;
  }
  if (s.size() > 3 && s[2] == '?') {
    const std::vector<int> numbers = Numbers(std::string_view(s).substr(3, s.size() - 4));
    if (s.back() != kGraphicsAttributesReport) {
      attributes_.push_back({numbers});
    } else if (numbers.size() == 4 && numbers[0] == kSixelGeometryItem && numbers[1] == 0 &&
               numbers[2] > 0 && numbers[3] > 0) {
      sixel_geometry_ = TextAreaPx{numbers[2], numbers[3]};
    }
    return;
  }
  // ESC [ 4 ; height ; width t, or ESC [ 6 ; height ; width t
  if (s.size() < 6) return;
  const std::vector<int> numbers = Numbers(std::string_view(s).substr(4, s.size() - 5));
  if (numbers.size() != 2) return;
  (s[2] == kCellSizeReport ? cell_size_ : text_area_) = TextAreaPx{numbers[1], numbers[0]};
  ++size_answers_;
}

void TerminalInput::Release() {
  for (const auto& [ch, time] : held_) decoder_.Feed(static_cast<std::uint8_t>(ch), time);
  held_.clear();
}

void TerminalInput::Feed(std::string_view bytes, Millis now) {
  for (const char ch : bytes) {
    if (held_.empty() && ch != kEsc) {
      decoder_.Feed(static_cast<std::uint8_t>(ch), now);
      continue;
    }
    held_.emplace_back(ch, now);
    switch (Matches()) {
      case Match::kPrefix:
        break;
      case Match::kComplete:
        TakeAnswer();
        break;
      case Match::kNo:
        // Not an answer: the bytes before this one go to the keys, and this one starts
        // afresh, since it may begin an answer of its own.
        held_.pop_back();
        Release();
        if (ch == kEsc) {
          held_.emplace_back(ch, now);
        } else {
          decoder_.Feed(static_cast<std::uint8_t>(ch), now);
        }
        break;
    }
  }
}

void TerminalInput::Expire(Millis now) {
  if (!held_.empty() && now - held_.back().second >= timeout_) Release();
  decoder_.Expire(now);
}

void TerminalInput::Finish() {
  Release();
  decoder_.Finish();
}

std::optional<TerminalInput::Millis> TerminalInput::Deadline() const {
  std::optional<Millis> deadline = decoder_.Deadline();
  if (!held_.empty()) {
    const Millis held_deadline = held_.back().second + timeout_;
    deadline = deadline ? std::min(*deadline, held_deadline) : held_deadline;
  }
  return deadline;
}

std::string TerminalInput::PopGraphicsAnswer() {
  std::string answer = std::move(graphics_answers_.front());
  graphics_answers_.pop_front();
  return answer;
}

DeviceAttributes TerminalInput::PopAttributes() {
  DeviceAttributes attributes = std::move(attributes_.front());
  attributes_.pop_front();
  return attributes;
}

}  // namespace orvanta::terminal
