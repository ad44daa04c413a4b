// SPDX-License-Identifier: GPL-2.0-or-later
// orvprep: the person file editor on the terminal, with the real files and speaker (the
// media module is loaded with the first tone); --quiet: no sound and no audio device.
#include <algorithm>
#include <string>
#include <vector>

#include "common/quiet_option.h"
#include "editor/editor_program.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/posix_files.h"
#include "platform/modules/media_devices.h"
#include "platform/terminal/text_terminal.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  const bool quiet = orvanta::common::TakeQuietOption(args);
  return orvanta::terminal::RunTextProgram([&](orvanta::console::Console& console) {
    orvanta::dos::PosixFiles files;
    orvanta::clock::SystemClock clock;
    orvanta::modules::MediaLoader media;
    const auto speaker = orvanta::modules::MakeProgramSpeaker(quiet, clock, media);
    orvanta::editor::RunEditor(console, *speaker, files);
  });
}
