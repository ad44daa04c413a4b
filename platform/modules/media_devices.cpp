// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/modules/media_devices.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sound/timeline_speaker.h"

namespace orvanta::modules {

bool WindowOnDemand::DisplayAvailable() {
  if (!asked_) {
    asked_ = true;
    if (Media* media = loader_.Get()) window_ = media->MakeWindow();
  }
  return window_ != nullptr && window_->DisplayAvailable();
}

void WindowClock::Sleep(std::chrono::microseconds duration) {
  const auto deadline = base_.Now() + duration;
  auto left = duration;
  // Whole milliseconds are waited on the window's events; the rest on the base clock.
  while (window_.Showing()) {
    window_.WaitEvents(left);
    left = deadline - base_.Now();
    if (left < std::chrono::milliseconds(1)) break;
  }
  if (left.count() > 0) base_.Sleep(left);
}

namespace {

// Opens the audio device when the first tone comes, on its own thread: the silence before
// that tone has nothing to be heard, and the program does not wait for the module, the
// audio system or the device. What is played meanwhile is kept and handed over once the
// device is open, so a sound is heard whole, a little late, instead of cut; the queue's
// lead shrinks back to its cushion at the next silence.
// The signals that end, stop or wake the program are handled on the main thread, which
// holds them off while it writes a frame; this thread and those the audio device starts
// from it (they inherit the mask) never take them.
void KeepSignalsForTheMainThread() {
  sigset_t held;
  sigemptyset(&held);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH}) {
    sigaddset(&held, sig);
  }
  pthread_sigmask(SIG_BLOCK, &held, nullptr);
}

class AudioOnFirstTone final : public sound::AudioOutput {
 public:
  explicit AudioOnFirstTone(MediaLoader& loader) : loader_(loader) {}

  ~AudioOnFirstTone() override {
    if (opener_.joinable()) {
      opener_.join();
      device_ = std::move(opened_device_);
    }
    if (device_ != nullptr) HandOverPending();
  }

  AudioOnFirstTone(const AudioOnFirstTone&) = delete;
  AudioOnFirstTone& operator=(const AudioOnFirstTone&) = delete;

  void Play(std::span<const sound::ToneSegment> segments) override {
    if (state_ == State::kIdle) {
      const bool has_tone = std::any_of(segments.begin(), segments.end(),
                                        [](const sound::ToneSegment& s) { return s.freq_hz > 0; });
      if (!has_tone) return;
      state_ = State::kOpening;
      opener_ = std::thread([this] {
        KeepSignalsForTheMainThread();
        Media* media = loader_.Get();
        std::unique_ptr<sound::AudioOutput> device =
            media != nullptr ? media->OpenAudio() : nullptr;
        const std::lock_guard lock(mutex_);
        opened_device_ = std::move(device);
        opened_ = true;
      });
    }
    if (state_ == State::kOpening) {
      bool opened = false;
      {
        const std::lock_guard lock(mutex_);
        opened = opened_;
      }
      if (!opened) {
        Keep(segments);
        return;
      }
      opener_.join();
      device_ = std::move(opened_device_);
      state_ = State::kOpen;
      if (device_ != nullptr) HandOverPending();
      pending_.clear();
    }
    if (device_ != nullptr) device_->Play(segments);
  }

  void Stop() override {
    pending_.clear();
    pending_length_ = {};
    if (device_ != nullptr) device_->Stop();
  }

 private:
  enum class State { kIdle, kOpening, kOpen };

  // Keeps the latest kCatchUpLimit of sound for the device being opened.
  void Keep(std::span<const sound::ToneSegment> segments) {
    for (const sound::ToneSegment& segment : segments) {
      pending_.push_back(segment);
      pending_length_ += segment.duration;
    }
    while (!pending_.empty() && pending_length_ - pending_.front().duration >= kCatchUpLimit) {
      pending_length_ -= pending_.front().duration;
      pending_.pop_front();
    }
  }

  void HandOverPending() {
    if (pending_.empty()) return;
    const std::vector<sound::ToneSegment> kept(pending_.begin(), pending_.end());
    device_->Play(kept);
    pending_.clear();
    pending_length_ = {};
  }

  MediaLoader& loader_;
  State state_ = State::kIdle;
  std::thread opener_;
  std::mutex mutex_;
  bool opened_ = false;                                // guarded by mutex_
  std::unique_ptr<sound::AudioOutput> opened_device_;  // guarded by mutex_
  std::unique_ptr<sound::AudioOutput> device_;
  std::deque<sound::ToneSegment> pending_;
  std::chrono::microseconds pending_length_{0};
};

}  // namespace

std::unique_ptr<sound::Speaker> MakeSystemSpeaker(clock::Clock& clock, MediaLoader& loader,
                                                  const MediaWindow* window,
                                                  std::function<bool()> key_waiting) {
  std::function<bool()> sounding;
  if (window != nullptr) {
    // A window that has never shown (the chart in a terminal, say) does not silence it.
    sounding = [window, shown = false]() mutable {
      if (window->Showing()) shown = true;
      return !shown || window->Showing();
    };
  }
  return std::make_unique<sound::TimelineSpeaker>(std::make_unique<AudioOnFirstTone>(loader), clock,
                                                  std::move(sounding), std::move(key_waiting));
}

std::unique_ptr<sound::Speaker> MakeProgramSpeaker(bool quiet, clock::Clock& clock,
                                                   MediaLoader& loader, const MediaWindow* window,
                                                   std::function<bool()> key_waiting) {
  if (quiet) return std::make_unique<sound::QuietSpeaker>();
  return MakeSystemSpeaker(clock, loader, window, std::move(key_waiting));
}

}  // namespace orvanta::modules
