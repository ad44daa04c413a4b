// SPDX-License-Identifier: GPL-2.0-or-later
// What the launcher does with the directories and the chart program on each path, the
// parameter as shown and as used, the tones, and the exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/launcher/launcher_rig.h"

namespace orvanta::launcher::test {
namespace {

using testing::DirectoryChange;
using testing::ProgramStart;

// Runs the launcher over tables of set-ups and compares what the recorders hold afterwards:
// program starts, directory changes, speaker events, screen text and exit code. The full path is
// to enter the folder, sound the ready tone, start the chart program from inside, show the outcome
// with a second cue and go back to the start directory. A folder that cannot be entered cuts this
// short, with the alarm alone and no start. Each case gets a fresh rig, because recorders and
// directories keep their state between runs.
constexpr std::string_view kStart = "C:\\HOME\\USER";

// The set-up fields are applied before the run and the expected ones compared after it. Cases are
// initialised by position, so a field moved or inserted here shifts the values in each of them.
struct Outcome {
  const char* name;
  const char* parameter;
  // Set-up: what exists besides the start directory.
  std::vector<std::string> directories;
  // Adding a program also creates its folder, so a case may list a program and leave directories
  // empty.
  std::vector<std::string> programs;
  int start_error;  // FailStarts, 0 for none
  // Expected.
  std::vector<ProgramStart> starts;
  // Paths stand as the launcher passed them, while the directory in a start has the spelling it
  // was created with: c:\orvant is entered, C:\ORVANT is recorded.
  std::vector<DirectoryChange> changes;
  // Differs from the start directory only where a failed change selected another drive, as
  // D:\NOWHERE does.
  const char* current_after;
  bool success_screen;
  bool alarm;
};

TEST(LauncherRuns, EveryPath) {
  const std::string start(kStart);
  // With the relative ORVANT, the launcher first moves into C:\HOME\USER\ORVANT and then asks for
  // ORVANT\ORVANT25.EXE from there. That means a second ORVANT folder inside the first, which does
  // not exist, so the start gives 3 and not 2.
  const Outcome cases[] = {
      {"no parameter: the default directory",
       "",
       {},
       {"C:\\Orvant\\Orvant25.exe"},
       0,
       {{"C:\\ORVANT\\ORVANT25.EXE", "C:\\Orvant", 0}},
       {{"C:\\ORVANT", 0}, {start, 0}},
       "C:\\HOME\\USER",
       true,
       false},
      {"lower case: used as typed, in any case",
       "c:\\orvant",
       {},
       {"C:\\ORVANT\\ORVANT25.EXE"},
       0,
       {{"c:\\orvant\\ORVANT25.EXE", "C:\\ORVANT", 0}},
       {{"c:\\orvant", 0}, {start, 0}},
       "C:\\HOME\\USER",
       true,
       false},
      {"missing directory: no start, no return",
       "C:\\NOWHERE",
       {},
       {"C:\\ORVANT\\ORVANT25.EXE"},
       0,
       {},
       {{"C:\\NOWHERE", 3}},
       "C:\\HOME\\USER",
       false,
       true},
      {"missing drive",
       "Q:\\ORVANT",
       {},
       {},
       0,
       {},
       {{"Q:\\ORVANT", 15}},
       "C:\\HOME\\USER",
       false,
       true},
      {"missing directory on another drive: that drive stays selected",
       "D:\\NOWHERE",
       {"D:\\"},
       {},
       0,
       {},
       {{"D:\\NOWHERE", 3}},
       "D:\\",
       false,
       true},
      {"directory without the chart program",
       "C:\\ORVANT",
       {"C:\\ORVANT"},
       {"C:\\ORVANT\\ORVPREP.EXE"},
       0,
       {{"C:\\ORVANT\\ORVANT25.EXE", "C:\\ORVANT", 2}},
       {{"C:\\ORVANT", 0}, {start, 0}},
       "C:\\HOME\\USER",
       false,
       true},
      {"memory short",
       "C:\\ORVANT",
       {},
       {"C:\\ORVANT\\ORVANT25.EXE"},
       8,
       {{"C:\\ORVANT\\ORVANT25.EXE", "C:\\ORVANT", 8}},
       {{"C:\\ORVANT", 0}, {start, 0}},
       "C:\\HOME\\USER",
       false,
       true},
      {"relative: the program path is looked up from inside",
       "ORVANT",
       {"C:\\HOME\\USER\\ORVANT"},
       {"C:\\HOME\\USER\\ORVANT\\ORVANT25.EXE"},
       0,
       {{"ORVANT\\ORVANT25.EXE", "C:\\HOME\\USER\\ORVANT", 3}},
       {{"ORVANT", 0}, {start, 0}},
       "C:\\HOME\\USER",
       false,
       true},
      {"another drive: the start drive is selected again",
       "D:\\ORVANT",
       {},
       {"D:\\ORVANT\\ORVANT25.EXE"},
       0,
       {{"D:\\ORVANT\\ORVANT25.EXE", "D:\\ORVANT", 0}},
       {{"D:\\ORVANT", 0}, {start, 0}},
       "C:\\HOME\\USER",
       true,
       false},
      {"a closing separator doubles, and still names the program",
       "C:\\ORVANT\\",
       {},
       {"C:\\ORVANT\\ORVANT25.EXE"},
       0,
       {{"C:\\ORVANT\\\\ORVANT25.EXE", "C:\\ORVANT", 0}},
       {{"C:\\ORVANT\\", 0}, {start, 0}},
       "C:\\HOME\\USER",
       true,
       false},
      {"host path with slashes",
       "/opt/Orvanta",
       {},
       {"C:\\opt\\Orvanta\\orvant25.exe"},
       0,
       {{"/opt/Orvanta\\ORVANT25.EXE", "C:\\opt\\Orvanta", 0}},
       {{"/opt/Orvanta", 0}, {start, 0}},
       "C:\\HOME\\USER",
       true,
       false},
  };
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.name);
    LauncherRig rig;
    rig.directories.AddDirectory(kStart);
    // SetCurrent leaves no entry in changes(), so the expected lists hold only the launcher's own
    // moves.
    rig.directories.SetCurrent(kStart);
    for (const auto& d : c.directories) rig.directories.AddDirectory(d);
    for (const auto& p : c.programs) rig.programs.AddProgram(p);
    rig.programs.FailStarts(c.start_error);

    // The exit code is 0 even when nothing started, so the screen and the tones tell success from
    // failure.
    EXPECT_EQ(rig.Run(c.parameter), 0);
    EXPECT_EQ(rig.programs.starts(), c.starts);
    // A successful entry is followed by a change back, whether or not the program started; a
    // failed entry is not.
    EXPECT_EQ(rig.directories.changes(), c.changes);
    EXPECT_EQ(rig.directories.CurrentDirectory(), c.current_after);
    bool success_shown = false;
    for (int r = 1; r <= 25; ++r) {
      success_shown |= rig.screen().RowText(r).find("successful run") != std::string::npos;
    }
    EXPECT_EQ(success_shown, c.success_screen);
    // The last event turns the speaker off, so the one before it decides: the alarm has its
    // closing 500 there, the ready tone a delay.
    const auto& events = rig.speaker.events();
    // Only the alarm ends on 500 Hz.
    const bool alarm =
        events.size() > 2 &&
        events[events.size() - 2] == testing::SpeakerEvent{testing::SpeakerEvent::kSound, 500};
    EXPECT_EQ(alarm, c.alarm);
  }
}

// The launcher turns to the program beside it only when the folder's own start gives 2 or 3, not
// found. A start that fails with 8 is not retried elsewhere, and an empty chart_beside leaves the
// first failure standing.
TEST(LauncherRuns, TheChartBesideTheLauncherWhereTheFolderHasNone) {
  constexpr const char* kBeside = "C:\\USR\\BIN\\ORVANT25.EXE";
  struct Case {
    const char* name;
    const char* parameter;
    std::vector<std::string> directories;
    std::vector<std::string> programs;
    const char* chart_beside;
    int start_error;  // FailStarts, 0 for none
    // Lists both attempts when a second is made, each with the folder as current directory:
    // C:\HOME\ADA's own program gives 2, then the one beside runs in C:\HOME\ADA.
    std::vector<ProgramStart> starts;
    bool success_screen;
  };
  const Case cases[] = {
      {"the folder's own chart first",
       "C:\\ORVANT",
       {},
       {"C:\\ORVANT\\ORVANT25.EXE", kBeside},
       kBeside,
       0,
       {{"C:\\ORVANT\\ORVANT25.EXE", "C:\\ORVANT", 0}},
       true},
      {"none in the folder: the one beside, run in the folder",
       "C:\\HOME\\ADA",
       {"C:\\HOME\\ADA"},
       {kBeside},
       kBeside,
       0,
       {{"C:\\HOME\\ADA\\ORVANT25.EXE", "C:\\HOME\\ADA", 2}, {kBeside, "C:\\HOME\\ADA", 0}},
       true},
      {"relative: the program path not found from inside, the one beside",
       "ADA",
       {"C:\\HOME\\USER\\ADA"},
       {kBeside},
       kBeside,
       0,
       {{"ADA\\ORVANT25.EXE", "C:\\HOME\\USER\\ADA", 3}, {kBeside, "C:\\HOME\\USER\\ADA", 0}},
       true},
      {"the one-folder layout: none beside, the start fails as ever",
       "C:\\HOME\\ADA",
       {"C:\\HOME\\ADA"},
       {kBeside},
       "",
       0,
       {{"C:\\HOME\\ADA\\ORVANT25.EXE", "C:\\HOME\\ADA", 2}},
       false},
      {"none beside either",
       "C:\\HOME\\ADA",
       {"C:\\HOME\\ADA", "C:\\USR\\BIN"},
       {},
       kBeside,
       0,
       {{"C:\\HOME\\ADA\\ORVANT25.EXE", "C:\\HOME\\ADA", 2}, {kBeside, "C:\\HOME\\ADA", 2}},
       false},
      {"the folder's own found but not started: not the one beside",
       "C:\\ORVANT",
       {},
       {"C:\\ORVANT\\ORVANT25.EXE", kBeside},
       kBeside,
       8,
       {{"C:\\ORVANT\\ORVANT25.EXE", "C:\\ORVANT", 8}},
       false},
      {"missing folder: nothing started", "C:\\NOWHERE", {}, {kBeside}, kBeside, 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LauncherRig rig;
    rig.directories.AddDirectory(kStart);
    rig.directories.SetCurrent(kStart);
    for (const auto& d : c.directories) rig.directories.AddDirectory(d);
    for (const auto& p : c.programs) rig.programs.AddProgram(p);
    rig.programs.FailStarts(c.start_error);
    rig.chart_beside = c.chart_beside;

    EXPECT_EQ(rig.Run(c.parameter), 0);
    EXPECT_EQ(rig.programs.starts(), c.starts);
    EXPECT_EQ(rig.directories.CurrentDirectory(), kStart);
    bool success_shown = false;
    bool failure_shown = false;
    for (int r = 1; r <= 25; ++r) {
      success_shown |= rig.screen().RowText(r).find("successful run") != std::string::npos;
      failure_shown |= rig.screen().RowText(r).find("attempt to run") != std::string::npos;
    }
    EXPECT_EQ(success_shown, c.success_screen);
    // The failure screen belongs to a start that was tried. A missing folder has an empty starts
    // list, so neither text may appear.
    EXPECT_EQ(failure_shown, !c.success_screen && !c.starts.empty());
    if (c.success_screen) {
      // The executing row names the folder's program, whichever ran.
      const std::string shown = ToUpper(MakeUpperCaseTable(&AsciiUpper), c.parameter);
      EXPECT_EQ(rig.screen().RowText(7).find("     Executing " + shown + "\\ORVANT25.EXE....."), 0u)
          << rig.screen().RowText(7);
    }
  }
}

TEST(LauncherRuns, TonesOfEachOutcome) {
  {
    SCOPED_TRACE("ran: the ready tone before and after");
    LauncherRig rig;
    rig.programs.AddProgram(kChart);
    std::size_t events_when_started = 0;
    // Counting inside the child shows which events came before the start. The ready tone is 151
    // sounds with a delay each and one off event, 303 in all.
    rig.programs.OnRun([&] { events_when_started = rig.speaker.events().size(); });
    rig.Run("C:\\ORVANT");
    EXPECT_EQ(rig.speaker.events(), Concat({ReadyTone(), ReadyTone()}));
    EXPECT_EQ(events_when_started, ReadyTone().size()) << "the tone ends before the chart starts";
  }
  {
    SCOPED_TRACE("start failed: the ready tone, then the alarm");
    LauncherRig rig;
    rig.directories.AddDirectory("C:\\ORVANT");
    rig.Run("C:\\ORVANT");
    EXPECT_EQ(rig.speaker.events(), Concat({ReadyTone(), Alarm()}));
  }
  {
    SCOPED_TRACE("directory missing: the alarm alone");
    LauncherRig rig;
    rig.Run("C:\\ORVANT");
    EXPECT_EQ(rig.speaker.events(), Alarm());
    // Forty rounds of two sweeps of 1001 sounds make 80,080, and the final off event adds one.
    // This pins the helper itself, which the line above takes as its measure.
    EXPECT_EQ(Alarm().size(), 80'081u);
  }
  EXPECT_TRUE(LauncherRig{}.speaker.silent());
}

// No folder is added, so each run stops at the directory-missing screen, which prints the
// parameter.
TEST(LauncherRuns, ParameterShownInUpperCaseByTheCountryRules) {
  struct Case {
    const char* name;
    CaseRule rule;
    const char* parameter;
    std::string shown;  // PC characters
  };
  // By this rule ü, PC character 0x81, becomes 0x9A; under AsciiUpper it stays 0x81 while the
  // letters around it are raised.
  const CaseRule german = [](char32_t c) -> char32_t {
    if (c == U'\u00FC') return U'\u00DC';
    return AsciiUpper(c);
  };
  // A hex escape takes in every hex digit after it. "\x81RGEN" works because R is not one; a name
  // going on with a letter from A to F would need a split literal.
  const Case cases[] = {
      {"lower case letters", &AsciiUpper, "c:\\orvant", "C:\\ORVANT"},
      {"a to z only without country rules", &AsciiUpper, "c:\\j\xC3\xBCrgen", "C:\\J\x81RGEN"},
      {"country rules", german, "c:\\j\xC3\xBCrgen", "C:\\J\x9ARGEN"},
      {"controls and broken bytes shown as ?", &AsciiUpper, "c:\\a\x1b[2Jb\xFF", "C:\\A?[2JB?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LauncherRig rig;
    rig.Run(c.parameter, c.rule);
    // The entered parameter on the directory-missing screen.
    const std::string row = rig.screen().RowText(13);
    EXPECT_NE(row.find(c.shown), std::string::npos) << row;
  }
}

TEST(LauncherRuns, TypedSpellingReachesTheDirectories) {
  // "ü" has an upper-case form by the country rules, but the directory is entered as typed.
  LauncherRig rig;
  rig.programs.AddProgram("C:\\J\xC3\xBCrgen\\ORVANT25.EXE");
  const CaseRule german = [](char32_t c) -> char32_t {
    return c == U'\u00FC' ? U'\u00DC' : AsciiUpper(c);
  };
  // The shown form of ü is the single byte 0x9A, while the folder's name holds two UTF-8 bytes, so
  // passing the shown text on as the path would hand over a different name.
  rig.Run("c:\\j\xC3\xBCrgen", german);
  ASSERT_EQ(rig.programs.starts().size(), 1u);
  EXPECT_EQ(rig.programs.starts()[0].result, 0);
  EXPECT_NE(rig.screen().RowText(7).find("Executing C:\\J\x9ARGEN\\ORVANT25.EXE....."),
            std::string::npos);
}

TEST(LauncherRuns, StartDirectoryGoneWhileTheChartRan) {
  LauncherRig rig;
  rig.directories.AddDirectory("C:\\TMP\\GONE");
  rig.directories.SetCurrent("C:\\TMP\\GONE");
  rig.programs.AddProgram(kChart);
  // The launcher stands in C:\ORVANT when this runs, so entering and starting succeed and only the
  // change back fails, which still leaves the exit code at 0.
  rig.programs.OnRun([&] { rig.directories.RemoveDirectory("C:\\TMP\\GONE"); });
  EXPECT_EQ(rig.Run("C:\\ORVANT"), 0);
  // After the success screen (cursor on row 19): a line end, the row, two line ends.
  ExpectRows(rig.screen(), {{19, "", kNormal}, {20, "Cannot find directory!", kNormal}});
  EXPECT_EQ(rig.screen().cursor_row(), 23);
  EXPECT_EQ(rig.screen().cursor_column(), 1);
}

TEST(LauncherRuns, CtrlCInTheLaunchersOwnOutputEndsIt) {
  LauncherRig rig;
  rig.programs.AddProgram(kChart);
  // The break must be queued before Run, which returns only when the launcher has ended. It takes
  // effect before the chart program is reached, hence no starts and 255 instead of 0.
  rig.keys.Break();
  EXPECT_EQ(rig.Run("C:\\ORVANT"), 255);
  EXPECT_TRUE(rig.programs.starts().empty());
}

}  // namespace
}  // namespace orvanta::launcher::test
