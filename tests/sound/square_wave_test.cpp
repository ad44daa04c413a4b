// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/square_wave.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace orvanta::sound {
namespace {

using std::chrono::microseconds;

constexpr int kRate = 48000;

std::vector<std::int16_t> Render(const std::vector<ToneSegment>& segments) {
  SquareWave wave;
  wave.sample_rate_hz = kRate;
  std::vector<std::int16_t> out;
  RenderSquareWave(wave, segments, out);
  return out;
}

int SignChanges(const std::vector<std::int16_t>& samples) {
  int changes = 0;
  int last_sign = 0;
  for (std::int16_t s : samples) {
    const int sign = (s > 0) - (s < 0);
    if (sign == 0) continue;
    if (last_sign != 0 && sign != last_sign) ++changes;
    last_sign = sign;
  }
  return changes;
}

TEST(SquareWaveTest, SilenceIsZeroForItsWholeLength) {
  const auto samples = Render({{0, microseconds(100'000)}});
  ASSERT_EQ(samples.size(), 4800u);
  for (std::int16_t s : samples) ASSERT_EQ(s, 0);
}

TEST(SquareWaveTest, FrequencyByZeroCrossings) {
  for (int freq_hz : {50, 440, 1000, 2200, 8000, 12000}) {
    const auto samples = Render({{freq_hz, microseconds(1'000'000)}});
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(kRate));
    EXPECT_NEAR(SignChanges(samples), 2 * freq_hz, 2) << freq_hz << " Hz";
  }
}

TEST(SquareWaveTest, FullLevelBetweenEdges) {
  const auto samples = Render({{100, microseconds(10'000)}});  // one cycle, 480 samples
  EXPECT_EQ(samples[10], 6000);
  EXPECT_EQ(samples[230], 6000);
  EXPECT_EQ(samples[250], -6000);
  EXPECT_EQ(samples[470], -6000);
}

// A quarter into the second cycle of 1000 Hz the tone drops to 250 Hz: the wave stays
// high for the rest of that half cycle (a quarter cycle of 250 Hz, 1 ms) and then is low
// for 2 ms. A wave that restarted its cycle at the change would stay high 2 ms.
TEST(SquareWaveTest, PhaseRunsOnAcrossAToneChange) {
  const auto samples = Render({{1000, microseconds(1250)}, {250, microseconds(4000)}});
  ASSERT_EQ(samples.size(), 252u);
  const int change = 60;  // 1.25 ms
  for (int i = change; i < change + 47; ++i) ASSERT_GT(samples[i], 0) << i;
  for (int i = change + 49; i < change + 48 + 95; ++i) ASSERT_LT(samples[i], 0) << i;
  EXPECT_GT(samples[change + 48 + 97], 0);
}

TEST(SquareWaveTest, SweepOfSubSampleStepsKeepsItsLengthWhenRenderedInPieces) {
  std::vector<ToneSegment> sweep;
  for (int f = 50; f <= 8000; ++f) sweep.push_back({f, microseconds(25)});

  const auto whole = Render(sweep);
  EXPECT_EQ(whole.size(), 9541u);  // 198.775 ms; the last partial sample waits for more

  SquareWave wave;
  wave.sample_rate_hz = kRate;
  std::vector<std::int16_t> pieces;
  for (std::size_t start = 0; start < sweep.size(); start += 400) {
    const std::size_t count = std::min<std::size_t>(400, sweep.size() - start);
    RenderSquareWave(wave, std::span(sweep).subspan(start, count), pieces);
  }
  EXPECT_EQ(pieces, whole);

  // The glide rises: more crossings in its last 40 ms than in its first.
  const std::vector<std::int16_t> first(whole.begin(), whole.begin() + 1920);
  const std::vector<std::int16_t> last(whole.end() - 1920, whole.end());
  EXPECT_LT(SignChanges(first), 140);  // 50 to 1650 Hz: about 68
  EXPECT_GT(SignChanges(last), 500);   // 6400 to 8000 Hz: about 576
}

}  // namespace
}  // namespace orvanta::sound
