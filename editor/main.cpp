// SPDX-License-Identifier: GPL-2.0-or-later
// orvprep: the person file editor on the terminal, with the real files and speaker (the
// media module is loaded with the first tone). The person file is the one named by --file,
// else 25ORVAN.CFG of the current folder when there is one, else the user's in the data
// folder, which is made private to the user when the editor creates the first one there;
// --quiet: no sound and no audio device.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/home_places.h"
#include "common/person_file.h"
#include "common/program_options.h"
#include "common/screen_first_speaker.h"
#include "editor/editor_program.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/placed_files.h"
#include "platform/modules/media_devices.h"
#include "platform/terminal/text_terminal.h"

namespace {

constexpr orvanta::common::ProgramOptionsForm kOptions{
    .program = "orvprep",
    .description = "Edits the person file: up to four persons whose biorhythms orvant25 shows.\n",
    .footer =
        "The person file is 25ORVAN.CFG in the current directory when it is there, else\n"
        "in $XDG_DATA_HOME/orvanta (~/.local/share/orvanta), where orvprep creates it.\n",
    .takes_file = true,
    .takes_quiet = true,
    .operand = "",
};

}  // namespace

int main(int argc, char** argv) {
  namespace common = orvanta::common;
  const auto parsed = common::ParseProgramOptions(kOptions, common::ProgramArguments(argc, argv),
                                                  std::cout, std::cerr);
  if (!parsed.options) return parsed.exit_code;

  const common::UserEnvironment environment = common::ProcessUserEnvironment();
  orvanta::dos::PlacedFiles files;
  // The data folder is made when the first person file is created in it.
  files.Place(common::kPersonFileName, common::PersonFilePlaces(parsed.options->file, environment),
              !parsed.options->file);
  const bool existed = files.FileExists(common::kPersonFileName);
  // Where the file is, or is to be created, as the lock's message names it.
  const std::string shown_path =
      common::PlacesText({files.HostPath(common::kPersonFileName)}, environment);
  const int exit_code = orvanta::terminal::RunTextProgram([&](orvanta::console::Console& console) {
    orvanta::clock::SystemClock clock;
    orvanta::modules::MediaLoader media;
    const auto speaker = orvanta::modules::MakeProgramSpeaker(parsed.options->quiet, clock, media);
    orvanta::common::ScreenFirstSpeaker shown_first(console, *speaker);
    orvanta::editor::RunEditor(console, shown_first, files, shown_path);
  });
  if (!existed && files.FileExists(common::kPersonFileName)) {
    std::cout << "orvprep: the persons are kept in "
              << common::PlacesText({files.HostPath(common::kPersonFileName)}, environment) << '\n';
  }
  return exit_code;
}
