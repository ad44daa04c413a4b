// SPDX-License-Identifier: GPL-2.0-or-later
#include "editor/person_form.h"

#include <array>
#include <string>

#include "common/person_file.h"
#include "editor/person_table.h"

namespace orvanta::editor {

namespace {

// Checks and saves a person whose four answers arrive together. Both paths cut the answers with
// KeptAnswers first, so the text that was checked is the text that is written, and the record is
// chosen by the person table's own rule. SaveFormPerson tests nothing itself, so CheckForm has to
// accept the answers before it is called.
struct FormField {
  EntryField field;
  std::string EntryAnswers::*answer;
};

constexpr std::array kFormFields{
    FormField{EntryField::kName, &EntryAnswers::name},
    FormField{EntryField::kMonth, &EntryAnswers::month},
    FormField{EntryField::kDay, &EntryAnswers::day},
    FormField{EntryField::kYear, &EntryAnswers::year},
};

}  // namespace

EntryAnswers KeptAnswers(const EntryAnswers& typed) {
  EntryAnswers kept = typed;
  for (const FormField& f : kFormFields) {
    std::string& answer = kept.*(f.answer);
    if (answer.size() > AnswerCapacity(f.field)) answer.resize(AnswerCapacity(f.field));
  }
  return kept;
}

std::optional<FormRefusal> CheckForm(const EntryAnswers& typed) {
  const EntryAnswers kept = KeptAnswers(typed);
  for (const FormField& f : kFormFields) {
    std::optional<EntryMessage> message = CheckAnswer(f.field, kept.*(f.answer));
    // The year is passed empty, so 29 February gets through here and is settled only after the
    // year has passed its own rules.
    if (!message && f.field == EntryField::kDay) message = CheckDate(kept.month, kept.day, {});
    if (message) return FormRefusal{f.field, *message};
  }
  // 29 February of a year that is not a leap year: the dialogue asks the day again.
  if (const auto message = CheckDate(kept.month, kept.day, kept.year)) {
    return FormRefusal{EntryField::kDay, *message};
  }
  return std::nullopt;
}

int SaveFormPerson(dos::Files& files, int f_key, const EntryAnswers& typed) {
  // Created before the read, so the default person counts when the target is picked: with that
  // person alone, F3 gives record 2.
  if (!files.FileExists(common::kPersonFileName)) {
    common::CreatePersonFile(files, common::kDefaultPersonRecord);
  }
  const common::PersonSlots persons = common::ReadPersonFile(files);
  const int target = TargetRecordInFile(files, f_key, persons);
  // Targets count from 1 but the write takes an index from 0, so target 4 goes to index 3.
  common::WritePersonRecord(files, target - 1, KeptAnswers(typed).RecordText());
  return target;
}

}  // namespace orvanta::editor
