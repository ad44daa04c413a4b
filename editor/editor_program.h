// SPDX-License-Identifier: GPL-2.0-or-later
// orvprep, the person file editor: the banner and the start prompt, the person file
// created with the default person when there is none, then the person table until Esc.
#pragma once

#include <string_view>

#include "common/person_file.h"
#include "platform/console/console.h"
#include "platform/dos/files.h"
#include "platform/sound/speaker.h"

namespace orvanta::editor {

// The whole program. Returns after Esc on the person table (exit code 0); every other way
// out ends the program by throwing ProgramExit: the abort at the start prompt (0), Ctrl-C
// (255), a failed file operation (its run-time error number), the person file in use by
// another editor (1, with a line naming person_file_path, the file as the user knows it).
// Blocks for keys.
void RunEditor(console::Console& console, sound::Speaker& speaker, dos::Files& files,
               std::string_view person_file_path = common::kPersonFileName);

}  // namespace orvanta::editor
