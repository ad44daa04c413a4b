#include "platform/sdl/system_speaker.h"

#include <memory>
#include <utility>

#include "platform/sdl/sdl_audio.h"
#include "platform/sound/timeline_speaker.h"

namespace orvanta::sdl {

std::unique_ptr<sound::Speaker> MakeSystemSpeaker(clock::Clock& clock) {
  std::unique_ptr<sound::AudioOutput> output = SdlAudioOutput::Open();
  if (output == nullptr) output = std::make_unique<sound::SilentAudioOutput>();
  return std::make_unique<sound::TimelineSpeaker>(std::move(output), clock);
}

}  // namespace orvanta::sdl
