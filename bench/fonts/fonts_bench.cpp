// SPDX-License-Identifier: GPL-2.0-or-later
// The texts of one chart screen drawn onto a page: the chart screen as a whole has 1 ms.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/graphics/graphics.h"

namespace orvanta::graphics {
namespace {

// Times one fixed table of texts drawn in two ways: through a Graphics whose device reports no
// display, so pixels land in a page in memory, and through a canvas that merely counts the calls
// it gets. Both loops walk the table in the same order and with the same styles, so the gap
// between the two times is roughly what it costs to put the marks onto the page. Objects are built
// before each timed loop and kept through its rounds, which leaves their construction out of the
// figures.
class NoDisplay final : public GraphicsDevice {
 public:
  bool DisplayAvailable() override { return false; }
  bool Open() override { return false; }
  void Present(const Page&, const Palette&) override {}
  void Close() override {}
};

// One row is one draw call, and the text points at a string literal, so nothing is owned or copied
// here. A text with a shadow takes two rows, the shadow first so that the text lands on top:
// "Physical" goes to (69, 214) and then to (68, 213). No colour is kept.
struct Text {
  FontId font;
  int size;
  int x_px, y_px;
  const char* text;
};
// Every text of a chart screen with six interpretation lines, shadows included.
constexpr Text kChartTexts[] = {
    {FontId::kGothic, 2, 62, 21, "Orvanta v2.4"},
    {FontId::kGothic, 2, 60, 19, "Orvanta v2.4"},
    {FontId::kSmall, 4, 69, 214, "Physical"},
    {FontId::kSmall, 4, 68, 213, "Physical"},
    {FontId::kSmall, 4, 137, 214, "Emotional"},
    {FontId::kSmall, 4, 136, 213, "Emotional"},
    {FontId::kSmall, 4, 200, 214, "Intellectual"},
    {FontId::kSmall, 4, 199, 213, "Intellectual"},
    {FontId::kSmall, 4, 480, 51, "Alexandra Catherine Smith"},
    {FontId::kSmall, 4, 479, 50, "Alexandra Catherine Smith"},
    {FontId::kSmall, 4, 470, 63, "B.D. September 30, 1999"},
    {FontId::kSmall, 4, 469, 62, "B.D. September 30, 1999"},
    {FontId::kSmall, 4, 480, 107, "Maximilian Moore"},
    {FontId::kSmall, 4, 479, 106, "Maximilian Moore"},
    {FontId::kSmall, 4, 470, 119, "B.D. November 07, 1951"},
    {FontId::kSmall, 4, 469, 118, "B.D. November 07, 1951"},
    {FontId::kSmall, 4, 490, 173, "- NOT USED -"},
    {FontId::kSmall, 4, 489, 172, "- NOT USED -"},
    {FontId::kSmall, 4, 449, 51, "F1"},
    {FontId::kSmall, 4, 449, 107, "F2"},
    {FontId::kSmall, 4, 449, 163, "F3"},
    {FontId::kSmall, 4, 470, 76, "+"},
    {FontId::kSmall, 4, 517, 76, "-"},
    {FontId::kSmall, 4, 564, 75, "c"},
    {FontId::kSmall, 4, 471, 89, "P"},
    {FontId::kSmall, 4, 518, 89, "E"},
    {FontId::kSmall, 4, 565, 89, "I"},
    {FontId::kSmall, 4, 76, 315, "Previous Day"},
    {FontId::kSmall, 4, 75, 314, "Previous Day"},
    {FontId::kSmall, 4, 170, 315, "Following Day"},
    {FontId::kSmall, 4, 169, 314, "Following Day"},
    {FontId::kSmall, 4, 252, 315, "PU"},
    {FontId::kSmall, 4, 274, 315, "Previous Week"},
    {FontId::kSmall, 4, 273, 314, "Previous Week"},
    {FontId::kSmall, 4, 357, 315, "PD"},
    {FontId::kSmall, 4, 379, 315, "Following Week"},
    {FontId::kSmall, 4, 378, 314, "Following Week"},
    {FontId::kSmall, 4, 466, 315, "Home"},
    {FontId::kSmall, 4, 500, 315, "Reset To Today"},
    {FontId::kSmall, 4, 499, 314, "Reset To Today"},
    {FontId::kSmall, 4, 72, 95, "+ HIGH +"},
    {FontId::kSmall, 4, 135, 124, "* CRITICAL *"},
    {FontId::kSmall, 4, 214, 151, "- LOW -"},
    {FontId::kTriplex, 1, 304, 54, "Wednesday"},
    {FontId::kTriplex, 1, 303, 53, "Wednesday"},
    {FontId::kSmall, 5, 295, 74, "December 31, 2026"},
    {FontId::kSmall, 5, 294, 73, "December 31, 2026"},
    {FontId::kSmall, 4, 319, 94, "Orvanta chart for"},
    {FontId::kSmall, 4, 299, 113, "Alexandra Catherine Smith"},
    {FontId::kSmall, 4, 298, 112, "Alexandra Catherine Smith"},
    {FontId::kSmall, 4, 319, 123, "Born Wednesday"},
    {FontId::kSmall, 4, 318, 135, "November 07, 1951"},
    {FontId::kSmall, 4, 305, 160, "Age in years = 75.15"},
    {FontId::kSmall, 4, 303, 175, "Age in days = 27,449"},
    {FontId::kSmall, 4, 292, 190, "Astrological sign: Sagittarius"},
    {FontId::kSmall, 5, 62, 230,
     "Your Physical and Emotional rhythms are low, but your Intellectual"},
    {FontId::kSmall, 5, 62, 242, "rhythm is high. You may feel tired and a little down today, yet"},
    {FontId::kSmall, 5, 62, 254,
     "your mind is clear and works well: use it for reading, planning or"},
    {FontId::kSmall, 5, 62, 266, "study. A pleasant diversion will lift your spirits, too: a good"},
    {FontId::kSmall, 5, 62, 278, "book, a movie, or an evening with friends can make all the"},
    {FontId::kSmall, 5, 62, 290, "difference. Better days are never far away."},
    {FontId::kDefault, 1, 54, 6, "(C) Copyright 1991-2026 Orvanta Biorhythm Software"},
    {FontId::kDefault, 1, 135, 338, "-- Press <ANY KEY> to exit Orvanta --"},
    {FontId::kTriplex, 7, 250, 50, "ONE"},
    {FontId::kTriplex, 7, 190, 125, "MOMENT"},
    {FontId::kTriplex, 7, 200, 200, "PLEASE!"},
};

// Graphics is built on the display by reference, so the display is declared first and outlives it.
// The page is not cleared between rounds: each round draws the same marks over those of the round
// before.
void BM_ChartScreenTexts(benchmark::State& state) {
  NoDisplay display;
  Graphics graphics(display);
  // Set once for the whole run: shadows and texts alike are drawn in 15, and colour changes are no
  // part of the time.
  graphics.SetColour(15);
  for (auto _ : state) {
    for (const Text& t : kChartTexts) {
      // The style is set for each row, even where the row before had the same one, so the cost of
      // setting it is counted once per text.
      graphics.SetTextStyle(t.font, TextDirection::kHorizontal, t.size);
      graphics.DrawText(t.x_px, t.y_px, t.text);
    }
    // Makes the page count as used, so the compiler cannot drop the drawing as work without a
    // result.
    benchmark::DoNotOptimize(graphics.page(0).data());
  }
}
// The unit changes only the report: the screen's 1 ms reads as 1000 here.
BENCHMARK(BM_ChartScreenTexts)->Unit(benchmark::kMicrosecond);

// The fonts' own share: the same texts handed to a canvas that only counts.
class CountingCanvas final : public TextCanvas {
 public:
  // The coordinates are ignored: a long stroke and a short one both count as one mark, so the
  // total is a number of calls, not of pixels.
  void Stroke(int, int, int, int) override { ++marks; }
  void Dot(int, int) override { ++marks; }
  void Glyph(int, int, const std::uint8_t*, int) override { ++marks; }
  // Never reset between rounds, so it grows over the whole run and must be divided by the rounds
  // before it means anything.
  long marks = 0;
};

void BM_ChartScreenTextsFontsOnly(benchmark::State& state) {
  CountingCanvas canvas;
  for (auto _ : state) {
    for (const Text& t : kChartTexts) {
      // This is the free DrawText, which takes the style with each call, so no Graphics and no
      // stored text state take part.
      DrawText(canvas, {t.font, TextDirection::kHorizontal, t.size}, t.x_px, t.y_px, t.text);
    }
    benchmark::DoNotOptimize(canvas.marks);
  }
  // Read after the loop, when the round count is final. Every round draws the same table, so the
  // quotient is the marks of one screen: 1500 marks after 3 rounds would give 500.
  state.counters["marks"] =
      static_cast<double>(canvas.marks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChartScreenTextsFontsOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvanta::graphics
