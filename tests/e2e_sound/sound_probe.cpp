// SPDX-License-Identifier: GPL-2.0-or-later
// Plays sound through the system speaker, with the media module of the build, for the
// end-to-end tests.
//   sound_probe           the rising sweep 50 to 8000 Hz, then 1000 Hz for 200 ms, then silence
//   sound_probe --warble  the editor's error warble alone
//   sound_probe --cues    plays each of the programs' sounds and prints how long it took
// A last argument --module-dir DIR looks for the module in DIR instead.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/clock/system_clock.h"
#include "platform/modules/media_devices.h"

namespace {

using orvanta::sound::Speaker;

void Glide(Speaker& speaker, int from_hz, int to_hz, int hold_ms = 0) {
  const int step = from_hz <= to_hz ? 1 : -1;
  for (int f = from_hz;; f += step) {
    speaker.Sound(f);
    if (hold_ms > 0) speaker.Delay(hold_ms);
    if (f == to_hz) break;
  }
}

struct Cue {
  const char* name;
  std::function<void(Speaker&)> play;
};

const Cue kCues[] = {
    {"rising sweep", [](Speaker& s) { Glide(s, 50, 8000); }},
    {"click",
     [](Speaker& s) {
       Glide(s, 1000, 12000);
       s.Delay(1);
     }},
    {"home sweep",
     [](Speaker& s) {
       Glide(s, 1, 10000);
       Glide(s, 25000, 1);
     }},
    {"opening fanfare",
     [](Speaker& s) {
       for (int i = 0; i < 3; ++i) {
         Glide(s, 10000, 0);
         Glide(s, 0, 10000);
       }
       s.Delay(1);
     }},
    {"closing sound",
     [](Speaker& s) {
       for (int top_hz : {5000, 8000}) {
         Glide(s, 1, 5000);
         Glide(s, 3000, 8000);
         Glide(s, top_hz, 1);
       }
     }},
    {"prompt chirp", [](Speaker& s) { Glide(s, 1100, 1250, 1); }},
    {"error warble",
     [](Speaker& s) {
       for (int i = 0; i < 40; ++i) {
         Glide(s, 500, 1500);
         Glide(s, 1500, 500);
       }
     }},
    {"closing sweep",
     [](Speaker& s) {
       Glide(s, 2000, 1700, 1);
       Glide(s, 1500, 1800, 1);
       Glide(s, 1400, 2200, 1);
       s.Sound(100);
       s.Delay(200);
     }},
};

}  // namespace

int main(int argc, char** argv) {
  const char* module_dir = ORVANTA_MODULE_DIR;
  if (argc > 2 && std::strcmp(argv[argc - 2], "--module-dir") == 0) {
    module_dir = argv[argc - 1];
    argc -= 2;
  }
  orvanta::clock::SystemClock clock;
  orvanta::modules::MediaLoader media(module_dir);
  auto speaker = orvanta::modules::MakeSystemSpeaker(clock, media);
  if (argc > 1 && std::strcmp(argv[1], "--cues") == 0) {
    for (const Cue& cue : kCues) {
      const auto start = clock.Now();
      cue.play(*speaker);
      speaker->NoSound();
      const auto took = std::chrono::duration<double>(clock.Now() - start).count();
      std::printf("%-16s %6.3f s\n", cue.name, took);
      speaker->Delay(300);
    }
    return 0;
  }
  if (argc > 1 && std::strcmp(argv[1], "--warble") == 0) {
    for (const Cue& cue : kCues) {
      if (std::strcmp(cue.name, "error warble") == 0) cue.play(*speaker);
    }
    speaker->NoSound();
    return 0;
  }
  Glide(*speaker, 50, 8000);
  speaker->Sound(1000);
  speaker->Delay(200);
  speaker->NoSound();
  return 0;
}
