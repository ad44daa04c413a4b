// SPDX-License-Identifier: GPL-2.0-or-later
// Terminal input bytes to the old key codes: a pure state machine fed bytes with the
// time they arrived, so that a lone Esc can be told from the start of a key sequence by
// the pause after it.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/keyboard.h"

namespace orvanta::terminal {

// One escape sequence a terminal sends for a key.
struct KeySequence {
  std::string bytes;
  console::Key key;
};

// The terminfo capability names of the extended keys, with their keys.
struct KeyCapability {
  const char* name;
  console::Key key;
};
extern const std::vector<KeyCapability> kKeyCapabilities;

// Sequences of xterm, tmux, rxvt and the linux console, in both cursor-key modes,
// for keys the terminfo entry does not name (or names differently).
std::vector<KeySequence> FallbackKeySequences();

class KeyDecoder {
 public:
  using Millis = std::chrono::milliseconds;
  // A pause this long after an Esc (or a started sequence) ends it.
  static constexpr Millis kSequenceTimeout{50};

  // sequences: the ones learnt from terminfo first; later duplicates are ignored.
  explicit KeyDecoder(const std::vector<KeySequence>& sequences, Millis timeout = kSequenceTimeout);

  // Takes one byte that arrived at now.
  void Feed(std::uint8_t byte, Millis now);
  void Feed(std::string_view bytes, Millis now);
  // Ends a started sequence when nothing followed it within the timeout.
  void Expire(Millis now);
  // The input has ended: what is pending is decoded as it stands.
  void Finish();
  // When Expire will act on pending bytes; nothing when no bytes are pending.
  std::optional<Millis> Deadline() const;

  bool HasKey() const { return !keys_.empty(); }
  console::Key PopKey();

 private:
  void Consume();
  void Flush();
  bool IsLongerPrefix(const std::string& bytes) const;

  std::map<std::string, console::Key> sequences_;
  Millis timeout_;
  std::string pending_;
  Millis last_byte_{0};
  bool after_cr_ = false;
  std::deque<console::Key> keys_;
};

}  // namespace orvanta::terminal
