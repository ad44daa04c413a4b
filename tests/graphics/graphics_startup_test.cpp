// SPDX-License-Identifier: GPL-2.0-or-later
// The chart program's graphics start on the testing device: every failure line with its
// exit code, and the state it leaves when it succeeds.
#include "chart/graphics_startup.h"

#include <gtest/gtest.h>

#include "chart/chart_program.h"
#include "common/person_file.h"
#include "platform/console/run_program.h"
#include "platform/core/program_exit.h"
#include "platform/testing/graphics_rig.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/text_rig.h"

namespace orvanta::chart {
namespace {

// Runs StartGraphics on a test graphics device, first directly and then as a step of
// RunChartProgram. The direct failure tests go through StartExpectingEnd, which turns the thrown
// ProgramExit into an exit code and its message lines. The device's open state and count of opens
// show how far a start got before it ended. The last test drives the whole program with a text
// console beside the graphics, to check where the graphics start falls among its other steps.
struct Ending {
  int exit_code = -1;
  std::vector<std::string> lines;
};

// A start that succeeds is recorded as a failure without stopping the test. The Ending returned
// then has exit code -1 and no lines, so the caller's own expectations fail as well.
Ending StartExpectingEnd(graphics::Graphics& graphics, const GraphicsStartupData& data = {}) {
  try {
    StartGraphics(graphics, data);
  } catch (const ProgramExit& ending) {
    return {ending.exit_code(), ending.lines()};
  }
  ADD_FAILURE() << "graphics started";
  return {};
}

// Tests point data.driver or one data.fonts entry here to make just that registration fail.
const int kNotLinked = 0;

TEST(StartGraphics, LeavesBothPagesBlankPageOneDrawingAndPageZeroShown) {
  testing::GraphicsRig rig;
  // Page 1 is the page a start must leave active, so it is the one filled with colour 4. A start
  // that did not clear it would fail the count of zeros below.
  rig.graphics.SetActivePage(1);
  rig.graphics.SetFillStyle(graphics::FillStyle::kSolid, 4);
  rig.graphics.Bar(0, 0, 639, 349);  // whatever was there before
  StartGraphics(rig.graphics);
  EXPECT_TRUE(rig.device.open());
  EXPECT_EQ(rig.graphics.active_page(), 1);
  EXPECT_EQ(rig.graphics.visual_page(), 0);
  for (int page = 0; page < 2; ++page) {
    const graphics::Page& pixels = rig.graphics.page(page);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0), 640 * 350) << "page " << page;
  }
  EXPECT_EQ(rig.graphics.GraphicsResult(), graphics::error::kOk);
  EXPECT_EQ(rig.graphics.palette(), graphics::kDefaultPalette);
}

TEST(StartGraphics, NoDisplayIsTheWrongAdapterWithExitCodeOne) {
  testing::GraphicsRig rig;
  rig.device.set_display_available(false);
  const Ending ending = StartExpectingEnd(rig.graphics);
  EXPECT_EQ(ending.exit_code, 1) << "no chart was shown";
  EXPECT_EQ(ending.lines,
            (std::vector<std::string>{
                "OV22EGA.EXE requires either a VGA or EGA graphics driver...",
                "--report (the chart as text) and --png FILE (a picture) work without graphics."}));
  // The missing display is noticed before the device is opened, so there is no graphics mode to
  // leave.
  EXPECT_EQ(rig.device.opens(), 0);
}

TEST(StartGraphics, ARegistrationFailureNamesWhatFailedAndStopsThere) {
  struct Case {
    int failing;  // 0 the driver, 1-4 the fonts in registration order
    const char* line;
  };
  const std::string invalid_driver = graphics::Graphics::ErrorText(graphics::error::kInvalidDriver);
  const std::string invalid_font = graphics::Graphics::ErrorText(graphics::error::kInvalidFont);
  const Case cases[] = {
      {0, "EGA/VGA:"}, {1, "Gothic:"}, {2, "SansSerif:"}, {3, "Small:"}, {4, "Triplex:"},
  };
  for (const Case& c : cases) {
    testing::GraphicsRig rig;
    GraphicsStartupData data;
    if (c.failing == 0) {
      data.driver = &kNotLinked;
    } else {
      // Font cases count from 1 and the array from 0: case 4, "Triplex:", spoils fonts[3]. The
      // other entries keep their defaults, so the first three fonts register before the failure.
      data.fonts[static_cast<std::size_t>(c.failing - 1)] = &kNotLinked;
    }
    const Ending ending = StartExpectingEnd(rig.graphics, data);
    EXPECT_EQ(ending.exit_code, 1) << c.line;
    const std::string text = c.failing == 0 ? invalid_driver : invalid_font;
    // Exactly one line is expected, with the error text straight after the label's colon.
    EXPECT_EQ(ending.lines, std::vector<std::string>{c.line + text});
    EXPECT_EQ(rig.device.opens(), 0) << c.line;  // never got as far as the display
  }
}

TEST(StartGraphics, AModeThatCannotBeSetIsAnInitErrorWithExitCodeOne) {
  testing::GraphicsRig rig;
  GraphicsStartupData data;
  // The driver and fonts keep their defaults, so registration passes and setting the mode is what
  // fails.
  data.mode = 2;
  const Ending ending = StartExpectingEnd(rig.graphics, data);
  EXPECT_EQ(ending.exit_code, 1);
  EXPECT_EQ(ending.lines,
            std::vector<std::string>{"Graphics init error: " +
                                     graphics::Graphics::ErrorText(graphics::error::kInvalidMode)});
  EXPECT_FALSE(rig.device.open());  // back in text mode for the message
}

}  // namespace
}  // namespace orvanta::chart

namespace orvanta::chart {
namespace {

// The chart program starts graphics after the presence check and before it reads the
// person file; the wrong-adapter line goes to its text console.
TEST(ChartProgramGraphics, StartsAfterThePresenceCheckAndEndsInTextMode) {
  struct Case {
    const char* what;
    bool person_file;
    bool display;
    int exit_code;
    int opens;
  };
  // The first case has a display and still expects no opens, which pins the person file check
  // ahead of the graphics start.
  const Case cases[] = {
      {"no person file: the text screen, no graphics", false, true, 1, 0},
      {"no display: the wrong-adapter line", true, false, 1, 0},
      {"a display: graphics, closed at the end", true, true, 0, 1},
  };
  for (const Case& c : cases) {
    testing::MemoryFiles files;
    if (c.person_file) {
      const auto record = common::EncodePersonRecord(common::kDefaultPersonRecord);
      files.SetFile("25ORVAN.CFG", std::vector<std::uint8_t>(record.begin(), record.end()));
    }
    testing::TextRig text;
    text.keys.Type(" ");
    testing::GraphicsRig graphics;
    graphics.device.set_display_available(c.display);
    ChartDevices devices{text.console,     files, text.clock, text.speaker, graphics.graphics,
                         graphics.keyboard};
    // RunProgram hands back the exit code, so an early ending arrives here as a number and not as
    // an exception.
    const int exit_code = console::RunProgram(text.console, [&] { RunChartProgram(devices); });
    EXPECT_EQ(exit_code, c.exit_code) << c.what;
    EXPECT_EQ(graphics.device.opens(), c.opens) << c.what;
    EXPECT_FALSE(graphics.device.open()) << c.what;
    bool wrong_adapter_line = false;
    // Screen rows count from 1. The line must begin its row, and one hit on any row is kept by the
    // |=.
    for (int row = 1; row <= 25; ++row) {
      wrong_adapter_line |= text.console.screen().RowText(row).starts_with(
          "OV22EGA.EXE requires either a VGA or EGA graphics driver...");
    }
    EXPECT_EQ(wrong_adapter_line, !c.display) << c.what;
  }
}

}  // namespace
}  // namespace orvanta::chart
