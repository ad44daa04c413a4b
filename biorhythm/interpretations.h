// SPDX-License-Identifier: GPL-2.0-or-later
// The daily interpretation: the state letters of the three rhythms, the day-state key
// they make ("PPP" ... "MMM") and the entry of 4 to 6 prose lines that the key selects.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orvanta::chart {

inline constexpr std::size_t kInterpretationLineSlots = 6;
inline constexpr std::size_t kInterpretationLineChars = 68;  // the most the panel holds
inline constexpr std::size_t kEntryCount = 27;

// A stored line: its text and the width it is held padded to with blanks (68, or 67
// for a few last lines); the blanks draw nothing.
struct InterpretationLine {
  std::string_view text;
  int held_chars;
};

struct InterpretationEntry {
  std::string_view key;  // state letters Physical, Emotional, Intellectual
  int line_count;        // 4, 5 or 6
  std::array<std::uint8_t, kInterpretationLineSlots> line_indices;  // into the lines table
};

// The distinct lines; a line that several entries use is stored once.
std::span<const InterpretationLine> InterpretationLines();

// The 27 entries in key order: P, C, M at each position, the first varying slowest.
std::span<const InterpretationEntry> InterpretationEntries();

// The entry of a day-state key: the group of nine that begins with the key's first letter,
// then the key within the group; null for a text that is not a day-state key.
const InterpretationEntry* FindInterpretation(std::string_view key);

// The text of an entry's line n (0-based), without its padding.
std::string_view EntryLineText(const InterpretationEntry& entry, int n);

struct Interpretation {
  std::string letters;  // three state letters, Physical first
  // As held for drawing: the entry's lines padded to their held width, then a single
  // blank for each unused line 5 and 6 (a blank line of the block).
  std::array<std::string, kInterpretationLineSlots> lines;
  int line_count = 0;  // the entry's own lines, 4 to 6
};

// The state letters of the three values and the entry their key selects.
Interpretation SelectInterpretation(std::int16_t physical, std::int16_t emotional,
                                    std::int16_t intellectual);

// A held line without its trailing blanks: what is drawn of it.
std::string_view DrawnPart(std::string_view line);

// The interpretation as one text: its lines without their blanks at either end, the blank
// lines left out, joined by single spaces.
std::string ReadingText(const Interpretation& interpretation);

}  // namespace orvanta::chart
