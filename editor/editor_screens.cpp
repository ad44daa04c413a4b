// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/editor_screens.h"

#include <array>

#include "common/shared_cues.h"
#include "editor/sound_cues.h"
#include "platform/console/keyboard.h"
#include "platform/core/program_exit.h"

namespace orvanta::editor {

namespace {

// Draws the editor's banner, asks at the start whether to go on, and blanks the entry area.
// DrawBannerPanel paints the rows of kPanelRows, with PanelRowText laying out those that carry
// text. RunStartPrompt shows a band, takes one key and puts the earlier colours back; Esc then
// leads to ShowAbortNotice, which ends the program instead of returning. Colours and cursor are
// state shared through the console: WriteAt changes both and leaves them so, while ClearEntryArea
// uses the colours it finds.
constexpr char kFullBlock = static_cast<char>(219);
constexpr char kUpperHalf = static_cast<char>(223);
constexpr char kLowerHalf = static_cast<char>(220);
constexpr char kSmilingFace = static_cast<char>(1);

constexpr int kPanelLeft = 3;
constexpr int kPanelRight = 78;
constexpr int kPanelInnerCells = kPanelRight - kPanelLeft - 1;  // 74
constexpr int kDashOffset = 4;                                  // the dashes at columns 8 and 73
constexpr int kBandCells = 76;                                  // columns 3 to 78

// One row of the raised panel: light edge on the left, dark on the right; the middle is
// either a character repeated or a dashed text row.
struct PanelRow {
  int row;
  char left;
  int left_colour;
  char fill;  // repeated over the middle unless text is given
  std::string_view text;
  int middle_colour;
  char right;
  int right_colour;
};

// The half blocks in rows 2 and 6 make the top and bottom edges half a cell high and let the light
// and dark sides meet at the corners.
constexpr std::array kPanelRows{
    PanelRow{2,
             kFullBlock,
             colours::kWhite,
             kUpperHalf,
             {},
             colours::kWhite,
             kLowerHalf,
             colours::kDarkGrey},
    PanelRow{3, kFullBlock, colours::kWhite, ' ', "ORVANTA v2.5 CONFIGURATION BUILDER/MODIFIER",
             colours::kLightBlue, kFullBlock, colours::kDarkGrey},
    PanelRow{4, kFullBlock, colours::kWhite, ' ', "Copyright (c) 2026 Orvanta contributors",
             colours::kDarkGrey, kFullBlock, colours::kDarkGrey},
    PanelRow{5, kFullBlock, colours::kWhite, ' ', "Free software - see README.TXT",
             colours::kDarkGrey, kFullBlock, colours::kDarkGrey},
    PanelRow{6,
             kUpperHalf,
             colours::kWhite,
             kLowerHalf,
             {},
             colours::kDarkGrey,
             kFullBlock,
             colours::kDarkGrey},
};

constexpr int kPromptRow = 8;
constexpr int kAbortRow = 17;
// Centres the notice in the band: 34 characters and two faces make 36 cells, leaving 20 of the 76
// on each side, and 3 + 20 = 23.
constexpr int kAbortColumn = 23;
constexpr std::string_view kStartPrompt = "Press <ESC> to abort, or <Enter> to continue..";
constexpr std::string_view kAbortText = "    OPERATION ABORTED BY USER!!   ";

constexpr int kEntryAreaFirstRow = 16;
constexpr int kEntryAreaLastRow = 25;

void ShowAbortNotice(console::Console& console, sound::Speaker& speaker) {
  WriteAt(console, kPanelLeft, kAbortRow, colours::kYellow + colours::kBlink, colours::kRed,
          std::string(kBandCells, ' '));
  // Writing the band left the cursor behind it, so it goes back for the text, which keeps the
  // band's blinking yellow on red.
  console.GotoXY(kAbortColumn, kAbortRow);
  console.Write(kSmilingFace + std::string(kAbortText) + kSmilingFace);
  console.WriteLine();
  console.WriteLine();
  // Comes after the notice is written, so the notice keeps its own colours and what follows has
  // the start colours.
  console.RestoreStartColours();
  PlayClosingSweepThenCheckBreak(console, speaker);
  UnderlineCursor(console);
  EndProgram(0);
}

}  // namespace

// The colours stay set and the cursor stays behind the text. Callers build on this: AskField reads
// the cursor position after its prompt to find the input field.
void WriteAt(console::Console& console, int column, int row, int foreground, int background,
             std::string_view text) {
  console.TextColor(foreground);
  console.TextBackground(background);
  console.GotoXY(column, row);
  console.Write(text);
}

std::string PanelRowText(std::string_view text) {
  std::string row(kPanelInnerCells, ' ');
  constexpr int kBetween = kPanelInnerCells - 2 * (kDashOffset + 1);  // 64
  row[kDashOffset] = '-';
  // Index 74 - 4 - 1 = 69, which is column 73 because index 0 lies at column 4.
  row[kPanelInnerCells - kDashOffset - 1] = '-';
  // Longer text is cut to 64 characters, so it cannot overwrite the right dash and the subtraction
  // below cannot go negative.
  const std::string_view shown = text.substr(0, kBetween);
  // The 43-character title gets (64 - 43) / 2 = 10 blanks before it and 11 after.
  const std::size_t before = (kBetween - shown.size()) / 2;
  row.replace(kDashOffset + 1 + before, shown.size(), shown);
  return row;
}

void DrawBannerPanel(console::Console& console) {
  // Set before the clearing, which fills the screen with the current background.
  console.TextBackground(colours::kBlue);
  console.TextColor(colours::kLightCyan);
  console.ClearScreen();
  for (const PanelRow& r : kPanelRows) {
    const std::string middle =
        r.text.empty() ? std::string(kPanelInnerCells, r.fill) : PanelRowText(r.text);
    WriteAt(console, kPanelLeft, r.row, r.left_colour, colours::kLightGrey, std::string(1, r.left));
    WriteAt(console, kPanelLeft + 1, r.row, r.middle_colour, colours::kLightGrey, middle);
    WriteAt(console, kPanelRight, r.row, r.right_colour, colours::kLightGrey,
            std::string(1, r.right));
  }
}

void RunStartPrompt(console::Console& console, sound::Speaker& speaker) {
  // Taken before WriteAt changes the colours, so that the caller gets its own back after the key.
  const console::Attribute remembered = console.colours();
  // The prompt has 46 characters, so each margin is (76 - 46) / 2 = 15 and the band is filled
  // exactly. A prompt of odd length would leave it one cell short.
  constexpr std::size_t kMargin = (kBandCells - kStartPrompt.size()) / 2;
  WriteAt(console, kPanelLeft, kPromptRow, colours::kWhite, colours::kRed,
          std::string(kMargin, ' ') + std::string(kStartPrompt) + std::string(kMargin, ' '));
  HiddenCursor(console);
  common::PlayChirp(speaker);

  // The key is taken with a blocking read rather than a polling loop; the band goes as soon
  // as it arrives, so the screen reads the same.
  const std::uint8_t code = console.ReadKey();
  // Left unread, the second code would be taken by the next read as a key of its own.
  if (code == 0) console.ReadKey();  // an extended key's second code belongs to this press
  console.TextBackground(colours::kBlue);
  console.GotoXY(kPanelLeft, kPromptRow);
  console.Write(std::string(kBandCells, ' '));
  console.SetColours(remembered);

  // Tested last, so the prompt band is already gone when the abort notice appears.
  if (code == console::keys::kEsc) ShowAbortNotice(console, speaker);
}

void ClearEntryArea(console::Console& console) {
  for (int row = kEntryAreaFirstRow; row <= kEntryAreaLastRow; ++row) {
    console.GotoXY(kPanelLeft, row);
    // 76 cells from column 3 end at column 78, so even row 25 is blanked without reaching the
    // right edge of an 80-column screen, where the text could wrap and scroll.
    console.Write(std::string(kBandCells, ' '));
  }
}

}  // namespace orvanta::editor
