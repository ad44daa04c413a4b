// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/testing/recording_audio.h"

namespace orvanta::testing {

// Keeps a log of tone batches, each stamped with the clock's time, and works out its summaries
// from that log on request. One summary merges neighbouring segments of equal frequency, the other
// adds up the durations.
void RecordingAudioOutput::Play(std::span<const sound::ToneSegment> segments) {
  hand_overs_.push_back({clock_ != nullptr ? clock_->Now() : std::chrono::microseconds(0),
                         {segments.begin(), segments.end()}});
}

std::vector<sound::ToneSegment> RecordingAudioOutput::Segments() const {
  std::vector<sound::ToneSegment> joined;
  for (const HandOver& hand_over : hand_overs_) {
    for (const sound::ToneSegment& segment : hand_over.segments) {
      // Only the segment directly before can be extended: 440 Hz for 10 ms ending one hand-over
      // and 440 Hz for 5 ms opening the next give one segment of 15 ms.
      if (!joined.empty() && joined.back().freq_hz == segment.freq_hz) {
        joined.back().duration += segment.duration;
      } else {
        joined.push_back(segment);
      }
    }
  }
  return joined;
}

std::chrono::microseconds RecordingAudioOutput::TotalLength() const {
  std::chrono::microseconds total{0};
  for (const HandOver& hand_over : hand_overs_) {
    for (const sound::ToneSegment& segment : hand_over.segments) total += segment.duration;
  }
  return total;
}

}  // namespace orvanta::testing
