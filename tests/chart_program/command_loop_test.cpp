// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "chart/command_keys.h"
#include "chart/sound_cues.h"
#include "outputs/chart_png.h"
#include "platform/console/run_program.h"
#include "platform/sound/timeline_speaker.h"
#include "platform/testing/recording_audio.h"
#include "tests/chart_program/chart_rig.h"

namespace orvanta::chart {
namespace {

using console::Key;
using test::ChartRig;
using test::Concat;
using test::Runs;
namespace keys = console::keys;

// One rig serves the five cues, so the speaker's record is cleared before each, or a cue's runs
// would start with those of the cue before. The fanfare stands last in the table because the
// palette check after the loop reads what the last cue left behind.
TEST(SoundCues, EachCuePlaysItsSweepsAndEndsSilent) {
  ChartRig rig;
  const struct {
    const char* name;
    // The cues take different arguments, the fanfare the graphics as well as the speaker. A lambda
    // without captures turns into this plain function pointer and gives them all one shape.
    void (*play)(ChartRig&);
    std::vector<std::string> runs;
  } cues[] = {
      {"rising sweep", [](ChartRig& r) { RisingSweep(r.text.speaker); }, test::kRisingRuns},
      {"click", [](ChartRig& r) { Click(r.text.speaker); }, test::kClickRuns},
      {"home sweep", [](ChartRig& r) { HomeSweep(r.text.speaker); }, test::kHomeRuns},
      {"closing sound", [](ChartRig& r) { ClosingSound(r.text.speaker); }, test::kClosingRuns},
      {"opening fanfare", [](ChartRig& r) { OpeningFanfare(r.text.speaker, r.graphics); },
       test::kFanfareRuns},
  };
  for (const auto& cue : cues) {
    rig.text.speaker.Clear();
    cue.play(rig);
    EXPECT_EQ(Runs(rig.text.speaker.events()), cue.runs) << cue.name;
    EXPECT_TRUE(rig.text.speaker.silent()) << cue.name;
  }
  EXPECT_EQ(rig.graphics.palette()[kBlinkingEntry], 62) << "the fanfare leaves the entry yellow";
}

// Each present the fanfare causes is recorded with the value of entry 11 at that moment, so the
// list is the flashes in order: 58 once, then 59 and 62 three times. One present too many would
// add a number and fail the comparison.
TEST(SoundCues, TheFanfareFlashesTheBlinkingEntry) {
  ChartRig rig;
  test::EnterGraphics(rig.graphics);
  // Drops whatever was presented while graphics mode was entered, so that the list holds the
  // fanfare's presents alone.
  rig.device.shown.clear();
  OpeningFanfare(rig.text.speaker, rig.graphics);
  std::vector<int> flashes;
  for (const auto& shown : rig.device.shown) flashes.push_back(shown.blink_ega);
  EXPECT_EQ(flashes, (std::vector<int>{58, 59, 62, 59, 62, 59, 62}));
}

struct KeyScript {
  std::vector<Key> keys;
};

Key Ext(std::uint8_t scan) {
  return Key::Extended(scan);
}

// One command wait from a chart of 28 February 2000 or 3 March 2000, row by row of the
// command table.
TEST(CommandLoop, EachCommandDoesWhatItsRowSays) {
  // The two dates lie on either side of the leap day, so the steps have to count it: seven days
  // back from 3 March 2000 is 25 February, and seven on from 28 February is 6 March.
  const Date feb28{2, 28, 2000}, mar3{3, 3, 2000};
  // The last three fields are compared only when a new pass is expected, and the stepped date only
  // when last_step is not 0. Rows that expect nothing to happen, a swap or Home leave the fields
  // that do not apply to them at 0 or empty.
  struct Case {
    const char* what;
    int used_slots;
    Date chart_date;
    std::int64_t day_offset;
    // A command that does nothing leaves AwaitCommand waiting for another key. Such rows therefore
    // add Esc, which ends the wait with false.
    std::vector<Key> keys;
    bool new_pass;
    std::vector<std::vector<std::string>> cues;
    // Counted from 1, so 1 means that nobody was swapped.
    int primary_from_slot;  // the slot whose person is now in slot 1
    std::int16_t last_step;
    // The offset adds up over steps, while last_step is the latest one alone: Down with an offset
    // of 3 gives a last step of 1 and an offset of 4. A step cut short at the first or last date
    // counts only the days it really went: PgDn from 9999-12-28 asks for 7 and gives 3 for both.
    std::int64_t offset_after;
    Date stepped;
  };
  // A day step is heard as two clicks and a week step as three, even where the week is cut short.
  // A command that does nothing makes no sound.
  const std::vector<Case> cases = {
      {"F1, slot 2 empty: nothing, then Esc ends",
       1,
       mar3,
       0,
       {Ext(keys::kF1), Key::Char(27)},
       false,
       {},
       1,
       0,
       0,
       {}},
      {"F2, slot 3 empty", 2, mar3, 0, {Ext(keys::kF2), Key::Char(27)}, false, {}, 1, 0, 0, {}},
      {"F3, slot 4 empty", 3, mar3, 0, {Ext(keys::kF3), Key::Char(27)}, false, {}, 1, 0, 0, {}},
      {"F1 swaps with slot 2",
       2,
       mar3,
       0,
       {Ext(keys::kF1)},
       true,
       {test::kRisingRuns},
       2,
       0,
       0,
       {}},
      {"F2 swaps with slot 3",
       3,
       mar3,
       0,
       {Ext(keys::kF2)},
       true,
       {test::kRisingRuns},
       3,
       0,
       0,
       {}},
      {"F3 swaps with slot 4",
       4,
       mar3,
       0,
       {Ext(keys::kF3)},
       true,
       {test::kRisingRuns},
       4,
       0,
       0,
       {}},
      {"Up: the day before",
       1,
       mar3,
       0,
       {Ext(keys::kUp)},
       true,
       {test::kClickRuns, test::kClickRuns},
       1,
       -1,
       -1,
       {3, 2, 2000}},
      {"Down from 28 February 2000: the leap day",
       1,
       feb28,
       3,
       {Ext(keys::kDown)},
       true,
       {test::kClickRuns, test::kClickRuns},
       1,
       1,
       4,
       {2, 29, 2000}},
      {"PgUp from 3 March 2000",
       1,
       mar3,
       0,
       {Ext(keys::kPgUp)},
       true,
       {test::kClickRuns, test::kClickRuns, test::kClickRuns},
       1,
       -7,
       -7,
       {2, 25, 2000}},
      {"PgDn",
       1,
       feb28,
       0,
       {Ext(keys::kPgDn)},
       true,
       {test::kClickRuns, test::kClickRuns, test::kClickRuns},
       1,
       7,
       7,
       {3, 6, 2000}},
      // The first and the last date: a step stops there, and from there does nothing.
      {"Down at 9999-12-31: nothing, then Esc ends",
       1,
       {12, 31, 9999},
       5,
       {Ext(keys::kDown), Key::Char(27)},
       false,
       {},
       1,
       0,
       0,
       {}},
      {"PgDn at 9999-12-31: nothing",
       1,
       {12, 31, 9999},
       5,
       {Ext(keys::kPgDn), Key::Char(27)},
       false,
       {},
       1,
       0,
       0,
       {}},
      {"PgDn from 9999-12-28: the last date",
       1,
       {12, 28, 9999},
       0,
       {Ext(keys::kPgDn)},
       true,
       {test::kClickRuns, test::kClickRuns, test::kClickRuns},
       1,
       3,
       3,
       {12, 31, 9999}},
      {"Up at 0000-01-01: nothing",
       1,
       {1, 1, 0},
       -5,
       {Ext(keys::kUp), Key::Char(27)},
       false,
       {},
       1,
       0,
       0,
       {}},
      {"PgUp at 0000-01-01: nothing",
       1,
       {1, 1, 0},
       -5,
       {Ext(keys::kPgUp), Key::Char(27)},
       false,
       {},
       1,
       0,
       0,
       {}},
      {"PgUp from 0000-01-03: the first date",
       1,
       {1, 3, 0},
       0,
       {Ext(keys::kPgUp)},
       true,
       {test::kClickRuns, test::kClickRuns, test::kClickRuns},
       1,
       -2,
       -2,
       {1, 1, 0}},
      {"Up from 0000-01-02",
       1,
       {1, 2, 0},
       0,
       {Ext(keys::kUp)},
       true,
       {test::kClickRuns, test::kClickRuns},
       1,
       -1,
       -1,
       {1, 1, 0}},
      {"Home at today: nothing, then Esc ends",
       1,
       mar3,
       0,
       {Ext(keys::kHome), Key::Char(27)},
       false,
       {},
       1,
       0,
       0,
       {}},
      {"Home away from today",
       1,
       mar3,
       -12,
       {Ext(keys::kHome)},
       true,
       {test::kHomeRuns},
       1,
       0,
       0,
       {}},
  };
  // In the order of the slots, so slot n starts with persons[n - 1]. After F2 slot 1 must hold
  // persons[2] and slot 3 persons[0].
  const std::string_view persons[] = {test::kAda, test::kAlan, test::kGrace, test::kEdsger};
  for (const Case& c : cases) {
    ChartRig rig;
    ChartState state;
    for (int slot = 0; slot < c.used_slots; ++slot)
      state.slots[static_cast<std::size_t>(slot)] = persons[slot];
    // A step of 0 days leaves the date as it is and gives it in the form with its weekday that
    // MakeChartDay takes.
    state.chart_day = MakeChartDay(StepDate(c.chart_date, 0));
    state.day_offset = c.day_offset;
    // A chart away from today starts with a step already made. For the row of Home away from today
    // this matters: last_step begins at 1 and must come back as 0, so a Home that left it alone
    // would be noticed.
    state.last_step = c.day_offset == 0 ? 0 : 1;
    state.stepped_date = StepDate(c.chart_date, 0);
    // The pages stand as DrawChartScreen leaves them, the chart shown and page 0 active. Only from
    // this start do the checks below tell a turn to the wait notice from no turn at all.
    rig.graphics.SetVisualPage(1);
    rig.graphics.SetActivePage(0);
    for (const Key key : c.keys) rig.keys.Press(key);

    const bool new_pass = AwaitCommand(rig.devices, state);
    EXPECT_EQ(new_pass, c.new_pass) << c.what;
    // With no key left, a row that ends in Esc has had both its keys read by this one wait: the
    // first did not end it.
    EXPECT_EQ(rig.keys.keys_left(), 0u) << c.what;
    std::vector<std::string> cues;
    for (const auto& cue : c.cues) cues.insert(cues.end(), cue.begin(), cue.end());
    EXPECT_EQ(Runs(rig.text.speaker.events()), cues) << c.what;
    EXPECT_EQ(state.slots[0], persons[c.primary_from_slot - 1]) << c.what;
    // The other half of the exchange: the person who was in slot 1 must now be in the slot the key
    // names, not lost or doubled.
    if (c.primary_from_slot != 1) {
      EXPECT_EQ(state.slots[static_cast<std::size_t>(c.primary_from_slot - 1)], persons[0])
          << c.what;
    }
    // A new pass turns the pages round before AwaitCommand returns: the notice on page 0 is shown
    // while page 1, now hidden, is ready to be drawn on.
    if (c.new_pass) {
      EXPECT_EQ(rig.graphics.visual_page(), 0) << "the wait notice shows: " << c.what;
      EXPECT_EQ(rig.graphics.active_page(), 1) << c.what;
      EXPECT_EQ(state.last_step, c.last_step) << c.what;
      EXPECT_EQ(state.day_offset, c.offset_after) << c.what;
      if (c.last_step != 0) {
        EXPECT_EQ(state.stepped_date.date, c.stepped) << c.what;
      }
    } else {
      EXPECT_EQ(rig.graphics.visual_page(), 1) << "no redraw: " << c.what;
      EXPECT_EQ(state.day_offset, c.day_offset) << c.what;
    }
  }
}

TEST(CommandLoop, EveryOtherKeyEndsTheWait) {
  const std::vector<Key> enders = {Key::Char(keys::kEnter), Key::Char(keys::kEsc), Key::Char('a'),
                                   Key::Char('7'),          Ext(keys::kF4),        Ext(keys::kLeft),
                                   Ext(keys::kRight),       Ext(keys::kEnd),       Ext(keys::kIns),
                                   Ext(keys::kDel)};
  for (const Key key : enders) {
    ChartRig rig({test::kAda, test::kAlan});
    ChartState state;
    state.slots[0] = std::string(test::kAda);
    state.slots[1] = std::string(test::kAlan);
    state.chart_day = MakeChartDay(StepDate({3, 3, 2000}, 0));
    rig.keys.Press(key);
    EXPECT_FALSE(AwaitCommand(rig.devices, state)) << int{key.code} << " " << int{key.scan};
    EXPECT_TRUE(rig.text.speaker.events().empty());
    std::string code;
    // AwaitCommand has used up the first press. The same key is pressed again to see what
    // ReadCommandKey alone makes of it: an empty code, where a command key gives one such as "DN"
    // or "PU".
    rig.keys.Press(key);
    ReadCommandKey(rig.graphics, rig.keyboard, rig.text.clock, code);
    EXPECT_EQ(code, "") << int{key.scan};
  }
}

// Both steps must undo each other in the offset, -1 and then +1, and not only in the date, since
// the offset is what tells Home whether the chart is at today.
TEST(CommandLoop, UpThenDownIsBackAtTodayAndHomeThenDoesNothing) {
  ChartRig rig;
  ChartState state;
  state.slots[0] = std::string(test::kAda);
  ComputeChartPass(state, rig.text.clock);
  const Date today = state.chart_day.date;
  // All four keys wait from the start, but each AwaitCommand takes only as many as it needs: Up,
  // then Down, then Home and q together, because Home does nothing at today.
  rig.keys.PressExtended(keys::kUp).PressExtended(keys::kDown).PressExtended(keys::kHome).Type("q");
  ASSERT_TRUE(AwaitCommand(rig.devices, state));
  // The pass between two waits takes the stepped date over as the chart's day. Without it the next
  // step would not be made from a chart of that day.
  ComputeChartPass(state, rig.text.clock);
  ASSERT_TRUE(AwaitCommand(rig.devices, state));
  ComputeChartPass(state, rig.text.clock);
  EXPECT_EQ(state.chart_day.date, today);
  EXPECT_EQ(state.day_offset, 0);
  // The clicks of the two steps are dropped, so an empty record afterwards speaks for Home and q
  // alone.
  rig.text.speaker.Clear();
  EXPECT_FALSE(AwaitCommand(rig.devices, state)) << "Home does nothing, q ends";
  EXPECT_TRUE(rig.text.speaker.events().empty());
}

// The offset that gates Home is wide: after 65,536 day steps the chart is not today, and
// Home still takes it back.
TEST(CommandLoop, HomeActsAfterAnyNumberOfSteps) {
  ChartState state;
  state.chart_day = MakeChartDay(StepDate({1, 1, 2000}, 0));
  // 65,536 is 2 to the 16th: an offset kept in 16 bits would be back at 0 here and Home would take
  // the chart for today's. The steps end in the year 2179, far from the last date, where steps
  // stop counting.
  for (int i = 0; i < 65536; ++i) {
    StepChartDate(state, 1);
    state.chart_day = MakeChartDay(state.stepped_date);
  }
  EXPECT_EQ(state.day_offset, 65536);
  EXPECT_TRUE(ReturnToToday(state));
  EXPECT_EQ(state.last_step, 0);
}

// The blink: yellow, light cyan, light green, light cyan, light green, light cyan, then
// yellow again, one colour every 150 ms; a key that comes during a step's wait ends it and
// is read at once, whenever in the step it comes.
TEST(CommandKeys, BlinkStepsEvery150MsUntilAKeyThatEndsTheStepAtOnce) {
  // A colour is shown at 0 ms and at each further 150 ms before the key comes, so the list's
  // length follows from key_at_ms.
  struct Case {
    int key_at_ms;
    std::vector<int> colours;
  };
  // A key at 920 ms comes after the step at 900, so seven colours are seen; at 899 the last step
  // was at 750, which makes six. At exactly 900 the key goes before the step due then, so again
  // six. At 2345 the last step is at 2250, the sixteenth colour, well into the third round of six.
  const Case cases[] = {
      {920, {62, 59, 58, 59, 58, 59, 62}},
      {899, {62, 59, 58, 59, 58, 59}},
      {900, {62, 59, 58, 59, 58, 59}},
      {1, {62}},
      {2345, {62, 59, 58, 59, 58, 59, 62, 59, 58, 59, 58, 59, 62, 59, 58, 59}},
  };
  for (const Case& c : cases) {
    ChartRig rig;
    test::EnterGraphics(rig.graphics);
    // Times and counts below start from the first colour of the blink, so earlier presents must
    // go. The list of blinks is not cleared: its expected size of two also means that entering
    // graphics mode told the display of none.
    rig.device.shown.clear();
    const auto start = rig.text.clock.Now();
    rig.keys.At(start + std::chrono::milliseconds(c.key_at_ms)).PressExtended(keys::kDown);
    std::string code;
    ReadCommandKey(rig.graphics, rig.keyboard, rig.text.clock, code);
    EXPECT_EQ(code, "DN");
    std::vector<int> colours;
    std::vector<long> times_ms;
    for (const auto& shown : rig.device.shown) {
      colours.push_back(shown.blink_ega);
      times_ms.push_back(static_cast<long>((shown.at - start).count() / 1000));
    }
    EXPECT_EQ(colours, c.colours) << c.key_at_ms;
    for (std::size_t i = 0; i < times_ms.size(); ++i) {
      EXPECT_EQ(times_ms[i], 150 * static_cast<long>(i)) << "step " << i << ", " << c.key_at_ms;
    }
    // The clock stands at the key's own time and not at the next multiple of 150 ms, which shows
    // that the wait was cut short.
    EXPECT_EQ(rig.text.clock.Now() - start, std::chrono::milliseconds(c.key_at_ms))
        << "read as it came";
    EXPECT_EQ(rig.graphics.palette()[kBlinkingEntry], c.colours.back())
        << "the colour it had when the key came";
    // The display knew the whole blink before its first step, and its end after the last.
    const graphics::Blink blink{kBlinkingEntry, {62, 59, 58, 59, 58, 59}, kBlinkStep};
    ASSERT_EQ(rig.device.blinks.size(), 2u) << c.key_at_ms;
    EXPECT_EQ(rig.device.blinks[0].first, blink);
    EXPECT_EQ(rig.device.blinks[0].second, 0u) << "told before the first step";
    EXPECT_EQ(rig.device.blinks[1].first, std::nullopt);
    EXPECT_EQ(rig.device.blinks[1].second, c.colours.size()) << "told after the last step";
  }
}

TEST(CommandKeys, AKeyTypedAheadIsReadAtOnce) {
  ChartRig rig;
  rig.keys.PressExtended(keys::kF2);
  std::string code;
  ReadCommandKey(rig.graphics, rig.keyboard, rig.text.clock, code);
  EXPECT_EQ(code, "F2");
  EXPECT_EQ(rig.text.clock.slept().count(), 0);

  // Idle(1) lets one look pass without a key, so a whole step of 150 ms goes by and the entry
  // moves from 62 to 59 before PgUp is seen. The first read slept for nothing, so the total slept
  // is this read's alone.
  rig.keys.Idle(1).PressExtended(keys::kPgUp);
  ReadCommandKey(rig.graphics, rig.keyboard, rig.text.clock, code);
  EXPECT_EQ(code, "PU");
  EXPECT_EQ(rig.text.clock.slept(), std::chrono::milliseconds(150)) << "seen at the next look";
  EXPECT_EQ(rig.graphics.palette()[kBlinkingEntry], 59);
}

// Whole runs of the program: the sounds in order, the exit, and the chart left on page 1.
TEST(ChartProgram, RunsPlayTheirCuesInOrderAndEndWithTwoEmptyLines) {
  // The cues listed are those after the title; the title's own are put before them in the loop.
  struct Case {
    const char* what;
    std::vector<std::string_view> records;
    std::vector<Key> keys;  // after the key that ends the title
    std::vector<std::vector<std::string>> cues;
  };
  // The first chart is greeted by the fanfare and each later one by the rising sweep. A swap
  // therefore gives two rising sweeps, one for the command and one for the new chart, while PgDn
  // gives three clicks and then one sweep. The closing sound comes last in every run.
  const std::vector<Case> cases = {
      {"Esc at once", {test::kAda}, {Key::Char(27)}, {test::kFanfareRuns, test::kClosingRuns}},
      {"Down, then Esc",
       {test::kAda},
       {Ext(keys::kDown), Key::Char(27)},
       {test::kFanfareRuns, test::kClickRuns, test::kClickRuns, test::kRisingRuns,
        test::kClosingRuns}},
      {"F1 on one person ends nothing; PgDn, Home, Enter",
       {test::kAda},
       {Ext(keys::kF1), Ext(keys::kPgDn), Ext(keys::kHome), Key::Char(13)},
       {test::kFanfareRuns, test::kClickRuns, test::kClickRuns, test::kClickRuns, test::kRisingRuns,
        test::kHomeRuns, test::kRisingRuns, test::kClosingRuns}},
      {"F1 swaps two persons",
       {test::kAda, test::kAlan},
       {Ext(keys::kF1), Key::Char('x')},
       {test::kFanfareRuns, test::kRisingRuns, test::kRisingRuns, test::kClosingRuns}},
  };
  for (const Case& c : cases) {
    ChartRig rig;
    rig.files.SetFile("25ORVAN.CFG", test::PersonFile({}));
    // PersonFile takes an initializer list, which cannot be made from a vector at run time, so the
    // file is put together one record at a time.
    std::vector<std::uint8_t> file;
    for (const auto r : c.records) {
      const auto bytes = test::PersonFile({r});
      file.insert(file.end(), bytes.begin(), bytes.end());
    }
    rig.files.SetFile("25ORVAN.CFG", file);
    // The title: one frame without a key (its closing sound plays), then a key ends it.
    rig.keys.Idle(1).Type(" ");
    for (const Key key : c.keys) rig.keys.Press(key);
    const int exit_code =
        console::RunProgram(rig.text.console, [&] { RunChartProgram(rig.devices); });
    EXPECT_EQ(exit_code, 0) << c.what;
    EXPECT_EQ(rig.keys.keys_left(), 0u) << c.what;
    // With one look that finds no key, the title plays its home sweep and its closing sound in
    // full before the space ends it.
    std::vector<std::string> cues = Concat({test::kHomeRuns, test::kClosingRuns});
    for (const auto& cue : c.cues) cues.insert(cues.end(), cue.begin(), cue.end());
    EXPECT_EQ(Runs(rig.text.speaker.events()), cues) << c.what;
    EXPECT_FALSE(rig.device.open()) << "back in text mode: " << c.what;
    EXPECT_EQ(rig.text.console.WhereY(), 4) << "one row down, two empty lines: " << c.what;
    EXPECT_EQ(rig.text.console.WhereX(), 1) << c.what;
    // Page 0 held the wait notice while charts were drawn and must be empty at the end. ASSERT
    // leaves the test at the first wrong pixel instead of reporting each of them.
    for (const std::uint8_t pixel : rig.graphics.page(0)) ASSERT_EQ(pixel, 0) << c.what;
  }
}

// After a swap the chart is the other person's, for the same day: page 1 holds exactly the
// chart of the swapped file.
TEST(ChartProgram, TheChartAfterASwapIsTheNewPrimaryPersons) {
  ChartRig rig({test::kAda, test::kAlan, test::kGrace});
  rig.keys.Type(" ").PressExtended(keys::kF2).Type("x");
  EXPECT_EQ(console::RunProgram(rig.text.console, [&] { RunChartProgram(rig.devices); }), 0);

  // F2 exchanges slots 1 and 3 and leaves Alan in slot 2. The expected state has the persons in
  // that order from the start and uses the rig's own clock, so both charts are for the same day.
  ChartState expected;
  expected.slots = {std::string(test::kGrace), std::string(test::kAlan), std::string(test::kAda),
                    ""};
  ComputeChartPass(expected, rig.text.clock);
  const auto picture = std::make_unique<ChartPicture>();
  DrawChartPicture(expected, *picture);
  EXPECT_TRUE(picture->page == rig.graphics.page(1));
}

// The title's key is consumed whole: F1 there does not swap, and nothing of it is left.
// A key that comes while a cue plays (Down during the opening fanfare) stops the cue, is
// read by the blink's first look and acts as it would have after the cue: the day steps
// with its two clicks, heard whole, and the next chart's rising sweep.
TEST(ChartProgram, AKeyDuringASoundEndsItAndActsAtOnce) {
  ChartRig rig;
  testing::RecordingAudioOutput audio{&rig.text.clock};
  // This speaker stands in for the rig's recording one, as it plays in time on the virtual clock
  // and can be stopped. The last argument is how it learns that a key is waiting; the devices are
  // put together anew to hand it to the program.
  sound::TimelineSpeaker speaker{audio, rig.text.clock, {}, [&] { return rig.keys.KeyWaiting(); }};
  ChartDevices devices{rig.text.console, rig.files,    rig.text.clock,
                       speaker,          rig.graphics, rig.keyboard};
  // The space at 500 ms falls into the title's closing sound and Down at 600 ms into the fanfare,
  // so each cuts one cue short.
  const auto title_key = rig.text.clock.Now() + std::chrono::milliseconds(500);
  const auto down_key = title_key + std::chrono::milliseconds(100);  // the fanfare takes 600
  rig.keys.At(title_key).Type(" ").At(down_key).PressExtended(keys::kDown);
  // Two seconds give the clicks and the rising sweep time to end. A q that came sooner would stop
  // them and spoil the count of stops and the sum of what was heard.
  rig.keys.At(down_key + std::chrono::seconds(2)).Type("q");
  EXPECT_EQ(console::RunProgram(rig.text.console, [&] { RunChartProgram(devices); }), 0);
  EXPECT_EQ(rig.keys.keys_left(), 0u);
  EXPECT_EQ(audio.stops(), 2) << "the title's closing sound and the fanfare, once each";
  // The first click (1000 Hz upwards, not on from 999 Hz as in the closing sound) follows
  // the key within one chunk of sound.
  struct Heard {
    // The time at which the segment's batch was handed over, shared by all segments of that batch,
    // not the moment the tone itself begins.
    std::chrono::microseconds at;
    sound::ToneSegment segment;
  };
  std::vector<Heard> all;
  for (const auto& hand_over : audio.hand_overs()) {
    for (const sound::ToneSegment& s : hand_over.segments) all.push_back({hand_over.at, s});
  }
  std::size_t click = 0;
  // A falling sweep has 999 after 1000 and so fails the second test; a rising one from below has
  // 999 before it and fails the third. The bounds are tested first, so neither neighbour is read
  // outside the list, and a search without success ends with click + 1 at or past its size.
  while (click + 1 < all.size() &&
         !(all[click].segment.freq_hz == 1000 && all[click + 1].segment.freq_hz == 1001 &&
           (click == 0 || all[click - 1].segment.freq_hz != 999))) {
    ++click;
  }
  ASSERT_LT(click + 1, all.size()) << "the day step's clicks were heard";
  EXPECT_GE(all[click].at, down_key);
  // The speaker may notice the key only when its current chunk is done, so one chunk is the
  // longest delay allowed.
  EXPECT_LE(all[click].at, down_key + sound::TimelineSpeaker::kChunk);
  // From the clicks on, every step of the sound is heard: 11,001 steps a click and its
  // 1 ms hold (the last step's time), then the rising sweep's 7,951 and the closing sound.
  std::chrono::microseconds heard{0};
  for (std::size_t i = click; i < all.size(); ++i) heard += all[i].segment.duration;
  const auto slice = sound::TimelineSpeaker::kSlice;
  // The closing sound's 33,002 steps are its six sweeps: 5,000 + 5,001 + 5,000 + 5,000 + 5,001 +
  // 8,000. An exact sum means that nothing from the first click on was cut off or played twice.
  EXPECT_EQ(heard,
            2 * (11'000 * slice + std::chrono::milliseconds(1)) + 7'951 * slice + 33'002 * slice);
  // The expected chart takes the same way as the program's: a pass for today, one step, and a
  // second pass that takes the step up.
  ChartState stepped;
  stepped.slots = {std::string(test::kAda), "", "", ""};
  ComputeChartPass(stepped, rig.text.clock);
  StepChartDate(stepped, 1);
  ComputeChartPass(stepped, rig.text.clock);
  const auto picture = std::make_unique<ChartPicture>();
  DrawChartPicture(stepped, *picture);
  EXPECT_TRUE(picture->page == rig.graphics.page(1)) << "the chart of the next day";
}

TEST(ChartProgram, AnExtendedKeyThatEndsTheTitleIsNotACommand) {
  // Two persons are needed: with slot 2 empty F1 would do nothing even if it reached the command
  // wait, and the test could not fail.
  ChartRig rig({test::kAda, test::kAlan});
  rig.keys.Idle(3).PressExtended(keys::kF1).Type("x");
  EXPECT_EQ(console::RunProgram(rig.text.console, [&] { RunChartProgram(rig.devices); }), 0);
  ChartState expected;
  expected.slots = {std::string(test::kAda), std::string(test::kAlan), "", ""};
  ComputeChartPass(expected, rig.text.clock);
  const auto picture = std::make_unique<ChartPicture>();
  DrawChartPicture(expected, *picture);
  EXPECT_TRUE(picture->page == rig.graphics.page(1)) << "Ada is still the primary person";
  const auto runs = Runs(rig.text.speaker.events());
  // Both a swap and a chart drawn again play this sweep, so a count of 0 rules out the two at
  // once.
  EXPECT_EQ(std::count(runs.begin(), runs.end(), "50..8000"), 0) << "no swap, no redraw";
}

TEST(ChartPicture, IsPageOneWithTheBlinkingEntryYellow) {
  ChartState state;
  state.slots[0] = std::string(test::kAda);
  // Her record gives 10 December 1815, so this is the 200th birthday. The day is set by hand and
  // ComputePersons called directly, which keeps the picture free of any clock.
  state.chart_day = MakeChartDay(StepDate({12, 10, 2015}, 0));
  ComputePersons(state);
  const auto picture = std::make_unique<ChartPicture>();
  DrawChartPicture(state, *picture);
  // Only entry 11 may differ from the default palette: a still picture cannot blink, so it holds
  // the yellow with which the blink starts.
  graphics::Palette expected = graphics::kDefaultPalette;
  expected[11] = 62;
  EXPECT_EQ(picture->palette, expected);
  EXPECT_EQ(graphics::PixelOf(picture->page, 0, 0), 1);
  // Ada on her 200th birthday: 73,049 days, all three rhythms at their own phase.
  EXPECT_EQ(state.current.person.name, "Ada Lovelace");
}

}  // namespace
}  // namespace orvanta::chart
