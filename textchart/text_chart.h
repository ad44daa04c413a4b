// SPDX-License-Identifier: GPL-2.0-or-later
// The chart screen as text, for a terminal that shows no pictures: the same chart day and
// persons as the graphics page, drawn on the 80 x 25 text screen in the chart's colours
// with the PC character set's block and line characters (all in the Linux console's font).
//
//   row 1       the title (blinking) and the copyright line
//   row 2       the chart's weekday and date
//   rows 4-7    the primary person: name (blinking), birth day, age and sign
//   rows 9-11   the three rhythms: name, value, a bar from the middle (half cells) and
//               the state label, in the state's colour
//   rows 13-15  the companions: key, name (blinking), birth date, and each rhythm's mark
//   rows 17-22  the interpretation
//   rows 24-25  the keys
#pragma once

#include <string_view>

#include "biorhythm/chart_pass.h"
#include "platform/console/text_screen.h"

namespace orvanta::chart {

// Cells on each side of a bar's middle: a value of 100 fills them all.
inline constexpr int kTextBarCells = 20;

// Draws the whole chart of state on screen, the blinking texts in the PC colour
// blink_colour (0-15). Does not block.
void DrawTextChart(console::TextScreen& screen, const ChartState& state, int blink_colour);

// The PC colour (0-15) that shows an EGA colour value in the default palette, or light
// cyan for a value the default palette does not hold.
int PcColourOfEga(int ega_value);

// A bar for value (-100 to 100) as the PC characters of its 2 x kTextBarCells cells: full
// blocks from the middle outward, a half block at the end for an odd half cell.
std::string TextBar(int value);

}  // namespace orvanta::chart
