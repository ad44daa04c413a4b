#include "platform/sdl/system_speaker.h"

#include <algorithm>
#include <memory>

#include "platform/sdl/sdl_audio.h"
#include "platform/sound/timeline_speaker.h"

namespace orvanta::sdl {

namespace {

// Opens the audio device when the first tone comes, so that a program's start does not
// wait for the audio system; the silence before that tone has nothing to be heard.
class AudioOnFirstTone final : public sound::AudioOutput {
 public:
  void Play(std::span<const sound::ToneSegment> segments) override {
    if (!tried_) {
      const bool has_tone = std::any_of(segments.begin(), segments.end(),
                                        [](const sound::ToneSegment& s) { return s.freq_hz > 0; });
      if (!has_tone) return;
      tried_ = true;
      device_ = SdlAudioOutput::Open();
    }
    if (device_ != nullptr) device_->Play(segments);
  }

 private:
  bool tried_ = false;
  std::unique_ptr<SdlAudioOutput> device_;
};

}  // namespace

std::unique_ptr<sound::Speaker> MakeSystemSpeaker(clock::Clock& clock) {
  return std::make_unique<sound::TimelineSpeaker>(std::make_unique<AudioOnFirstTone>(), clock);
}

}  // namespace orvanta::sdl
