// SPDX-License-Identifier: GPL-2.0-or-later
// A person entered as a whole, in a form rather than in the entry dialogue: the same
// rules, the same messages and the same record written where F1 to F4 would write it.
#pragma once

#include <optional>

#include "editor/person_entry.h"
#include "platform/dos/files.h"

namespace orvanta::editor {

// The first field, in the dialogue's order, whose answer is refused, with its message.
struct FormRefusal {
  EntryField field;
  EntryMessage message;
  bool operator==(const FormRefusal&) const = default;
};

// The answers as the dialogue keeps them: each cut to its field's capacity.
EntryAnswers KeptAnswers(const EntryAnswers& typed);

// The refusal the dialogue would give the answers (typed, as in KeptAnswers), or nothing
// when all four are accepted.
std::optional<FormRefusal> CheckForm(const EntryAnswers& typed);

// Writes the accepted answers as F<f_key> (1-4) writes them: into the person file, created
// with the default person first when there is none, at the record the person table picks.
// Returns that record (1-4). The answers must pass CheckForm.
int SaveFormPerson(dos::Files& files, int f_key, const EntryAnswers& typed);

}  // namespace orvanta::editor
