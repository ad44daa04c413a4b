// SPDX-License-Identifier: GPL-2.0-or-later
#include "chart/sound_cues.h"

#include <array>

#include "chart/command_keys.h"
#include "platform/sound/tone_sweeps.h"

namespace orvanta::chart {

namespace {

using sound::PlaySweeps;
using sound::ToneSweep;

// With no pause between settings the range also sets the length: 50 to 8000 makes 7951 settings.
constexpr std::array kRising{ToneSweep{50, 8000}};
constexpr std::array kClick{ToneSweep{1000, 12000}};
// A larger first number gives a falling sweep: this one climbs from 1 to 10000, jumps to 25000 and
// falls to 1.
constexpr std::array kHome{ToneSweep{1, 10000}, ToneSweep{25000, 1}};
// The descent of the first round starts lower than that of the second.
constexpr std::array kClosing{ToneSweep{1, 5000}, ToneSweep{3000, 8000}, ToneSweep{5000, 1},
                              ToneSweep{1, 5000}, ToneSweep{3000, 8000}, ToneSweep{8000, 1}};
constexpr int kFanfareRounds = 3;
// Kept apart from the rise so that the colour can change between the two.
constexpr std::array kFanfareDown{ToneSweep{10000, 0}};
constexpr std::array kFanfareUp{ToneSweep{0, 10000}};
// The blink colours the fanfare flashes through (EGA values).
constexpr int kFanfareStartEga = 58;   // light green
constexpr int kFanfareMiddleEga = 59;  // light cyan
constexpr int kFanfareEndEga = 62;     // yellow
constexpr int kHoldMs = 1;

}  // namespace

void RisingSweep(sound::Speaker& speaker) {
  PlaySweeps(speaker, kRising);
  speaker.NoSound();
}

void Click(sound::Speaker& speaker) {
  PlaySweeps(speaker, kClick);
  // Comes before NoSound so that it lengthens the sound and not the silence after it.
  speaker.Delay(kHoldMs);
  speaker.NoSound();
}

void HomeSweep(sound::Speaker& speaker) {
  PlaySweeps(speaker, kHome);
  speaker.NoSound();
}

void OpeningFanfare(sound::Speaker& speaker, graphics::Graphics& graphics) {
  OpeningFanfare(speaker,
                 [&graphics](int ega_value) { graphics.SetPalette(kBlinkingEntry, ega_value); });
}

void OpeningFanfare(sound::Speaker& speaker, const BlinkColour& blink) {
  blink(kFanfareStartEga);
  // The start colour lasts only through the first descent; later descents keep the end colour of
  // the round before. The calls run 58, 59, 62, 59, 62, 59, 62, which leaves the entry yellow.
  for (int round = 0; round < kFanfareRounds; ++round) {
    PlaySweeps(speaker, kFanfareDown);
    blink(kFanfareMiddleEga);
    PlaySweeps(speaker, kFanfareUp);
    blink(kFanfareEndEga);
  }
  speaker.Delay(kHoldMs);
  speaker.NoSound();
}

void ClosingSound(sound::Speaker& speaker) {
  PlaySweeps(speaker, kClosing);
  speaker.NoSound();
}

}  // namespace orvanta::chart
