// SPDX-License-Identifier: GPL-2.0-or-later
// The chart screen: the bar gauges of the primary person's three rhythms, the heading
// panel with the chart day and the person's particulars, the companion rows of slots 2
// to 4, the interpretation of the day, the key help row and the exit prompt. It is drawn
// on page 1 while page 0 is shown, then shown; page 0 is left holding the wait notice.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "biorhythm/chart_pass.h"
#include "platform/graphics/graphics.h"

namespace orvanta::chart {

// The package's copyright notice: the chart's top line and the title screen's last text.
inline constexpr std::string_view kCopyrightNotice =
    "Copyright (c) 2026 Orvanta contributors -- GPL-2.0-or-later";
inline constexpr std::string_view kChartTitle = "Orvanta v2.4";
inline constexpr std::string_view kExitPrompt = "-- Press <ANY KEY> to exit Orvanta --";
inline constexpr std::string_view kNotUsedName = "- NOT USED -";

// What the chart screen keeps between its redraws on one Graphics: the part of the chart page
// that is the same whatever the day and the persons (the frame, the panels, the title and
// the legends) with the settings it leaves, so that the next chart copies it instead of
// drawing it again; and page 0's count of changes when the wait notice was drawn there, so
// that the notice is drawn again only when something else drew on page 0.
struct ChartScreenCache {
  struct Settings {
    int colour, fill_colour;
    graphics::FillStyle fill_style;
    graphics::LineStyle line_style;
    int thickness;
    graphics::WriteMode write_mode;
    graphics::TextStyle text_style;
  };
  std::unique_ptr<graphics::Page> backdrop;
  Settings backdrop_settings{};
  std::optional<std::uint64_t> notice_page_changes;
};

// The whole chart of the pass in state: drawn on page 1, page 1 shown, the wait notice
// drawn on page 0, which is left the drawing page. Empty companion records are marked
// as not used. With a cache (used with this graphics only) the unchanging parts come from
// the chart before: the same pages, drawn faster. Does not block.
void DrawChartScreen(graphics::Graphics& graphics, ChartState& state,
                     ChartScreenCache* cache = nullptr);

// The stages of the chart screen, each on the drawing page as it is.
void DrawRhythmBars(graphics::Graphics& graphics, const CurrentPerson& person);
void DrawCompanionRows(graphics::Graphics& graphics, std::array<CompanionRecord, 3>& companions);
void DrawInterpretationPanel(graphics::Graphics& graphics);
void DrawInterpretationLines(graphics::Graphics& graphics, const Interpretation& interpretation);

// The top and bottom rows of a rhythm bar for a value, and its outline colour.
struct BarExtent {
  int top_px;
  int bottom_px;
  int outline_colour;
};
BarExtent BarExtentOf(int value);

// The widest a companion's name is drawn, for a row whose Intellectual mark starts at ax:
// centred on ax - 41, it stays right of its key box (right edge ax - 101) with a clear
// column between them and, with its shadow one column further, inside the row (up to
// x 582). A wider name is drawn narrower (Graphics::DrawTextWithin).
int CompanionNameRoomPx(int ax);

// The y of the first interpretation line: lower for blocks of fewer than six lines, so that
// the block stands centred in the panel.
int InterpretationTopPx(const Interpretation& interpretation);

}  // namespace orvanta::chart
