// SPDX-License-Identifier: GPL-2.0-or-later
// The pager: one document shown 24 lines at a time above a status row. The text is never
// held in memory: one pass over the file notes where every line starts, and each page is
// read from the file again at its first line. Lines end at CR, CR LF or LF, the text ends
// at the first Ctrl-Z, and a line is shown up to its 79th character.
//
// A document of fewer than 24 lines shows its lines with blank rows below them, and its
// page start stays at 0 whatever key is pressed. The line index grows with the document,
// so a document of any number of lines (within the size limit) is shown whole.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/console/console.h"
#include "platform/dos/files.h"
#include "platform/dos/text_file.h"

namespace orvanta::viewer {

inline constexpr int kPageRows = 24;
inline constexpr std::size_t kShownLineChars = 79;
// Documents of this size and more are refused.
inline constexpr std::int64_t kDocumentSizeLimit = 750'000;
// Entries the line index starts with; it grows past them.
inline constexpr std::size_t kInitialIndexEntries = 15'001;

// The help text of the status row; codes 24 and 25 are the up and down arrows.
inline constexpr std::string_view kStatusText =
    "Scroll (\x18) up - (\x19) down - (Page up/down) - (Home) - (End) - (ESC) Quit";

// Byte offsets of the lines' first characters, from the reader's position to the end of
// the text. May block on the disk.
std::vector<std::int32_t> IndexLines(dos::TextReader& reader);

// What a key does to the page start.
enum class PagerMove { kQuit, kUp, kDown, kPageUp, kPageDown, kHome, kEnd };

// The move of a key code (either code of an extended key), or false for a key that
// does nothing.
bool PagerMoveOfKey(std::uint8_t code, PagerMove& move);

// The page start after a move (not kQuit), for a document of line_count lines.
int MovePageStart(PagerMove move, int page_start, int line_count);

// Shows the document dos_name until Esc, then closes it and returns. A document of
// kDocumentSizeLimit bytes or more gets the too-large message and the pager returns at
// once. A document that cannot be opened or read ends the program with the run-time
// error report (RuntimeError). Blocks for keys.
void RunPager(console::Console& console, clock::Clock& clock, dos::Files& files,
              std::string_view dos_name);

}  // namespace orvanta::viewer
