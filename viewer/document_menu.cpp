// SPDX-License-Identifier: GPL-2.0-or-later
#include "viewer/document_menu.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/console/keyboard.h"
#include "viewer/viewer_colours.h"

namespace orvanta::viewer {

namespace {

// Paints the menu in layers and turns a key press into a document's name. DrawMenu works from the
// fixed tables below, and each later layer covers part of an earlier one: shade, panel, banner,
// notice, then the band with its boxes. kBoxes holds only what is seen; ChooseDocument and
// DocumentNames go by kDocuments, so a changed key or document has to be changed in both tables.
constexpr char kLightShade = static_cast<char>(176);
constexpr char kFullBlock = static_cast<char>(219);
constexpr char kTopLeft = static_cast<char>(201);
constexpr char kHorizontal = static_cast<char>(205);
constexpr char kTopRight = static_cast<char>(187);
constexpr char kVertical = static_cast<char>(186);
constexpr char kBottomLeft = static_cast<char>(200);
constexpr char kBottomRight = static_cast<char>(188);

struct Area {
  int left, top, right, bottom;
};
// Both edges belong to an area, so this is 78 columns by 23 rows and leaves a margin of one cell
// all round on a screen of 80 by 25.
constexpr Area kShade{2, 2, 79, 24};
constexpr Area kPanel{8, 5, 73, 21};
// The band of the boxes; the cells between the boxes are blanks on the panel's grey.
constexpr Area kBoxBand{10, 16, 71, 21};

// "READ IT!" in block letters; '#' is a full block.
constexpr int kBannerColumn = 15;
constexpr int kBannerTopRow = 7;
constexpr std::array<std::string_view, 6> kBanner{
    " #####   ######   ####   #####       ##  ######  ## ",
    " ##  ##  ##      ##  ##  ##  ##      ##    ##    ## ",
    " #####   #####   ##  ##  ##  ##      ##    ##    ## ",
    " ####    ##      ######  ##  ##      ##    ##    ## ",
    " ## ##   ##      ##  ##  ##  ##      ##    ##       ",
    " ##  ##  ######  ##  ##  #####       ##    ##    ## ",
};
// Six rows of 52 cells from column 15 and row 7 reach column 66 and row 12, inside the panel; a
// row of another length stops the build here.
static_assert(std::all_of(kBanner.begin(), kBanner.end(),
                          [](std::string_view row) { return row.size() == 52; }));

constexpr int kNoticeColumn = 11;
constexpr int kNoticeRow = 14;
constexpr std::string_view kNotice = "  Orvanta v2.5   Copyright (c) 2026 Orvanta contributors    ";
// 60 characters from column 11 end at column 70, three short of the panel's right edge.
static_assert(kNotice.size() == 60);

struct Box {
  int left, top, right;  // three rows from top
  int border_colour;
  std::string_view text;  // fills the inside
  int text_colour;
};

constexpr std::array kBoxes{
    Box{10, 16, 16, colours::kLightGreen, "  1  ", colours::kBlue},
    Box{18, 16, 39, colours::kLightBlue, "  View README.TXT   ", colours::kLightCyan},
    Box{43, 16, 49, colours::kLightGreen, "  3  ", colours::kBlue},
    Box{51, 16, 71, colours::kLightBlue, "  View VENDOR.DOC  ", colours::kLightCyan},
    Box{10, 19, 16, colours::kLightGreen, "  2  ", colours::kBlue},
    Box{18, 19, 39, colours::kLightBlue, "  View HISTORY.DOC  ", colours::kLightCyan},
    Box{43, 19, 49, colours::kLightRed, " ESC ", colours::kRed},
    Box{51, 19, 71, colours::kRed, "  Return to DOS    ", colours::kLightRed},
};
// DrawBox takes the width from text and does not read right, so this check keeps the two in step:
// the box from 10 to 16 needs 16 - 10 - 1 = 5 characters.
static_assert(std::all_of(kBoxes.begin(), kBoxes.end(), [](const Box& b) {
  return static_cast<int>(b.text.size()) == b.right - b.left - 1;
}));

struct Document {
  std::uint8_t key;
  std::string_view dos_name;
};
// The names are views of string literals, so what DocumentNames and ChooseDocument hand out stays
// valid for the whole program.
constexpr std::array kDocuments{
    Document{'1', "ReadMe.Txt"},
    Document{'2', "History.Doc"},
    Document{'3', "Vendor.Doc"},
};

void WriteAt(console::Console& console, int column, int row, std::string_view text) {
  console.GotoXY(column, row);
  console.Write(text);
}

void Fill(console::Console& console, const Area& area, char ch) {
  // The right edge is included, hence the + 1: the panel's columns 8 to 73 give 66 characters.
  const std::string row(static_cast<std::size_t>(area.right - area.left + 1), ch);
  for (int y = area.top; y <= area.bottom; ++y) WriteAt(console, area.left, y, row);
}

void DrawBox(console::Console& console, const Box& box) {
  const std::size_t inside = box.text.size();
  console.TextColor(box.border_colour);
  WriteAt(console, box.left, box.top, kTopLeft + std::string(inside, kHorizontal) + kTopRight);
  WriteAt(console, box.left, box.top + 1, std::string(1, kVertical));
  console.TextColor(box.text_colour);
  // Goes on from where the left border leaves the cursor, so nothing may move the cursor between
  // these writes.
  console.Write(box.text);
  console.TextColor(box.border_colour);
  console.Write(std::string(1, kVertical));
  WriteAt(console, box.left, box.top + 2,
          kBottomLeft + std::string(inside, kHorizontal) + kBottomRight);
}

}  // namespace

void DrawMenu(console::Console& console) {
  // One frame for the whole menu: a frame a piece would cost the terminal a write each.
  const console::Console::Batch batch(console);
  console.TextColor(colours::kBlue);
  console.TextBackground(colours::kBlack);
  console.ClearScreen();
  Fill(console, kShade, kLightShade);
  console.TextColor(colours::kLightGrey);
  Fill(console, kPanel, kFullBlock);

  console.TextColor(colours::kLightBlue);
  // Full blocks show their text colour, so a light-grey background makes the blanks of the banner,
  // the notice and the band blend into the panel.
  console.TextBackground(colours::kLightGrey);
  for (std::size_t i = 0; i < kBanner.size(); ++i) {
    std::string row(kBanner[i]);
    std::replace(row.begin(), row.end(), '#', kFullBlock);
    WriteAt(console, kBannerColumn, kBannerTopRow + static_cast<int>(i), row);
  }
  console.TextColor(colours::kBlue);
  WriteAt(console, kNoticeColumn, kNoticeRow, kNotice);

  Fill(console, kBoxBand, ' ');
  for (const Box& box : kBoxes) DrawBox(console, box);
}

std::vector<std::string_view> DocumentNames() {
  std::vector<std::string_view> names;
  for (const Document& document : kDocuments) names.push_back(document.dos_name);
  return names;
}

std::optional<std::string_view> ChooseDocument(console::Console& console) {
  for (;;) {
    const std::uint8_t code = console.ReadKey();
    if (code == console::keys::kEsc) return std::nullopt;
    for (const Document& document : kDocuments) {
      if (document.key == code) return document.dos_name;
    }
  }
}

}  // namespace orvanta::viewer
