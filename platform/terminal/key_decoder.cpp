// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/key_decoder.h"

#include "platform/console/cp437.h"

namespace orvanta::terminal {

namespace k = console::keys;
using console::Key;

namespace {

constexpr char kEscByte = '\x1b';

struct FallbackEntry {
  const char* bytes;
  Key key;
};

constexpr Key X(std::uint8_t scan) {
  return Key::Extended(scan);
}

// CSI and SS3 forms (normal and application cursor keys), the vt220 "~" forms with
// both numberings of Home/End, the linux console's function keys and the application
// keypad.
constexpr FallbackEntry kFallbacks[] = {
    {"\x1b[A", X(k::kUp)},      {"\x1b[B", X(k::kDown)},    {"\x1b[C", X(k::kRight)},
    {"\x1b[D", X(k::kLeft)},    {"\x1bOA", X(k::kUp)},      {"\x1bOB", X(k::kDown)},
    {"\x1bOC", X(k::kRight)},   {"\x1bOD", X(k::kLeft)},    {"\x1b[H", X(k::kHome)},
    {"\x1b[F", X(k::kEnd)},     {"\x1bOH", X(k::kHome)},    {"\x1bOF", X(k::kEnd)},
    {"\x1b[1~", X(k::kHome)},   {"\x1b[4~", X(k::kEnd)},    {"\x1b[7~", X(k::kHome)},
    {"\x1b[8~", X(k::kEnd)},    {"\x1b[2~", X(k::kIns)},    {"\x1b[3~", X(k::kDel)},
    {"\x1b[5~", X(k::kPgUp)},   {"\x1b[6~", X(k::kPgDn)},   {"\x1bOP", X(k::kF1)},
    {"\x1bOQ", X(k::kF2)},      {"\x1bOR", X(k::kF3)},      {"\x1bOS", X(k::kF4)},
    {"\x1b[11~", X(k::kF1)},    {"\x1b[12~", X(k::kF2)},    {"\x1b[13~", X(k::kF3)},
    {"\x1b[14~", X(k::kF4)},    {"\x1b[15~", X(k::kF5)},    {"\x1b[17~", X(k::kF6)},
    {"\x1b[18~", X(k::kF7)},    {"\x1b[19~", X(k::kF8)},    {"\x1b[20~", X(k::kF9)},
    {"\x1b[21~", X(k::kF10)},   {"\x1b[[A", X(k::kF1)},     {"\x1b[[B", X(k::kF2)},
    {"\x1b[[C", X(k::kF3)},     {"\x1b[[D", X(k::kF4)},     {"\x1b[[E", X(k::kF5)},
    {"\x1bOM", Key::Char(13)},  {"\x1bOj", Key::Char('*')}, {"\x1bOk", Key::Char('+')},
    {"\x1bOl", Key::Char(',')}, {"\x1bOm", Key::Char('-')}, {"\x1bOn", Key::Char('.')},
    {"\x1bOo", Key::Char('/')}, {"\x1bOp", Key::Char('0')}, {"\x1bOq", Key::Char('1')},
    {"\x1bOr", Key::Char('2')}, {"\x1bOs", Key::Char('3')}, {"\x1bOt", Key::Char('4')},
    {"\x1bOu", Key::Char('5')}, {"\x1bOv", Key::Char('6')}, {"\x1bOw", Key::Char('7')},
    {"\x1bOx", Key::Char('8')}, {"\x1bOy", Key::Char('9')}, {"\x1b[E", Key::Char('5')},
    {"\x1bOE", Key::Char('5')}, {"\x1b[G", Key::Char('5')}, {"\x1b[P", X(k::kF1)},
    {"\x1b[Q", X(k::kF2)},      {"\x1b[R", X(k::kF3)},      {"\x1b[S", X(k::kF4)},
    {"\x1b[Z", X(15)},  // Shift-Tab
};

// The old scan codes of Alt with a letter or digit (terminals send Esc before the key).
constexpr std::uint8_t kAltLetterScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                             49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr std::uint8_t kAltDigitScan[10] = {129, 120, 121, 122, 123, 124, 125, 126, 127, 128};

// Alt with the other keys of the main block that have an extended code, in both shifts
// of the US layout (Alt with Shift gives the key's Alt code), and with Backspace, Tab and
// Enter. Esc and "[" or "O" start sequences of their own and are taken apart before.
struct AltKey {
  char ch;
  std::uint8_t scan;
};
constexpr AltKey kAltOtherScan[] = {
    {'!', 120}, {'@', 121}, {'#', 122},   {'$', 123}, {'%', 124},  {'^', 125},
    {'&', 126}, {'*', 127}, {'(', 128},   {')', 129}, {'-', 130},  {'_', 130},
    {'=', 131}, {'+', 131}, {'[', 26},    {'{', 26},  {']', 27},   {'}', 27},
    {';', 39},  {':', 39},  {'\'', 40},   {'"', 40},  {'`', 41},   {'~', 41},
    {'\\', 43}, {'|', 43},  {',', 51},    {'<', 51},  {'.', 52},   {'>', 52},
    {'/', 53},  {'?', 53},  {'\x7f', 14}, {'\b', 14}, {'\t', 165}, {'\r', 28},
};

std::optional<std::uint8_t> AltScan(char ch) {
  if (ch >= 'a' && ch <= 'z') return kAltLetterScan[ch - 'a'];
  if (ch >= 'A' && ch <= 'Z') return kAltLetterScan[ch - 'A'];
  if (ch >= '0' && ch <= '9') return kAltDigitScan[ch - '0'];
  for (const AltKey& key : kAltOtherScan) {
    if (key.ch == ch) return key.scan;
  }
  return std::nullopt;
}

// Number of bytes of a UTF-8 sequence from its lead byte; 0 for a byte that cannot lead.
int Utf8Length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(char byte) {
  return (static_cast<std::uint8_t>(byte) & 0xC0) == 0x80;
}

}  // namespace

const std::vector<KeyCapability> kKeyCapabilities = {
    {"kf1", X(k::kF1)},     {"kf2", X(k::kF2)},     {"kf3", X(k::kF3)},      {"kf4", X(k::kF4)},
    {"kf5", X(k::kF5)},     {"kf6", X(k::kF6)},     {"kf7", X(k::kF7)},      {"kf8", X(k::kF8)},
    {"kf9", X(k::kF9)},     {"kf10", X(k::kF10)},   {"khome", X(k::kHome)},  {"kcuu1", X(k::kUp)},
    {"kpp", X(k::kPgUp)},   {"kcub1", X(k::kLeft)}, {"kcuf1", X(k::kRight)}, {"kend", X(k::kEnd)},
    {"kcud1", X(k::kDown)}, {"knp", X(k::kPgDn)},   {"kich1", X(k::kIns)},   {"kdch1", X(k::kDel)},
    {"ka1", X(k::kHome)},   {"ka3", X(k::kPgUp)},   {"kc1", X(k::kEnd)},     {"kc3", X(k::kPgDn)},
};

std::vector<KeySequence> FallbackKeySequences() {
  std::vector<KeySequence> out;
  for (const auto& entry : kFallbacks) out.push_back({entry.bytes, entry.key});
  return out;
}

KeyDecoder::KeyDecoder(const std::vector<KeySequence>& sequences, Millis timeout)
    : timeout_(timeout) {
  // Only escape sequences: single bytes (kbs and the like) have fixed meanings below.
  for (const auto& seq : sequences) {
    if (seq.bytes.size() >= 2 && seq.bytes[0] == kEscByte) sequences_.emplace(seq.bytes, seq.key);
  }
}

void KeyDecoder::Feed(std::uint8_t byte, Millis now) {
  Expire(now);
  pending_.push_back(static_cast<char>(byte));
  last_byte_ = now;
  Consume();
}

void KeyDecoder::Feed(std::string_view bytes, Millis now) {
  for (const char b : bytes) Feed(static_cast<std::uint8_t>(b), now);
}

Key KeyDecoder::PopKey() {
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<KeyDecoder::Millis> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return last_byte_ + timeout_;
}

void KeyDecoder::Expire(Millis now) {
  if (!pending_.empty() && now - last_byte_ >= timeout_) Flush();
}

void KeyDecoder::Finish() {
  if (!pending_.empty()) Flush();
}

bool KeyDecoder::IsLongerPrefix(const std::string& bytes) const {
  const auto it = sequences_.upper_bound(bytes);
  return it != sequences_.end() && it->first.size() > bytes.size() &&
         it->first.compare(0, bytes.size(), bytes) == 0;
}

// Pending bytes that can no longer grow into a key: a lone Esc is the Esc key, a known
// sequence that is also the start of a longer one is its key, Esc with one more byte is
// Alt with it (Alt-O, Alt-[), or Esc and that character, anything else is dropped.
void KeyDecoder::Flush() {
  if (pending_ == std::string(1, kEscByte)) {
    keys_.push_back(Key::Char(k::kEsc));
  } else if (const auto it = sequences_.find(pending_); it != sequences_.end()) {
    keys_.push_back(it->second);
  } else if (pending_.size() == 2 && pending_[0] == kEscByte) {
    if (const auto scan = AltScan(pending_[1])) {
      keys_.push_back(Key::Extended(*scan));
    } else {
      keys_.push_back(Key::Char(k::kEsc));
      keys_.push_back(Key::Char(static_cast<std::uint8_t>(pending_[1])));
    }
  }
  pending_.clear();
}

void KeyDecoder::Consume() {
  while (!pending_.empty()) {
    const auto first = static_cast<std::uint8_t>(pending_[0]);
    if (first == static_cast<std::uint8_t>(kEscByte)) {
      const auto exact = sequences_.find(pending_);
      if (IsLongerPrefix(pending_) || pending_.size() == 1) return;  // wait for more
      if (exact != sequences_.end()) {
        keys_.push_back(exact->second);
        pending_.clear();
        return;
      }
      const char introducer = pending_[1];
      if (introducer == '[') {
        // An unknown control sequence (a modified key, a report): swallow it whole.
        std::size_t i = 2;
        while (i < pending_.size() && pending_[i] >= 0x20 && pending_[i] <= 0x3F) ++i;
        if (i == pending_.size()) return;  // parameters so far; wait for the final byte
        if (pending_[i] >= 0x40 && pending_[i] <= 0x7E) {
          pending_.erase(0, i + 1);
        } else {
          pending_.erase(0, i);  // broken off by another byte: decode that byte afresh
        }
        continue;
      }
      if (introducer == 'O') {
        if (pending_.size() < 3) return;
        pending_.erase(0, 3);
        continue;
      }
      // Esc with a key that has an Alt code, at once, is Alt with it; with anything else,
      // the Esc key and then the rest.
      if (const auto scan = AltScan(introducer)) {
        keys_.push_back(Key::Extended(*scan));
        pending_.erase(0, 2);
        continue;
      }
      keys_.push_back(Key::Char(k::kEsc));
      pending_.erase(0, 1);
      continue;
    }
    if (first >= 0x80) {
      const int length = Utf8Length(first);
      if (length == 0) {
        pending_.erase(0, 1);
        continue;
      }
      std::size_t valid = 1;
      while (valid < pending_.size() && valid < static_cast<std::size_t>(length) &&
             IsContinuation(pending_[valid])) {
        ++valid;
      }
      if (valid < static_cast<std::size_t>(length)) {
        if (valid == pending_.size()) return;  // wait for the rest of the character
        pending_.erase(0, valid);              // broken character: drop it
        continue;
      }
      char32_t cp = first & (0x7F >> length);
      for (std::size_t i = 1; i < valid; ++i) {
        cp = (cp << 6) | (static_cast<std::uint8_t>(pending_[i]) & 0x3F);
      }
      if (const auto pc = console::CodePointToCp437(cp)) keys_.push_back(Key::Char(*pc));
      pending_.erase(0, valid);
      after_cr_ = false;
      continue;
    }
    pending_.erase(0, 1);
    const bool was_after_cr = after_cr_;
    after_cr_ = first == '\r';
    switch (first) {
      case 0x00:
        break;  // no key has code 0 of its own
      case 0x7F:
        keys_.push_back(Key::Char(k::kBackspace));
        break;
      case '\n':
        if (!was_after_cr) keys_.push_back(Key::Char(k::kEnter));
        break;
      default:
        keys_.push_back(Key::Char(first));
    }
  }
}

}  // namespace orvanta::terminal
