// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/editor_program.h"

#include "common/person_file.h"
#include "editor/editor_screens.h"
#include "editor/person_entry.h"
#include "editor/person_table.h"
#include "editor/sound_cues.h"
#include "platform/core/program_exit.h"

namespace orvanta::editor {

namespace {
constexpr int kLastRow = 25;
// Another editor has the file: its saves would be lost under this one's, which writes the
// persons it read before them.
constexpr int kFileInUseExitCode = 1;
constexpr std::string_view kFileInUseText =
    " is in use by another program; try again when it has ended.";
}  // namespace

void RunEditor(console::Console& console, sound::Speaker& speaker, dos::Files& files,
               std::string_view person_file_path) {
  DrawBannerPanel(console);
  RunStartPrompt(console, speaker);

  // An existing file, whatever it holds, is never written at start.
  if (!files.FileExists(common::kPersonFileName)) {
    common::CreatePersonFile(files, common::kDefaultPersonRecord);
  }
  // One editor at a time, for its whole session: a save writes over what the other one
  // may have changed since this one read the file.
  if (!files.LockForSession(common::kPersonFileName)) {
    EndProgramWith(kFileInUseExitCode,
                   {"orvprep: " + std::string(person_file_path) + std::string(kFileInUseText)});
  }

  EntryAnswers answers;
  RunPersonTable(console, speaker, files, answers);

  PlayClosingSweepThenCheckBreak(console, speaker);
  console.GotoXY(1, kLastRow);
  console.RestoreStartColours();
  console.ClearScreen();
  UnderlineCursor(console);
}

}  // namespace orvanta::editor
