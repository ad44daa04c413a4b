// SPDX-License-Identifier: GPL-2.0-or-later
// A screen drawn in many console calls goes to the terminal in one write when the program
// waits: the first screens of orvprep and orvread, through the terminal renderer into a
// fake terminal, counted write by write up to the first wait for a key; the screen of a
// sound (orvprep's chirp, orvauto's start) shows before the sound begins.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/person_file.h"
#include "common/screen_first_speaker.h"
#include "editor/editor_program.h"
#include "launcher/launcher_program.h"
#include "launcher/upper_case.h"
#include "platform/console/run_program.h"
#include "platform/terminal/screen_renderer.h"
#include "platform/testing/memory_directories.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/memory_programs.h"
#include "platform/testing/recording_speaker.h"
#include "platform/testing/scripted_keyboard.h"
#include "platform/testing/virtual_clock.h"
#include "tests/terminal/fake_terminal.h"
#include "viewer/viewer_program.h"

namespace orvanta {
namespace {

// Notes, at each wait for a key, how many writes the terminal had and what it showed.
class CountingKeys final : public console::KeyboardDevice {
 public:
  CountingKeys(testing::ScriptedKeyboard& keys, std::function<void()> on_wait)
      : keys_(keys), on_wait_(std::move(on_wait)) {}
  bool KeyWaiting() override { return keys_.KeyWaiting(); }
  console::Key WaitKey() override {
    on_wait_();
    return keys_.WaitKey();
  }
  bool AtEndOfInput() override { return keys_.AtEndOfInput(); }

 private:
  testing::ScriptedKeyboard& keys_;
  std::function<void()> on_wait_;
};

// Notes the writes before each tone begins.
class CountingSpeaker final : public sound::Speaker {
 public:
  explicit CountingSpeaker(std::function<void()> on_sound) : on_sound_(std::move(on_sound)) {}
  void Sound(int) override { on_sound_(); }
  void NoSound() override {}
  void Delay(int) override {}

 private:
  std::function<void()> on_sound_;
};

struct Wait {
  int writes;  // since the start of the program
  std::string screen;
};

struct CountedRun {
  CountedRun() { renderer.Start(); }
  int Run(const std::function<void()>& body) {
    writes = 0;
    const int code = console::RunProgram(console, body);
    console.Present();
    return code;
  }
  std::string Screen() const {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += term.RowText(row) + "\n";
    return text;
  }

  terminal::testing::FakeTerminal term{25, 80, 1};
  int writes = 0;
  terminal::ScreenRenderer renderer{terminal::XtermCaps(), [this](std::string_view bytes) {
                                      ++writes;
                                      term.Feed(bytes);
                                    }};
  std::vector<Wait> key_waits;
  std::vector<Wait> sounds;
  testing::ScriptedKeyboard keys;
  CountingKeys counted{keys, [this] { key_waits.push_back({writes, Screen()}); }};
  console::Keyboard keyboard{counted};
  console::Console console{renderer, keyboard};
  testing::VirtualClock clock;
  CountingSpeaker speaker{[this] { sounds.push_back({writes, Screen()}); }};
  common::ScreenFirstSpeaker shown_first{console, speaker};
};

TEST(FirstScreenWrites, EditorAndViewerWriteTheirFirstScreenOnce) {
  struct Case {
    const char* program;
    std::function<void(CountedRun&)> run;
    const char* shows;
  };
  testing::MemoryFiles files;
  const auto record = common::EncodePersonRecord(common::kDefaultPersonRecord);
  files.SetFile(common::kPersonFileName, std::vector<std::uint8_t>(record.begin(), record.end()));
  files.SetFile("README.TXT", "The first line of the document\r\n");
  const Case cases[] = {
      {"orvprep", [&](CountedRun& r) { editor::RunEditor(r.console, r.shown_first, files); },
       "Press <ESC> to abort"},
      {"orvread", [&](CountedRun& r) { viewer::RunViewer(r.console, r.clock, files); },
       "README.TXT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    CountedRun run;
    run.keys.Press(console::Key::Char(console::keys::kEsc));
    run.keys.Press(console::Key::Char(console::keys::kEsc));
    run.Run([&] { c.run(run); });
    ASSERT_FALSE(run.key_waits.empty());
    const Wait& first = run.key_waits.front();
    EXPECT_EQ(first.writes, 1) << first.screen;
    EXPECT_NE(first.screen.find(c.shows), std::string::npos) << first.screen;
    // What a sound comes with is on the terminal before the sound starts.
    for (const Wait& sound : run.sounds) EXPECT_GE(sound.writes, 1) << sound.screen;
  }
}

TEST(FirstScreenWrites, LauncherShowsItsScreenBeforeTheChirpAndTheChild) {
  CountedRun run;
  testing::MemoryDirectories directories;
  testing::MemoryPrograms programs(directories);
  programs.AddProgram("C:\\ORVANT\\ORVANT25.EXE");
  int writes_at_child = -1;
  programs.OnRun([&] { writes_at_child = run.writes; });
  const launcher::UpperCaseTable upper = launcher::MakeUpperCaseTable(launcher::AsciiUpper);
  run.Run([&] {
    launcher::RunLauncher(run.console, run.shown_first, directories, programs, upper, "");
  });
  ASSERT_FALSE(run.sounds.empty());
  EXPECT_EQ(run.sounds.front().writes, 1) << run.sounds.front().screen;
  EXPECT_EQ(writes_at_child, 1);
}

}  // namespace
}  // namespace orvanta
