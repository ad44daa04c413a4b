// SPDX-License-Identifier: GPL-2.0-or-later
// Where orvant25 shows its chart: in its window, as a picture in the terminal, as the text
// chart, or nowhere. The choice is made from what the command line asks and what the program
// finds around it; the window and the terminal's pictures are asked about only when the
// choice depends on them, since asking the window loads the media module.
#pragma once

#include <functional>

#include "outputs/command_line.h"

namespace orvanta::orvant25 {

// What standard input and output are.
enum class TerminalKind {
  kNone,        // not a terminal (a desktop launcher, a pipe)
  kPlainLines,  // a terminal that cannot move its cursor (TERM unset, empty or "dumb")
  kScreen,      // a terminal with cursor addressing
};

enum class DisplayKind {
  kWindow,
  kPicture,    // the graphics pages as pictures in the terminal
  kTextChart,  // the chart on the text screen (on a plain terminal: as lines)
  kNone,       // no display: the graphics start says so and the program ends with 1
};

struct DisplayFacts {
  chart::ChartAction action = chart::ChartAction::kChartScreen;  // kTerminal: --terminal
  chart::TerminalMode mode = chart::TerminalMode::kAuto;
  TerminalKind terminal = TerminalKind::kNone;
  std::function<bool()> window_available;    // asked at most once
  std::function<bool()> pictures_available;  // asked at most once, on a kScreen terminal
};

// The display to use. Without --terminal the window comes first; with it the window is never
// asked about. A terminal that takes no pictures (or --terminal=text) gets the text chart.
DisplayKind ChooseDisplay(const DisplayFacts& facts);

}  // namespace orvanta::orvant25
