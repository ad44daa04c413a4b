// SPDX-License-Identifier: GPL-2.0-or-later
// Bad input for each program: bad command lines and dates, a person file that is a
// directory, empty, or 1 MB of random bytes, names and documents with control and escape
// bytes. Each gets its message and exit code, or the sound behaviour; every screen goes
// through the terminal renderer into a fake terminal that fails on a raw control byte,
// and the report mode's output holds none but line ends.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chart/chart_program.h"
#include "common/person_file.h"
#include "editor/editor_program.h"
#include "launcher/launcher_program.h"
#include "outputs/command_line.h"
#include "outputs/report.h"
#include "platform/console/run_program.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/testing/graphics_rig.h"
#include "platform/testing/memory_directories.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/memory_programs.h"
#include "platform/testing/recording_speaker.h"
#include "platform/testing/scripted_keyboard.h"
#include "platform/testing/virtual_clock.h"
#include "tests/fault_lib/file_fault_table.h"
#include "tests/terminal/fake_terminal.h"
#include "viewer/viewer_program.h"

namespace orvanta {
namespace {

namespace keys = console::keys;
using console::Key;
using testing::MemoryFiles;

constexpr std::string_view kPersonFile = "25ORVAN.CFG";

// Passes the script's keys through, keeping what the terminal showed at each wait.
class WatchedKeys final : public console::KeyboardDevice {
 public:
  WatchedKeys(testing::ScriptedKeyboard& keys, std::function<std::string()> screen)
      : keys_(keys), screen_(std::move(screen)) {}
  bool KeyWaiting() override { return keys_.KeyWaiting(); }
  console::Key WaitKey() override {
    screens.push_back(screen_());
    return keys_.WaitKey();
  }
  bool BreakRequested() override { return keys_.BreakRequested(); }
  bool AtEndOfInput() override { return keys_.AtEndOfInput(); }
  std::vector<std::string> screens;

 private:
  testing::ScriptedKeyboard& keys_;
  std::function<std::string()> screen_;
};

// A text program's devices, its screen drawn on a fake terminal as the real one is.
struct TerminalRun {
  TerminalRun() { renderer.Start(); }
  // Runs body as main does and returns the exit code; the terminal gets the ending.
  int Run(const std::function<void()>& body) {
    const int code = console::RunProgram(console, body);
    console.Present();
    renderer.Finish();
    return code;
  }
  std::string Screen() const {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += term.RowText(row) + "\n";
    return text;
  }

  terminal::testing::FakeTerminal term{25, 80, 1};
  std::string sent;  // every byte the terminal got
  terminal::ScreenRenderer renderer{terminal::XtermCaps(), [this](std::string_view bytes) {
                                      sent.append(bytes);
                                      term.Feed(bytes);
                                    }};
  // The terminal at the last wait for a key.
  std::string LastWait() const { return watched.screens.empty() ? "" : watched.screens.back(); }

  testing::ScriptedKeyboard keys;
  WatchedKeys watched{keys, [this] { return Screen(); }};
  console::Keyboard keyboard{watched};
  console::Console console{renderer, keyboard};
  testing::VirtualClock clock;
  testing::RecordingSpeaker speaker{&clock};
};

std::vector<std::uint8_t> Records(std::initializer_list<std::string_view> texts) {
  std::vector<std::uint8_t> bytes;
  for (const std::string_view text : texts) {
    const auto record = common::EncodePersonRecord(text);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

std::vector<std::uint8_t> RandomBytes(std::size_t count) {
  std::mt19937 rng(25);
  std::vector<std::uint8_t> bytes(count);
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(rng());
  return bytes;
}

// 1 MB, which is no whole number of records: the last read comes up short.
const std::vector<std::uint8_t>& OneMegabyte() {
  static const auto bytes = RandomBytes(1 << 20);
  return bytes;
}

const std::string kControlName = "01011901x\x1b[31mRed\x07\x1b]0;t\x07\x08\x0d";

// The person file each case puts in place (or none, or a directory).
struct PersonFileCase {
  const char* what;
  std::function<void(MemoryFiles&)> arrange;
};
const PersonFileCase kPersonFiles[] = {
    {"a directory", [](MemoryFiles& f) { f.AddDirectory(kPersonFile); }},
    {"an empty file", [](MemoryFiles& f) { f.SetFile(kPersonFile, std::string_view()); }},
    {"1 MB of random bytes", [](MemoryFiles& f) { f.SetFile(kPersonFile, OneMegabyte()); }},
    {"a name with control and escape bytes",
     [](MemoryFiles& f) { f.SetFile(kPersonFile, Records({kControlName})); }},
};

// The chart's command line as main runs it, for the outputs that need no screen.
int RunChartCommandLine(const std::vector<std::string>& args, MemoryFiles& files, std::ostream& out,
                        std::ostream& err) {
  testing::VirtualClock clock;
  const chart::ParsedCommandLine parsed = chart::ParseChartCommandLine(args, out, err);
  if (!parsed.command) return parsed.exit_code;
  return chart::RunReport(*parsed.command, files, clock, out, err);
}

void ExpectNoControlBytes(const std::string& text) {
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
      ADD_FAILURE() << "raw control byte " << static_cast<int>(byte) << " in: " << text;
      return;
    }
  }
}

TEST(BadInput, ChartCommandLines) {
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    const char* says;
  };
  const Case cases[] = {
      {{"--bogus"}, 2, "unknown option '--bogus'"},
      {{"--report", "--json"}, 2, "--report and --json cannot be used together"},
      {{"--date"}, 2, "--date needs a date"},
      {{"--date", "2026-12-31", "--days", "2"}, 2, "--days goes with"},
      {{"--png"}, 2, "--png needs a file name"},
      {{"--report", "\x1b]0;title\x07"}, 2, "unexpected argument '\\x1b]0;title\\x07'"},
      {{"--bogus\x1b[2J"}, 2, "unknown option '--bogus\\x1b[2J'"},
      {{"--report", "--date", "2026-02-30"}, 2, "not a date YYYY-MM-DD: 2026-02-30"},
      {{"--report", "--date", "2026-13-01"}, 2, "not a date"},
      {{"--json", "--date", "20261231"}, 2, "not a date"},
      {{"--json", "--date", "2026-1-01"}, 2, "not a date"},
      {{"--json", "--date=-001-01-01"}, 2, "not a date"},
      {{"--report", "--date", "2026-12-3\x1b"}, 2, "not a date YYYY-MM-DD: 2026-12-3\\x1b"},
      {{"--report", "--date", "0000-01-01"}, 0, "Biorhythm chart for"},
      {{"--json", "--date", "9999-12-31"}, 0, "\"persons\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    MemoryFiles files;
    files.SetFile(kPersonFile, Records({common::kDefaultPersonRecord}));
    std::ostringstream out, err;
    EXPECT_EQ(RunChartCommandLine(c.args, files, out, err), c.exit_code);
    EXPECT_NE((out.str() + err.str()).find(c.says), std::string::npos) << out.str() << err.str();
    if (c.exit_code == 2) {
      EXPECT_NE(err.str().find("Try 'orvant25 --help'"), std::string::npos);
    }
    ExpectNoControlBytes(out.str());
    ExpectNoControlBytes(err.str());
  }
}

TEST(BadInput, ChartReportOfBadPersonFiles) {
  const struct {
    int exit_code;
    const char* says;
  } expected[] = {{1, "CFG File not found"},
                  {1, "Unable to convert String to Number"},
                  {100, "Runtime error 100"},
                  {0, "←[31mRed•←]0;t•◘♪"}};
  for (const char* format : {"--report", "--json"}) {
    for (std::size_t i = 0; i < std::size(kPersonFiles); ++i) {
      SCOPED_TRACE(std::string(format) + ", " + kPersonFiles[i].what);
      MemoryFiles files;
      kPersonFiles[i].arrange(files);
      std::ostringstream out, err;
      EXPECT_EQ(RunChartCommandLine({format}, files, out, err), expected[i].exit_code);
      EXPECT_NE((out.str() + err.str()).find(expected[i].says), std::string::npos)
          << out.str() << err.str();
      ExpectNoControlBytes(out.str());
      ExpectNoControlBytes(err.str());
    }
  }
}

TEST(BadInput, ChartScreenOfBadPersonFiles) {
  const struct {
    int exit_code;
    const char* says;
  } expected[] = {{1, "CFG File not found"},
                  {1, "Unable to convert String to Number"},
                  {100, "Runtime error 100"},
                  {0, ""}};
  for (std::size_t i = 0; i < std::size(kPersonFiles); ++i) {
    SCOPED_TRACE(kPersonFiles[i].what);
    MemoryFiles files;
    kPersonFiles[i].arrange(files);
    TerminalRun run;
    run.keys.Type(" ");  // the file-missing screen's key
    testing::GraphicsRig graphics;
    graphics.keys.Type("q");  // the chart's ending key
    chart::ChartDevices devices{run.console,      files, run.clock, run.speaker, graphics.graphics,
                                graphics.keyboard};
    EXPECT_EQ(run.Run([&] { chart::RunChartProgram(devices); }), expected[i].exit_code);
    EXPECT_NE(run.Screen().find(expected[i].says), std::string::npos) << run.Screen();
  }
}

TEST(BadInput, EditorOfBadPersonFiles) {
  const struct {
    int exit_code;
    const char* says;
  } expected[] = {{5, "Runtime error 5"},
                  {0, "USER #1"},
                  {100, "Runtime error 100"},
                  {0, "NAME: ←[31mRed•←]0;t•◘♪"}};
  for (std::size_t i = 0; i < std::size(kPersonFiles); ++i) {
    SCOPED_TRACE(kPersonFiles[i].what);
    MemoryFiles files;
    kPersonFiles[i].arrange(files);
    const auto before = files.FileBytes(kPersonFile);
    TerminalRun run;
    // Go on at the start prompt; the table is looked at as it waits for its Esc.
    run.keys.Type("\r").Press(Key::Char(keys::kEsc));
    EXPECT_EQ(run.Run([&] { editor::RunEditor(run.console, run.speaker, files); }),
              expected[i].exit_code);
    const std::string shown = expected[i].exit_code != 0 ? run.Screen() : run.LastWait();
    EXPECT_NE(shown.find(expected[i].says), std::string::npos) << shown;
    EXPECT_EQ(files.FileBytes(kPersonFile), before) << "a bad file is never written at start";
  }
}

// Refused answers in the entry dialogue: each gets its message, and the next answer is
// asked for; control keys typed into the name are not taken.
TEST(BadInput, EditorBadDatesAndNames) {
  MemoryFiles files;
  files.SetFile(kPersonFile, Records({common::kDefaultPersonRecord}));
  TerminalRun run;
  run.keys.Type("\r").PressExtended(keys::kF2);
  run.keys.Type(std::string("A\x1b") +
                "b\x01\r");             // Esc clears the line, Ctrl-A is no character: "b"
  run.keys.Type("13\r00\r1x\r12\r");    // months out of range and not a number
  run.keys.Type("32\r1\r31\r");         // days
  run.keys.Type("19a5\r-999\r1815\r");  // years
  run.keys.Press(Key::Char(keys::kEsc));
  EXPECT_EQ(run.Run([&] { editor::RunEditor(run.console, run.speaker, files); }), 0);
  const auto bytes = files.FileBytes(kPersonFile);
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(bytes->size(), 72u);
  EXPECT_EQ(std::string(bytes->begin() + 37, bytes->begin() + 37 + (*bytes)[36]), "12311815xb");
}

TEST(BadInput, ViewerOfBadDocuments) {
  struct Case {
    const char* what;
    std::function<void(MemoryFiles&)> arrange;
    int exit_code;
    const char* says;
  };
  const Case cases[] = {
      {"a directory", [](MemoryFiles& f) { f.AddDirectory("README.TXT"); }, 5, "Runtime error 5"},
      {"an empty document", [](MemoryFiles& f) { f.SetFile("README.TXT", std::string_view()); }, 0,
       ""},
      {"1 MB of random bytes", [](MemoryFiles& f) { f.SetFile("README.TXT", OneMegabyte()); }, 0,
       "ERROR..."},
      {"control and escape bytes",
       [](MemoryFiles& f) { f.SetFile("README.TXT", "\x1b[2J\x07\x08\x1b]0;t\x07\x7f\r\n"); }, 0,
       "←[2J•◘←]0;t•⌂"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFiles files;
    c.arrange(files);
    TerminalRun run;
    // The document's screen is looked at as it waits for the key that leaves it.
    run.keys.Type("1").Press(Key::Char(keys::kEsc)).Press(Key::Char(keys::kEsc));
    EXPECT_EQ(run.Run([&] { viewer::RunViewer(run.console, run.clock, files); }), c.exit_code);
    const std::string shown =
        c.exit_code != 0 || run.watched.screens.size() < 2 ? run.Screen() : run.watched.screens[1];
    // The too-large message is shown on its way back to the menu, without a wait.
    EXPECT_TRUE(shown.find(c.says) != std::string::npos ||
                run.sent.find(c.says) != std::string::npos)
        << shown;
  }
}

TEST(BadInput, LauncherParameters) {
  struct Case {
    const char* what;
    std::string parameter;
    int starts;
    const char* says;
  };
  const Case cases[] = {
      {"control and escape bytes", "C:\\\x1b[2J\x07ORVANT", 0, "C:\\?[2J?ORVANT"},
      {"a file, not a directory", "C:\\ORVANT\\ORVANT25.EXE", 0, "ORVANT25.EXE"},
      {"broken UTF-8", "C:\\\xff\xfe", 0, "C:\\??"},
      {"a thousand characters", std::string(1000, 'A'), 0, "AAAA"},
      {"the installation, lower case", "c:/orvant", 1, "C:/ORVANT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::MemoryDirectories directories;
    testing::MemoryPrograms programs(directories);
    programs.AddProgram("C:\\ORVANT\\ORVANT25.EXE");
    TerminalRun run;
    const auto upper = launcher::MakeUpperCaseTable(&launcher::AsciiUpper);
    EXPECT_EQ(run.Run([&] {
      launcher::RunLauncher(run.console, run.speaker, directories, programs, upper, c.parameter);
    }),
              0);
    EXPECT_EQ(programs.runs(), c.starts);
    const std::string all = [&] {
      std::string text;
      for (const auto& line : run.term.scrollback()) text += line + "\n";
      return text + run.Screen();
    }();
    EXPECT_NE(all.find(c.says), std::string::npos) << all;
  }
}

// A failing file operation anywhere in an editor or viewer run ends it with the run-time
// error report, and the terminal is left as it was found: the cursor shown in its own
// style, the modes and colours back, the shell's prompt to come at column 1.
TEST(BadInput, FileFaultsLeaveTheTerminalRestored) {
  const auto through_terminal = [](const std::function<void(TerminalRun&)>& program) {
    TerminalRun run;
    testing::FaultRunResult result;
    result.exit_code = run.Run([&] { program(run); });
    for (const auto& line : run.term.scrollback()) result.output += line + "\n";
    result.output += run.Screen();
    EXPECT_TRUE(run.term.cursor_visible());
    EXPECT_EQ(run.term.cursor_style(), 2) << "the terminal's own cursor style";
    EXPECT_EQ(run.term.cursor_column(), 1);
    EXPECT_FALSE(run.term.keypad());
    EXPECT_TRUE(run.term.wrap());
    EXPECT_EQ(run.term.attr(), terminal::testing::FakeAttr{});
    return result;
  };
  {
    SCOPED_TRACE("the editor");
    const auto prepare = [](MemoryFiles& files) {
      files.SetFile(kPersonFile, Records({"01011901xOne", "02021902xTwo"}));
    };
    const auto run = [&](MemoryFiles& files) {
      return through_terminal([&](TerminalRun& t) {
        t.keys.Type("\r").PressExtended(keys::kF1).Type("Bea\r02\r02\r2002\r");
        t.keys.PressExtended(keys::kF3).Type("Cy\r03\r03\r2003\r").Press(Key::Char(keys::kEsc));
        editor::RunEditor(t.console, t.speaker, files);
      });
    };
    EXPECT_GT(testing::RunFileFaultTable(prepare, run, {std::string(kPersonFile), {}}), 20);
  }
  {
    SCOPED_TRACE("the viewer");
    const auto prepare = [](MemoryFiles& files) {
      files.SetFile("README.TXT", "Read me\r\n");
      files.SetFile("HISTORY.DOC", "One line\r\nand another\n");
      files.SetFile("VENDOR.DOC", "A\rB\rC\x1a after the end");
    };
    const auto run = [&](MemoryFiles& files) {
      return through_terminal([&](TerminalRun& t) {
        for (const char document : {'1', '2', '3'}) {
          t.keys.Type(std::string(1, document)).Press(Key::Char(keys::kEsc));
        }
        t.keys.Press(Key::Char(keys::kEsc));
        viewer::RunViewer(t.console, t.clock, files);
      });
    };
    const testing::FaultTableFiles files{"", {"README.TXT", "HISTORY.DOC", "VENDOR.DOC"}};
    EXPECT_GT(testing::RunFileFaultTable(prepare, run, files), 10);
  }
}

}  // namespace
}  // namespace orvanta
