// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/web/web_audio.h"

#include <emscripten.h>

namespace orvanta::web {

namespace {

// clang-format off
EM_JS(void, QueueSamples, (const std::int16_t* samples, int count, int rate_hz), {
  Module.orvantaPage.queueSamples(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate_hz);
});
EM_JS(int, SoundHeard, (), {
  return Module.orvantaPage.soundHeard() ? 1 : 0;
});
// clang-format on

}  // namespace

void WebAudioOutput::Play(std::span<const sound::ToneSegment> segments) {
  // Before the user's first key or click the browser plays nothing: no samples to make
  // (the title's first sounds would otherwise stand before its first frame).
  if (SoundHeard() == 0) return;
  samples_.clear();
  sound::RenderSquareWave(wave_, segments, samples_);
  if (!samples_.empty()) {
    QueueSamples(samples_.data(), static_cast<int>(samples_.size()), kSampleRateHz);
  }
}

}  // namespace orvanta::web
