// SPDX-License-Identifier: GPL-2.0-or-later
#include "web/chart_watch.h"

#include <string_view>

#include "biorhythm/chart_days.h"
#include "biorhythm/compatibility.h"
#include "chart/chart_program.h"
#include "chart/command_keys.h"
#include "platform/console/cp437.h"
#include "platform/core/program_exit.h"
#include "platform/sound/speaker.h"

namespace orvanta::web {

namespace {

// Keeps a copy of a chart run's state and writes it out as tabbed text lines. StartRun loads the
// persons, Present notices from the palette when the title is over, and WaitKey then applies
// command keys to the copy while passing each key on unchanged. Tell only announces a chart; Text
// builds the lines through ChartText when asked. StartRun must come first in each run, as it
// clears what the last one left.
void AddLine(std::string& out, char kind, std::initializer_list<std::string_view> fields) {
  out += kind;
  for (const std::string_view field : fields) {
    out += '\t';
    out += field;
  }
  out += '\n';
}

void AddPerson(std::string& out, std::size_t slot, const chart::CurrentPerson& p) {
  const std::string number = std::to_string(slot + 1);
  AddLine(out, 'P', {number, console::Cp437AsUtf8(p.person.name)});
  // The joined text is a temporary that lives until AddLine returns, and AddLine has copied it
  // into out by then.
  AddLine(out, 'L',
          {"Born " + p.texts.birth_weekday_text + ", " +
           console::Cp437AsUtf8(p.texts.birth_date_text)});
  AddLine(out, 'L', {p.texts.age_days_line});
  AddLine(out, 'L', {p.texts.age_years_line});
  AddLine(out, 'L', {console::Cp437AsUtf8(p.texts.sign_line)});
  for (std::size_t r = 0; r < chart::kRhythmCount; ++r) {
    AddLine(out, 'R',
            {chart::kRhythmShapes[r].name, chart::SignedValue(p.values[static_cast<int>(r)]),
             p.day_states[r].label});
  }
  for (int n = 0; n < p.interpretation.line_count; ++n) {
    AddLine(out, 'I', {chart::DrawnPart(p.interpretation.lines[static_cast<std::size_t>(n)])});
  }
}

void AddComparisons(std::string& out, const chart::DayPersons& persons) {
  for (std::size_t i = 0; i < persons.size(); ++i) {
    // Starting at i + 1 takes each pair once and pairs no slot with itself: slots 1, 2 and 4 give
    // 1-2, 1-4 and 2-4.
    for (std::size_t j = i + 1; j < persons.size(); ++j) {
      if (!persons[i] || !persons[j]) continue;
      const common::ParsedPerson& a = persons[i]->person;
      const common::ParsedPerson& b = persons[j]->person;
      const chart::Compatibility agree =
          chart::CompatibilityOfBirthDates({a.month, a.day, a.year}, {b.month, b.day, b.year});
      AddLine(out, 'C',
              {console::Cp437AsUtf8(a.name), console::Cp437AsUtf8(b.name),
               std::to_string(agree.percent[0]), std::to_string(agree.percent[1]),
               std::to_string(agree.percent[2]), std::to_string(agree.mean)});
    }
  }
}

}  // namespace

std::string ChartText(const common::PersonSlots& slots, const chart::DateAndWeekday& day) {
  std::string text;
  try {
    chart::ForEachChartDay(slots, day, 1, [&text](const chart::ChartOfDay& chart) {
      AddLine(text, 'D',
              {"Biorhythm chart for " + chart.day.weekday_name + ", " + chart.date_text});
      for (std::size_t i = 0; i < chart.persons.size(); ++i) {
        if (chart.persons[i]) AddPerson(text, i, *chart.persons[i]);
      }
      AddComparisons(text, chart.persons);
    });
  } catch (const ProgramExit&) {
    // Drops any lines already written, so the caller gets a whole chart or nothing.
    return {};
  }
  return text;
}

void ChartWatch::StartRun(dos::Files& files) {
  past_title_ = false;
  blink_colour_.reset();
  state_.reset();
  try {
    if (!files.FileExists(common::kPersonFileName)) return;
    chart::ChartState state;
    state.slots = common::ReadPersonFile(files);
    chart::SetUpChartDate(state, clock_);
    // Stored only after both calls succeed; on a failure state_ stays empty, so Text is empty and
    // WaitKey just passes keys on.
    state_ = std::move(state);
  } catch (const ProgramExit&) {
    return;  // the run itself says why
  }
  Tell();
}

void ChartWatch::Present(const graphics::Page& page, const graphics::Palette& palette) {
  const std::uint8_t blink = palette[static_cast<std::size_t>(chart::kBlinkingEntry)];
  // The first picture only gives a colour to compare with: the colours 14, 14, 0 set past_title_
  // at the third, and it stays set until StartRun.
  if (blink_colour_ && *blink_colour_ != blink) past_title_ = true;
  blink_colour_ = blink;
  display_.Present(page, palette);
}

console::Key ChartWatch::WaitKey() {
  const console::Key key = keys_.WaitKey();
  // Only keys with code 0 go on to the command table, where they are matched by scan code.
  if (!past_title_ || !state_ || key.code != 0) return key;
  for (const chart::CommandKey& command : chart::kCommandKeys) {
    if (command.scan != key.scan) continue;
    sound::QuietSpeaker quiet;
    if (chart::CarryOutCommand(std::string(command.code), *state_, quiet, [] {}) ==
        chart::CommandOutcome::kNewChart) {
      // The date is set up before Tell, so a Text call made from on_chart_ already gives the new
      // chart.
      chart::SetUpChartDate(*state_, clock_);
      Tell();
    }
    break;
  }
  return key;
}

void ChartWatch::Tell() {
  if (state_) on_chart_();
}

std::string ChartWatch::Text() const {
  if (!state_) return {};
  return ChartText(state_->slots, {state_->chart_day.date, state_->chart_day.weekday});
}

}  // namespace orvanta::web
