// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/terminal_caps.h"

#include <curses.h>
#include <term.h>

#include <string_view>

namespace orvanta::terminal {

namespace {

// The cursor style number (DECSCUSR) of the PC's blinking underline cursor.
constexpr int kBlinkingUnderline = 3;

// A string capability, or nothing when the entry lacks it.
std::optional<std::string> StringCap(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return std::nullopt;
  return std::string(value);
}

void Learn(std::string& field, const char* name, bool empty_when_missing) {
  if (auto value = StringCap(name)) {
    field = *value;
  } else if (empty_when_missing) {
    field.clear();
  }
}

}  // namespace

bool TakesTrueColour(const char* colorterm) {
  if (colorterm == nullptr) return false;
  const std::string_view value(colorterm);
  return value == "truecolor" || value == "24bit";
}

TerminalCaps XtermCaps() {
  TerminalCaps caps;
  caps.keys = FallbackKeySequences();
  return caps;
}

std::optional<TerminalCaps> LoadTerminalCaps(int fd) {
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) {
    // A failed setup may still leave its half-read entry behind.
    if (cur_term != nullptr) del_curterm(cur_term);
    return std::nullopt;
  }
  // Everything is copied out, so the entry is freed again on every way out.
  struct EntryRelease {
    ~EntryRelease() { del_curterm(cur_term); }
  } release;
  // Screen updates move by rows up and down and to a column (the ECMA-48 forms of cuu,
  // cud, and hpa or cuf); a terminal without these cannot show a screen.
  if (!StringCap("cuu") || !StringCap("cud") || !StringCap("cuf")) return std::nullopt;
  TerminalCaps caps;
  caps.can_address_column = StringCap("hpa").has_value();
  Learn(caps.hide_cursor, "civis", true);
  Learn(caps.show_cursor, "cnorm", true);
  Learn(caps.keypad_on, "smkx", true);
  Learn(caps.keypad_off, "rmkx", true);
  Learn(caps.reset_attributes, "sgr0", false);
  Learn(caps.clear_to_end, "ed", false);
  Learn(caps.clear_all, "clear", false);
  // The cursor style is an extended capability; terminals without it keep their own shape.
  if (const auto style = StringCap("Ss"); style && StringCap("Se")) {
    caps.underline_cursor = tiparm(style->c_str(), kBlinkingUnderline);
    Learn(caps.default_cursor, "Se", true);
  } else {
    caps.underline_cursor.clear();
    caps.default_cursor.clear();
  }
  Learn(caps.wrap_off, "rmam", true);
  Learn(caps.wrap_on, "smam", true);
  if (caps.wrap_off.empty() || caps.wrap_on.empty()) {
    caps.wrap_off.clear();
    caps.wrap_on.clear();
  }
  caps.colours = tigetnum(const_cast<char*>("colors"));
  if (caps.colours < 0) caps.colours = 0;
  for (const auto& cap : kKeyCapabilities) {
    if (auto bytes = StringCap(cap.name)) caps.keys.push_back({*bytes, cap.key});
  }
  for (auto& seq : FallbackKeySequences()) caps.keys.push_back(std::move(seq));
  return caps;
}

}  // namespace orvanta::terminal
