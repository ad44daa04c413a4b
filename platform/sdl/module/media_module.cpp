// SPDX-License-Identifier: GPL-2.0-or-later
// The media module's entry: the SDL window and the SDL audio output behind the factory that
// the programs load on demand.
#include <SDL.h>

#include <memory>

#include "platform/modules/media.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"

namespace orvanta::sdl {
namespace {

class SdlMedia final : public modules::Media {
 public:
  std::unique_ptr<modules::MediaWindow> MakeWindow() override {
    return std::make_unique<SdlWindow>();
  }
  std::unique_ptr<sound::AudioOutput> OpenAudio() override {
    auto output = SdlAudioOutput::Open();
    // SDL frees what it keeps for a thread (its error text among it) only for threads it
    // made itself; this one is the caller's and ends now.
    SDL_TLSCleanup();
    return output;
  }
};

}  // namespace
}  // namespace orvanta::sdl

extern "C" __attribute__((visibility("default"))) orvanta::modules::Media* orvanta_media_v2() {
  static orvanta::sdl::SdlMedia media;
  return &media;
}
