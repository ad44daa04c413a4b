// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/editor_program.h"

#include "common/person_file.h"
#include "editor/editor_screens.h"
#include "editor/person_entry.h"
#include "editor/person_table.h"
#include "editor/sound_cues.h"

namespace orvanta::editor {

namespace {
constexpr int kLastRow = 25;
}

void RunEditor(console::Console& console, sound::Speaker& speaker, dos::Files& files) {
  DrawBannerPanel(console);
  RunStartPrompt(console, speaker);

  // An existing file, whatever it holds, is never written at start.
  if (!files.FileExists(common::kPersonFileName)) {
    common::CreatePersonFile(files, common::kDefaultPersonRecord);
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
