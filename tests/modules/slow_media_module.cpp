// SPDX-License-Identifier: GPL-2.0-or-later
// A stand-in media module for the tests: it has no window, and its audio device takes
// kOpenDelay to open, then records every segment handed to it. The test reads the record
// through a second entry.
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "platform/modules/media.h"

namespace {

constexpr std::chrono::milliseconds kOpenDelay{400};

struct Record {
  std::mutex mutex;
  std::vector<orvanta::sound::ToneSegment> segments;  // guarded by mutex
  int opened = 0;                                     // guarded by mutex
};

Record& TheRecord() {
  static Record record;
  return record;
}

class RecordingOutput final : public orvanta::sound::AudioOutput {
 public:
  void Play(std::span<const orvanta::sound::ToneSegment> segments) override {
    const std::lock_guard lock(TheRecord().mutex);
    TheRecord().segments.insert(TheRecord().segments.end(), segments.begin(), segments.end());
  }
};

class SlowMedia final : public orvanta::modules::Media {
 public:
  std::unique_ptr<orvanta::modules::MediaWindow> MakeWindow() override { return nullptr; }
  std::unique_ptr<orvanta::sound::AudioOutput> OpenAudio() override {
    std::this_thread::sleep_for(kOpenDelay);
    const std::lock_guard lock(TheRecord().mutex);
    ++TheRecord().opened;
    return std::make_unique<RecordingOutput>();
  }
};

}  // namespace

extern "C" orvanta::modules::Media* orvanta_media_v2() {
  static SlowMedia media;
  return &media;
}

// Copies up to max_count recorded segments to out and returns how many there are; opened
// gets how many times the device was opened.
extern "C" std::size_t orvanta_test_recorded(orvanta::sound::ToneSegment* out,
                                             std::size_t max_count, int* opened) {
  const std::lock_guard lock(TheRecord().mutex);
  const std::vector<orvanta::sound::ToneSegment>& segments = TheRecord().segments;
  for (std::size_t i = 0; i < segments.size() && i < max_count; ++i) out[i] = segments[i];
  *opened = TheRecord().opened;
  return segments.size();
}

// Forgets what was recorded.
extern "C" void orvanta_test_forget() {
  const std::lock_guard lock(TheRecord().mutex);
  TheRecord().segments.clear();
  TheRecord().opened = 0;
}
