// SPDX-License-Identifier: GPL-2.0-or-later
#include "launcher/launcher_screens.h"

#include <algorithm>
#include <array>
#include <span>

namespace orvanta::launcher {

namespace {

// Paints the launcher's screens from constant tables of steps. Show walks a table, sets the
// colours of each step and then writes a padded row, a line end or the directory. Rows carry no
// line end: 80 characters take the cursor to column 1 of the next row, so a block has to start in
// column 1. The start-failed block draws no banner and begins wherever the caller left the cursor.
constexpr int kColumns = console::TextScreen::kColumns;
constexpr int kCentred = -1;

// One fixed row: its text, either centred in 80 columns or after indent blanks, padded with
// blanks to 80 characters.
struct RowText {
  int indent;
  std::string_view text;
};

constexpr RowText kBlank{0, ""};
constexpr RowText kTitle{kCentred,
                         "- Orvastart - Utility for running Orvanta v2.5 from Autoexec.bat. -"};
constexpr RowText kNotice{kCentred, "Copyright (c) 2026 Orvanta contributors"};
constexpr RowText kMissing{27, "Unable to find directory!"};
constexpr RowText kMissingCheck{
    5, "Please check to see if the command line parameter entered is correct..."};
constexpr RowText kMissingEntered{5, "The command line parameter you entered was:"};
constexpr RowText kStartFailed{13, "An error has occured in the attempt to run ORVANT25..."};
constexpr RowText kStartFailedCheck{
    4, "Please check to see if the command line parameter entered is correct..."};
constexpr RowText kStartFailedEntered{4, "The command line parameter you entered was:"};
constexpr RowText kSuccess{4, "Orvanta has completed a successful run."};
constexpr RowText kReturn{4, "We now return you to your regularly scheduled program..."};

struct Colours {
  int foreground;  // kNormal: the colours found at start
  int background;
};
constexpr int kNormalColours = -1;
constexpr Colours kNormal{kNormalColours, kNormalColours};
constexpr Colours kWhiteOnBlue{15, 1};
constexpr Colours kWhiteOnRed{15, 4};
constexpr Colours kYellowOnRed{14, 4};
constexpr Colours kWhiteOnCyan{15, 3};

enum class Op {
  kRow,        // the row text
  kLineEnd,    // a line end
  kDirectory,  // up one row to the centring column, the directory, then the row below
};

// A step that names no row gets kBlank, which for kRow paints a full row in the step's colours;
// the other two operations ignore the row.
struct Step {
  Op op;
  Colours colours;
  RowText row = kBlank;
};

constexpr std::array kBanner{
    Step{Op::kRow, kWhiteOnBlue, kBlank},
    Step{Op::kRow, kWhiteOnBlue, kTitle},
    Step{Op::kRow, kWhiteOnBlue, kNotice},
    Step{Op::kRow, kWhiteOnBlue, kBlank},
};

// The blank row just before kDirectory is the one the directory is written over; without it the
// directory would land on the text row above. The last step also brings back the start colours, so
// that later output is not red.
constexpr std::array kDirectoryMissing{
    Step{Op::kRow, kNormal},
    Step{Op::kRow, kWhiteOnRed},
    Step{Op::kRow, kYellowOnRed, kMissing},
    Step{Op::kRow, kWhiteOnRed},
    Step{Op::kRow, kWhiteOnRed, kMissingCheck},
    Step{Op::kRow, kWhiteOnRed},
    Step{Op::kRow, kWhiteOnRed, kMissingEntered},
    Step{Op::kRow, kWhiteOnRed},
    Step{Op::kDirectory, kYellowOnRed},
    Step{Op::kRow, kYellowOnRed},
    Step{Op::kLineEnd, kNormal},
};

constexpr std::array kStartFailedScreen{
    Step{Op::kRow, kYellowOnRed},
    Step{Op::kRow, kYellowOnRed, kStartFailed},
    Step{Op::kRow, kYellowOnRed},
    Step{Op::kRow, kWhiteOnRed, kStartFailedCheck},
    Step{Op::kRow, kWhiteOnRed, kStartFailedEntered},
    Step{Op::kRow, kYellowOnRed},
    Step{Op::kDirectory, kYellowOnRed},
    Step{Op::kRow, kYellowOnRed},
    Step{Op::kLineEnd, kNormal},
};

constexpr std::array kSuccessReport{
    Step{Op::kRow, kNormal},
    Step{Op::kRow, kWhiteOnCyan},
    Step{Op::kRow, kWhiteOnCyan, kSuccess},
    Step{Op::kRow, kWhiteOnCyan, kReturn},
    Step{Op::kRow, kWhiteOnCyan},
    Step{Op::kLineEnd, kNormal},
};

// A centred row has indent -1, which max turns into 0. Within this bound the indent worked out in
// Padded is not negative and its resize cuts no text.
constexpr bool FitsOneRow(RowText row) {
  return static_cast<int>(row.text.size()) + std::max(row.indent, 0) <= kColumns;
}
static_assert(FitsOneRow(kTitle) && FitsOneRow(kNotice) && FitsOneRow(kMissing) &&
              FitsOneRow(kMissingCheck) && FitsOneRow(kStartFailed) &&
              FitsOneRow(kStartFailedCheck) && FitsOneRow(kSuccess) && FitsOneRow(kReturn));

std::string Padded(RowText row) {
  // Halving rounds down, so an odd remainder puts the extra blank on the right: the 39 characters
  // of kNotice get 20 blanks before and 21 after.
  const int indent =
      row.indent == kCentred ? (kColumns - static_cast<int>(row.text.size())) / 2 : row.indent;
  std::string text(static_cast<std::size_t>(indent), ' ');
  text.append(row.text);
  // Exactly 80 characters are needed; a shorter row would leave the cursor in the middle of the
  // line and shift the next step.
  text.resize(kColumns, ' ');
  return text;
}

void Use(console::Console& console, Colours colours) {
  // The foreground alone selects the start colours; the background is not looked at then.
  if (colours.foreground == kNormalColours) {
    console.RestoreStartColours();
    return;
  }
  console.TextColor(colours.foreground);
  console.TextBackground(colours.background);
}

void StepUp(console::Console& console, int column) {
  console.GotoXY(column, console.WhereY() - 1);
}

// The directory on the row above the cursor, and the cursor on the row below the
// directory's end (a long directory takes more than one row and may scroll the screen).
// A row the directory wraps onto is filled to its end in the block's colours.
void WriteDirectoryAbove(console::Console& console, std::string_view directory) {
  StepUp(console, CentringColumn(directory.size()));
  const int first_row = console.WhereY();
  // On the bottom row a wrap scrolls the screen and the cursor's row number stays the same, so
  // comparing rows alone would miss it.
  const long scrolls_before = console.screen().scroll_count();
  console.Write(directory);
  // In column 1 the text ended exactly at column 80 and the cursor is already on the next row; a
  // line end here would skip a row.
  if (console.WhereX() == 1) return;
  const bool wrapped =
      console.WhereY() != first_row || console.screen().scroll_count() != scrolls_before;
  if (wrapped) {
    // With 100 characters, 80 fill the first row and 20 the second, leaving the cursor in column
    // 21; 60 blanks then fill columns 21 to 80 and move it to the next row.
    console.Write(std::string(static_cast<std::size_t>(kColumns - console.WhereX() + 1), ' '));
  } else {
    // The row was painted by the step before, so nothing is left to fill.
    console.WriteLine();
  }
}

void Show(console::Console& console, std::span<const Step> steps, std::string_view directory) {
  for (const Step& step : steps) {
    Use(console, step.colours);
    switch (step.op) {
      case Op::kRow:
        console.Write(Padded(step.row));
        break;
      case Op::kLineEnd:
        console.WriteLine();
        break;
      case Op::kDirectory:
        WriteDirectoryAbove(console, directory);
        break;
    }
  }
}

}  // namespace

int CentringColumn(std::size_t directory_chars) {
  // The length is made signed first, so a directory longer than 80 characters gives a negative
  // column, raised to 1, and not a huge one. Nine characters give column 35; 79 give 0, which also
  // becomes 1.
  const long column = (kColumns - static_cast<long>(directory_chars)) / 2;
  return column < 1 ? 1 : static_cast<int>(column);
}

void ShowBanner(console::Console& console) {
  Show(console, kBanner, {});
}

void ShowDirectoryMissing(console::Console& console, std::string_view directory) {
  console.WriteLine();
  ShowBanner(console);
  Show(console, kDirectoryMissing, directory);
}

void ShowStartFailed(console::Console& console, std::string_view directory) {
  Show(console, kStartFailedScreen, directory);
}

void ShowSuccess(console::Console& console) {
  ShowBanner(console);
  Show(console, kSuccessReport, {});
}

// Leaves the cursor in column 1 of the second blank row: from row 10, rows 10 and 11 are blanked
// and the cursor steps back from 12 to 11. Near the bottom, the scrolling for both rows happens
// here, before the caller reads the cursor row.
void WriteTwoBlankRowsAndStepUp(console::Console& console) {
  Use(console, kNormal);
  console.Write(Padded(kBlank));
  console.Write(Padded(kBlank));
  StepUp(console, 1);
}

}  // namespace orvanta::launcher
