// SPDX-License-Identifier: GPL-2.0-or-later
// The fixed parts of the editor's screen: the banner panel that stays on rows 2 to 6
// for the whole run, the start prompt with its abort notice, and the clearing of the
// entry area below the person table.
#pragma once

#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/sound/speaker.h"

namespace orvanta::editor {

// Text colours and backgrounds of the editor's screens (+128 blinks).
namespace colours {
inline constexpr int kBlack = 0, kBlue = 1, kCyan = 3, kRed = 4, kLightGrey = 7, kDarkGrey = 8,
                     kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kYellow = 14, kWhite = 15;
inline constexpr int kBlink = 128;
}  // namespace colours

// The 74 cells between the panel's edges: dashes at columns 8 and 73 and text centred
// between them (an odd blank after it).
std::string PanelRowText(std::string_view text);

// Blue screen, then the raised light-grey panel with the title and the notice rows.
void DrawBannerPanel(console::Console& console);

// Asks whether to go on. Returns for any key but Esc; Esc leaves the abort notice on
// screen and ends the program with exit code 0. Blocks for the key.
void RunStartPrompt(console::Console& console, sound::Speaker& speaker);

// Blanks columns 3 to 78 of rows 16 to 25 in the current colours.
void ClearEntryArea(console::Console& console);

// Writes text at (column, row) in foreground on background.
void WriteAt(console::Console& console, int column, int row, int foreground, int background,
             std::string_view text);

}  // namespace orvanta::editor
