// SPDX-License-Identifier: GPL-2.0-or-later
// The chart page's program: the chart program on the page's canvas with the page's keys,
// sound, clock and person file, and the form's entry of persons with the editor's rules.
// The page's script (page.js) calls these functions; orv_run_chart runs the chart program
// to its end, handing the page back to the browser at every wait.
#include <emscripten.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "biorhythm/calendar.h"
#include "chart/chart_program.h"
#include "chart/chart_screen.h"
#include "common/person_file.h"
#include "editor/person_form.h"
#include "platform/console/console.h"
#include "platform/console/cp437.h"
#include "platform/console/run_program.h"
#include "platform/core/program_exit.h"
#include "platform/graphics/graphics.h"
#include "platform/sound/timeline_speaker.h"
#include "platform/web/canvas_display.h"
#include "platform/web/page_files.h"
#include "platform/web/page_text.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_keyboard.h"
#include "platform/web/web_keys.h"
#include "web/chart_watch.h"

namespace {

namespace chart = orvanta::chart;
namespace editor = orvanta::editor;
namespace web = orvanta::web;
namespace common = orvanta::common;

// clang-format off
EM_JS(void, TellNewChart, (), {
  Module.orvantaPage.newChart();
});
// clang-format on

// An imported person file larger than this is refused: the chart reads four records, and
// a large file would only be held in memory for nothing.
constexpr std::size_t kImportLimitBytes = 64 * 1024;

// The page's devices, alive as long as the page; the page has one chart.
struct ChartPage {
  ChartPage() {
    clock.SetBeforeYield([this] { canvas.Flush(); });
  }

  web::WebClock clock;
  web::WebKeyboard keys{clock};
  web::CanvasDisplay canvas;
  // Between the chart program and the canvas and keys, for the chart as text.
  web::ChartWatch watch{canvas, keys, clock, [] { TellNewChart(); }};
  web::PageText text;
  web::PageFiles files;
  web::WebAudioOutput audio;
  orvanta::sound::TimelineSpeaker speaker{audio, clock};
  editor::EntryAnswers form;
  // What each answer of the form lost to the PC set (web::LeftOutOfPcText), and all of it.
  std::array<std::string, 4> form_left_out;
  std::string form_left_out_text;
  std::string form_message;
  std::string chart_text;
  std::array<std::string, orvanta::common::kPersonSlots> slot_texts;
  std::vector<std::uint8_t> file_snapshot;
};

ChartPage& Page() {
  // The functions below are the module's entry points, so the page's state lives here.
  static ChartPage page;
  return page;
}

// YYYY-MM-DD, a real date of the years 0 to 9999, as --date takes it.
std::optional<chart::Date> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int fields[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 5, 8}, lengths[3] = {4, 2, 2};
  for (int f = 0; f < 3; ++f) {
    for (std::size_t i = starts[f]; i < starts[f] + lengths[f]; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      fields[f] = fields[f] * 10 + (text[i] - '0');
    }
  }
  const chart::Date date{static_cast<std::int16_t>(fields[1]), static_cast<std::int16_t>(fields[2]),
                         static_cast<std::int16_t>(fields[0])};
  if (date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > chart::DaysInMonth(date.month, date.year)) return std::nullopt;
  return date;
}

// Why the chart could not show a person file of these bytes, or nothing when it can: read
// with the programs' reader, each used person parsed as a chart pass parses it.
std::optional<std::string> RefusalOf(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return "the file is empty";
  if (bytes.size() > kImportLimitBytes) return "the file is too large for a person file";
  web::PageFiles files;
  files.SetFile(common::kPersonFileName, bytes);
  common::PersonSlots slots;
  try {
    slots = common::ReadPersonFile(files);
  } catch (const orvanta::ProgramExit&) {
    return "the file ends inside a person record (" + std::to_string(bytes.size()) +
           " bytes; each record is " + std::to_string(common::kRecordBytes) + ")";
  }
  if (slots[0].empty()) return "person 1 is empty";
  for (std::size_t i = slots.size(); i-- > 0;) {
    if (slots[i].empty()) continue;
    try {
      common::ParsePersonRecord(slots[i]);
    } catch (const orvanta::ProgramExit&) {
      return "the birth date of person " + std::to_string(i + 1) + " is not a number (\"" +
             orvanta::console::Cp437AsUtf8(slots[i]) + "\")";
    }
  }
  return std::nullopt;
}

std::string* FormField(editor::EntryAnswers& form, int field) {
  switch (field) {
    case 0:
      return &form.name;
    case 1:
      return &form.month;
    case 2:
      return &form.day;
    case 3:
      return &form.year;
    default:
      return nullptr;
  }
}

}  // namespace

extern "C" {

// Runs the chart program to its end and returns its exit code; waits hand the page back
// to the browser (the page calls this asynchronously).
EMSCRIPTEN_KEEPALIVE int orv_run_chart() {
  ChartPage& page = Page();
  page.keys.Reset();
  page.watch.StartRun(page.files);
  orvanta::console::Keyboard text_keyboard{page.keys};
  orvanta::console::Console console{page.text, text_keyboard};
  orvanta::graphics::Graphics graphics{page.watch};
  orvanta::console::Keyboard window_keyboard{page.watch};
  chart::ChartDevices devices{console,      page.files, page.clock,
                              page.speaker, graphics,   window_keyboard};
  const int exit_code =
      orvanta::console::RunProgram(console, [&] { chart::RunChartProgram(devices); });
  page.canvas.Flush();
  return exit_code;
}

// Ends a running chart at its next look at the keys, as Ctrl-Break does.
EMSCRIPTEN_KEEPALIVE void orv_stop_chart() {
  Page().keys.RequestStop();
}

// Hands a keydown to the chart; 1 when the chart takes that key (the page then keeps it
// from the browser), 0 when it stays the browser's.
EMSCRIPTEN_KEEPALIVE int orv_key(const char* dom_key, int ctrl, int alt) {
  const auto key = web::KeyOfDomKey(dom_key, ctrl != 0, alt != 0);
  if (!key) return 0;
  Page().keys.Push(*key);
  return 1;
}

// Sets the chart's today (YYYY-MM-DD; empty: the browser's date); 0 when it is no date.
EMSCRIPTEN_KEEPALIVE int orv_set_today(const char* iso_date) {
  const std::string_view text = iso_date;
  if (text.empty()) {
    Page().clock.SetToday(std::nullopt);
    return 1;
  }
  const std::optional<chart::Date> date = ParseDate(text);
  if (!date) return 0;
  const std::int16_t weekday = chart::WeekdayOfSerial(chart::DaySerial(*date));
  Page().clock.SetToday(orvanta::clock::DateOfDay{date->year, date->month, date->day, weekday});
  return 1;
}

// Puts the person file's bytes (stored or imported) in place; 0 when too large to take.
EMSCRIPTEN_KEEPALIVE int orv_set_person_file(const std::uint8_t* bytes, int length) {
  if (length < 0 || static_cast<std::size_t>(length) > kImportLimitBytes) return 0;
  Page().files.SetFile(orvanta::common::kPersonFileName,
                       std::vector<std::uint8_t>(bytes, bytes + length));
  return 1;
}

// 1 when the chart can show a person file of these bytes; else 0, the reason at
// orv_form_message. Nothing is put in place.
EMSCRIPTEN_KEEPALIVE int orv_check_person_file(const std::uint8_t* bytes, int length) {
  if (length < 0) return 0;
  const auto refusal = RefusalOf(std::vector<std::uint8_t>(bytes, bytes + length));
  Page().form_message = refusal.value_or(std::string());
  return refusal ? 0 : 1;
}

// The chart as text (web/chart_watch.h) for the chart the run is on.
EMSCRIPTEN_KEEPALIVE const char* orv_chart_text() {
  ChartPage& page = Page();
  page.chart_text = page.watch.Text();
  return page.chart_text.c_str();
}

// 1 while a run shows its chart (past the title), 0 before.
EMSCRIPTEN_KEEPALIVE int orv_chart_past_title() {
  return Page().watch.PastTitle() ? 1 : 0;
}

// Without a stored file: the person file as the editor creates it, the default person.
EMSCRIPTEN_KEEPALIVE void orv_make_default_person_file() {
  orvanta::common::CreatePersonFile(Page().files, orvanta::common::kDefaultPersonRecord);
}

EMSCRIPTEN_KEEPALIVE int orv_import_limit() {
  return static_cast<int>(kImportLimitBytes);
}

// The person file's size now; its bytes are then at orv_person_file_data().
EMSCRIPTEN_KEEPALIVE int orv_person_file_size() {
  ChartPage& page = Page();
  page.file_snapshot =
      page.files.FileBytes(orvanta::common::kPersonFileName).value_or(std::vector<std::uint8_t>{});
  return static_cast<int>(page.file_snapshot.size());
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* orv_person_file_data() {
  return Page().file_snapshot.data();
}

// Reads the record texts of persons 1 to 4 as the programs read them (at orv_slot_text);
// 0 when the file cannot be read (the reason at orv_form_message).
EMSCRIPTEN_KEEPALIVE int orv_read_slots() {
  ChartPage& page = Page();
  page.slot_texts = {};
  try {
    const orvanta::common::PersonSlots slots = orvanta::common::ReadPersonFile(page.files);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      page.slot_texts[i] = orvanta::console::Cp437AsUtf8(slots[i]);
    }
    return 1;
  } catch (const orvanta::ProgramExit& failure) {
    page.form_message = failure.lines().empty() ? std::string() : failure.lines().front();
    return 0;
  }
}

// The record text of person slot + 1 (0-3) in UTF-8, as orv_read_slots read it.
EMSCRIPTEN_KEEPALIVE const char* orv_slot_text(int slot) {
  ChartPage& page = Page();
  if (slot < 0 || static_cast<std::size_t>(slot) >= page.slot_texts.size()) return "";
  return page.slot_texts[static_cast<std::size_t>(slot)].c_str();
}

// One answer of the form (0 name, 1 month, 2 day, 3 year), typed text in UTF-8.
EMSCRIPTEN_KEEPALIVE void orv_form_set(int field, const char* utf8) {
  ChartPage& page = Page();
  std::string* answer = FormField(page.form, field);
  if (answer == nullptr) return;
  *answer = web::PcTextOfUtf8(utf8);
  page.form_left_out[static_cast<std::size_t>(field)] = web::LeftOutOfPcText(utf8);
}

// The characters that the form's answers lost, as the person file cannot hold them: each
// once, in UTF-8, in the order of the fields.
EMSCRIPTEN_KEEPALIVE const char* orv_form_left_out() {
  ChartPage& page = Page();
  std::string all;
  for (const std::string& lost : page.form_left_out) all += lost;
  page.form_left_out_text = web::LeftOutOfPcText(all);
  return page.form_left_out_text.c_str();
}

// The first refused field of the form (its message at orv_form_message), -1 when the
// editor accepts all four answers.
EMSCRIPTEN_KEEPALIVE int orv_form_check() {
  ChartPage& page = Page();
  const auto refusal = editor::CheckForm(page.form);
  page.form_message = refusal ? std::string(refusal->message.text) : std::string();
  return refusal ? static_cast<int>(refusal->field) : -1;
}

EMSCRIPTEN_KEEPALIVE const char* orv_form_message() {
  return Page().form_message.c_str();
}

// Writes the form's person as F<f_key> (1-4) writes it; returns the record written (1-4),
// or 0 when the form is refused or the file cannot be written (the reason at
// orv_form_message).
EMSCRIPTEN_KEEPALIVE int orv_form_save(int f_key) {
  ChartPage& page = Page();
  if (f_key < 1 || f_key > 4 || orv_form_check() >= 0) return 0;
  try {
    return editor::SaveFormPerson(page.files, f_key, page.form);
  } catch (const orvanta::ProgramExit& failure) {
    page.form_message = failure.lines().empty() ? std::string() : failure.lines().front();
    return 0;
  }
}

EMSCRIPTEN_KEEPALIVE const char* orv_copyright() {
  return chart::kCopyrightNotice.data();
}

}  // extern "C"

int main() {
  return 0;
}
