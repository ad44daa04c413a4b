// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstddef>

#include <SDL.h>

namespace orvanta::sdl {

namespace {

// Audio start-up must stay quiet: the audio library behind SDL prints its complaints
// about a missing sound card on stderr, and SDL logs its own notices (the disk driver
// announces itself). Both are muted while the device is opened, then restored.
class QuietStartUp {
 public:
  QuietStartUp() {
    SDL_LogGetOutputFunction(&log_function_, &log_data_);
    SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    saved_stderr_ = dup(STDERR_FILENO);
    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_stderr_ >= 0 && null_fd >= 0) dup2(null_fd, STDERR_FILENO);
    if (null_fd >= 0) close(null_fd);
  }
  ~QuietStartUp() {
    if (saved_stderr_ >= 0) {
      dup2(saved_stderr_, STDERR_FILENO);
      close(saved_stderr_);
    }
    SDL_LogSetOutputFunction(log_function_, log_data_);
  }
  QuietStartUp(const QuietStartUp&) = delete;
  QuietStartUp& operator=(const QuietStartUp&) = delete;

 private:
  SDL_LogOutputFunction log_function_ = nullptr;
  void* log_data_ = nullptr;
  int saved_stderr_ = -1;
};

bool InitAudioSubsystem() {
  // The audio subsystem brings up SDL's event subsystem, which would take over SIGINT and
  // SIGTERM to post quit events that a text program never reads; the programs handle
  // their signals themselves.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Orvanta");
  const bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
  return ok;
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
  SDL_AudioDeviceID device = 0;
  SDL_AudioSpec obtained{};
  {
    QuietStartUp quiet;
    if (!InitAudioSubsystem()) return nullptr;
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRateHz;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    // 10 ms a buffer, well inside the speaker's lead. A whole number of milliseconds matters to
    // SDL's disk and dummy drivers, which pace themselves in whole milliseconds a buffer:
    // with 512 samples they would run 7% fast and drain the speaker's lead within a cue.
    wanted.samples = kSampleRateHz / 100;
    // No allowed changes: SDL converts to whatever the device takes.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    // Without a device the subsystem is left up, idle: shutting it down would wait about
    // 100 ms for the ALSA backend's device watcher, in the middle of the first sound.
    if (device == 0) return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, obtained.samples));
}

SdlAudioOutput::SdlAudioOutput(std::uint32_t device, int buffer_samples)
    : device_(device), buffer_samples_(buffer_samples) {
  wave_.sample_rate_hz = kSampleRateHz;
}

SdlAudioOutput::~SdlAudioOutput() {
  // Complete the sample that the last segment ended inside.
  samples_.clear();
  const sound::ToneSegment tail{0, std::chrono::microseconds(1'000'000 / kSampleRateHz + 1)};
  sound::RenderSquareWave(wave_, {&tail, 1}, samples_);
  if (!samples_.empty()) {
    SDL_QueueAudio(device_, samples_.data(),
                   static_cast<Uint32>(samples_.size() * sizeof(std::int16_t)));
  }
  const Uint64 give_up_ms = SDL_GetTicks64() + static_cast<Uint64>(kDrainLimit.count());
  while (SDL_GetQueuedAudioSize(device_) > 0 && SDL_GetTicks64() < give_up_ms) SDL_Delay(5);
  // The device still holds its last buffers; let them play too.
  SDL_Delay(static_cast<Uint32>(2 * buffer_samples_ * 1000 / kSampleRateHz + 5));
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Play(std::span<const sound::ToneSegment> segments) {
  samples_.clear();
  sound::RenderSquareWave(wave_, segments, samples_);
  if (samples_.empty()) return;
  // A failed queue loses this piece of sound only; the program goes on silently.
  SDL_QueueAudio(device_, samples_.data(),
                 static_cast<Uint32>(samples_.size() * sizeof(std::int16_t)));
}

void SdlAudioOutput::Stop() {
  SDL_ClearQueuedAudio(device_);
  // What the wave had begun of its next sample goes with the rest.
  wave_ = sound::SquareWave{};
  wave_.sample_rate_hz = kSampleRateHz;
}

}  // namespace orvanta::sdl
