// SPDX-License-Identifier: GPL-2.0-or-later
// The person table screen: the four persons of the person file in a two-by-two grid,
// F1 to F4 to replace one of them through the entry dialogue, Esc to finish.
#pragma once

#include <string>

#include "common/person_file.h"
#include "editor/person_entry.h"
#include "platform/console/console.h"
#include "platform/dos/files.h"
#include "platform/sound/speaker.h"

namespace orvanta::editor {

// The record (1-4) that F<f_key> (1-4) writes: a later block is filled only behind a
// person, so the file never gets a gap; a file with no record at all gets record 1.
int TargetRecord(int f_key, const common::PersonSlots& persons, bool file_has_records);

// TargetRecord for the person file as it is: persons are its records as read. Looks at the
// file's size only when the persons cannot tell whether it holds a record.
int TargetRecordInFile(dos::Files& files, int f_key, const common::PersonSlots& persons);

// Draws the four person blocks and the instruction row.
void DrawPersonTable(console::Console& console, const common::PersonSlots& persons);

// Runs passes of the table (read the file, draw, wait for a key) until Esc; every
// replacement is written to the file, flushed, before the next pass draws the table.
void RunPersonTable(console::Console& console, sound::Speaker& speaker, dos::Files& files,
                    EntryAnswers& answers);

}  // namespace orvanta::editor
