// SPDX-License-Identifier: GPL-2.0-or-later
// The graphics system: registration, initialisation, modes, results, presents of pages
// and palette, settings.
#include <gtest/gtest.h>

#include "platform/testing/graphics_rig.h"

namespace orvanta::graphics {
namespace {

// Starts, switches and closes the graphics library on a recording device, then checks result
// codes, settings and how often the device was given something to show. Tests that need an open
// display call Start() first; the others use the library as constructed, where settings and
// drawing work but SetMode() is refused. Reading GraphicsResult() also resets it, so the order of
// those reads matters. Present counts are mostly compared with a count taken just before the step
// under test, which keeps the presents made while starting out of the result.
class SystemTest : public ::testing::Test {
 protected:
  // Registration and autodetection as the program does it; returns the driver code.
  int Start() {
    // Has to come before Initialise(), which otherwise reports that the driver was not found.
    g.RegisterLinkedDriver(LinkedDriverData());
    int driver = kDetect;
    int mode = 0;
    // Both arguments are in and out: detection replaces kDetect with the driver it found, or with
    // an error code when it fails.
    g.Initialise(driver, mode, "");
    return driver;
  }
  // Runs after each test of the fixture, so a colours-only present that came with a page not yet
  // shown fails whichever test caused it.
  void TearDown() override { EXPECT_EQ(device.colour_presents_of_a_new_page(), 0); }
  testing::GraphicsRig rig;
  // Both references point into rig and depend on its being declared before them.
  Graphics& g = rig.graphics;
  testing::RecordingGraphicsDevice& device = rig.device;
};

TEST_F(SystemTest, AutodetectionFindsVgaInTheOneModeAndShowsABlankPageZero) {
  g.PutPixel(3, 3, 9);  // left over from before the start
  int driver = kDetect;
  int mode = 0;
  g.RegisterLinkedDriver(LinkedDriverData());
  g.Initialise(driver, mode, "");
  EXPECT_EQ(driver, kVga);
  EXPECT_EQ(mode, kMode640x350);
  EXPECT_EQ(g.GraphicsResult(), error::kOk);
  EXPECT_TRUE(device.open());
  // Clearing the pages and showing page 0 must reach the device as a single present, with the old
  // pixel at (3, 3) already gone.
  EXPECT_EQ(device.presents(), 1);
  EXPECT_EQ(device.ShownPixel(3, 3), 0);
  EXPECT_EQ(g.active_page(), 0);
  EXPECT_EQ(g.visual_page(), 0);
}

TEST_F(SystemTest, NoDisplayIsNotDetected) {
  device.set_display_available(false);
  // The same error arrives twice: in the driver argument that Start() returns, and as the stored
  // result.
  EXPECT_EQ(Start(), error::kNotDetected);
  EXPECT_EQ(g.GraphicsResult(), error::kNotDetected);
  EXPECT_EQ(g.GraphicsResult(), error::kOk);  // reading the result resets it
  EXPECT_FALSE(device.open());
  EXPECT_EQ(device.presents(), 0);
}

TEST_F(SystemTest, ADisplayThatWillNotOpenIsNotDetected) {
  // Here a display is available but opening it fails. The caller gets the same code as for no
  // display, and the library must not count itself as initialised.
  device.set_open_fails(true);
  EXPECT_EQ(Start(), error::kNotDetected);
  EXPECT_FALSE(g.initialised());
}

TEST_F(SystemTest, WithoutTheRegisteredDriverNoDriverFileIsFound) {
  int driver = kDetect;
  int mode = 0;
  // Giving a directory does not help: with nothing registered the result is still an error, and
  // the device is never opened.
  g.Initialise(driver, mode, "C:\\DRIVERS");
  EXPECT_EQ(driver, error::kDriverNotFound);
  EXPECT_FALSE(device.open());
}

TEST_F(SystemTest, RegistrationChecksTheAddresses) {
  // Its address is a valid pointer that belongs to neither a driver nor a font, so it must be
  // refused by comparing addresses.
  const int unknown = 0;
  EXPECT_EQ(g.RegisterLinkedDriver(&unknown), error::kInvalidDriver);
  EXPECT_EQ(g.GraphicsResult(), error::kInvalidDriver);
  EXPECT_EQ(g.RegisterLinkedDriver(LinkedDriverData()), kVga);

  EXPECT_EQ(g.RegisterLinkedFont(&unknown), error::kInvalidFont);
  EXPECT_EQ(g.GraphicsResult(), error::kInvalidFont);
  EXPECT_EQ(g.RegisterLinkedFont(nullptr), error::kInvalidFont);
  // The driver's data is a known address but of the wrong kind, so it is refused as a font.
  EXPECT_EQ(g.RegisterLinkedFont(LinkedDriverData()), error::kInvalidFont);
  EXPECT_EQ(g.GraphicsResult(), error::kInvalidFont);
  struct FontCase {
    FontId font;
    int number;
  };
  for (const FontCase c : {FontCase{FontId::kTriplex, 1}, FontCase{FontId::kSmall, 2},
                           FontCase{FontId::kSansSerif, 3}, FontCase{FontId::kGothic, 4}}) {
    // A successful registration returns the font's number, 1 to 4, where a failed one returns an
    // error code.
    EXPECT_EQ(g.RegisterLinkedFont(LinkedFontData(c.font)), c.number);
  }
  EXPECT_EQ(g.GraphicsResult(), error::kOk);
}

TEST_F(SystemTest, ExplicitDriversAndModes) {
  g.RegisterLinkedDriver(LinkedDriverData());
  struct Case {
    int driver_in, mode_in, driver_out;
  };
  // EGA is accepted and stays EGA instead of turning into VGA. A known driver with mode 2 and an
  // unknown driver give different errors.
  for (const Case c : {Case{kEga, kMode640x350, kEga}, Case{kVga, 2, error::kInvalidMode},
                       Case{1, 0, error::kDriverNotFound}, Case{kVga, kMode640x350, kVga}}) {
    int driver = c.driver_in;
    int mode = c.mode_in;
    g.Initialise(driver, mode, "");
    EXPECT_EQ(driver, c.driver_out) << c.driver_in << "/" << c.mode_in;
    // Called after failed starts too, so each case begins with the library closed.
    g.Close();
  }
}

TEST_F(SystemTest, SetModeAcceptsOnlyTheOneModeAndNeedsInitialisation) {
  g.SetMode(kMode640x350);
  EXPECT_EQ(g.GraphicsResult(), error::kNotInitialised);
  Start();
  g.SetMode(2);
  EXPECT_EQ(g.GraphicsResult(), error::kInvalidMode);
  // A colour other than the default, so that the 15 read below proves that a successful SetMode()
  // resets the settings.
  g.SetColour(4);
  g.SetMode(kMode640x350);
  EXPECT_EQ(g.GraphicsResult(), error::kOk);
  EXPECT_EQ(g.colour(), 15);
}

TEST_F(SystemTest, TextModeClosesTheDisplayAndSetModeReopensIt) {
  Start();
  g.RestoreTextMode();
  EXPECT_FALSE(device.open());
  // Taken after the switch to text mode, so the comparison below covers just the pixel and the
  // palette change.
  const int presents = device.presents();
  g.PutPixel(1, 1, 3);  // drawing in text mode presents nothing
  g.SetPalette(1, 9);
  EXPECT_EQ(device.presents(), presents);
  g.SetMode(kMode640x350);
  EXPECT_TRUE(device.open());
  // One opening comes from Start() and one from SetMode(), which reopens the display without
  // another Initialise().
  EXPECT_EQ(device.opens(), 2);
  g.Close();
  EXPECT_FALSE(device.open());
  EXPECT_FALSE(g.initialised());
  EXPECT_EQ(device.presents_while_closed(), 0);
}

TEST_F(SystemTest, TheDisplayClosesWhenTheLibraryGoes) {
  // Declared outside the inner block so that it outlives the Graphics object and can still be
  // asked whether the destructor closed it.
  testing::RecordingGraphicsDevice own_device;
  {
    Graphics graphics(own_device);
    graphics.RegisterLinkedDriver(LinkedDriverData());
    int driver = kDetect;
    int mode = 0;
    graphics.Initialise(driver, mode, "");
    EXPECT_TRUE(own_device.open());
  }
  EXPECT_FALSE(own_device.open());
}

TEST_F(SystemTest, ErrorTextsAreOursAndCoverEveryCode) {
  EXPECT_EQ(Graphics::ErrorText(error::kOk), "No error");
  EXPECT_EQ(Graphics::ErrorText(error::kNotDetected), "No graphics display was found");
  for (const int code : {-1, -3, -4, -5, -6, -7, -8, -9, -10, -11, -12, -13, -14, -18}) {
    EXPECT_NE(Graphics::ErrorText(code).find_first_not_of(' '), std::string::npos);
    // Unknown codes fall back to a text with the number in it, as -99 does below. A listed code
    // that gets this fallback has no text of its own.
    EXPECT_EQ(Graphics::ErrorText(code).find("Graphics error -"), std::string::npos) << code;
  }
  EXPECT_EQ(Graphics::ErrorText(-99), "Graphics error -99");
}

TEST_F(SystemTest, PaletteChangesPresentOnlyWhenTheyChangeSomething) {
  Start();
  const int presents = device.presents();
  g.SetPalette(11, 62);
  EXPECT_EQ(device.presents(), presents + 1);
  EXPECT_EQ(device.shown_palette()[11], 62);
  g.SetPalette(11, 62);  // the same colour again
  EXPECT_EQ(device.presents(), presents + 1);
  // Entries run from 0 to 15 and colours from 0 to 63, so the first call has a bad entry and the
  // second a bad colour. Neither may change the palette or present anything.
  g.SetPalette(16, 1);
  g.SetPalette(3, 64);
  EXPECT_EQ(g.GraphicsResult(), error::kGeneralError);
  EXPECT_EQ(device.presents(), presents + 1);
  EXPECT_EQ(g.palette()[3], kDefaultPalette[3]);

  // Entry 11 still holds 62, so the reset has something to change and therefore presents.
  g.ResetSettings();  // back to the default palette: one present
  EXPECT_EQ(device.presents(), presents + 2);
  EXPECT_EQ(device.shown_palette(), kDefaultPalette);
}

// A palette change on a page that stood still since it was shown tells the device that only
// the colours changed (a blink); a drawing, a page shown anew or a new mode presents the
// page. The fixture checks that no such present came with a page other than the one shown.
TEST_F(SystemTest, APaletteChangeAloneSaysThePageStoodStill) {
  Start();
  struct Step {
    const char* what;
    void (*act)(Graphics&);
    // The second number is part of the first: a blink is 1 and 1, one present that is also a
    // colours-only one. A drawing is 1 and 0.
    int presents, colour_presents;
  };
  const Step steps[] = {
      {"a blink", [](Graphics& gr) { gr.SetPalette(11, 62); }, 1, 1},
      {"a pixel drawn", [](Graphics& gr) { gr.PutPixel(3, 3, 4); }, 1, 0},
      {"a blink after it", [](Graphics& gr) { gr.SetPalette(11, 59); }, 1, 1},
      {"the hidden page drawn",
       [](Graphics& gr) {
         gr.SetActivePage(1);
         gr.Bar(0, 0, 9, 9);
         gr.SetActivePage(0);
       },
       0, 0},
      {"the hidden page shown", [](Graphics& gr) { gr.SetVisualPage(1); }, 1, 0},
      {"a blink on it", [](Graphics& gr) { gr.SetPalette(11, 62); }, 1, 1},
      {"page 0 shown again", [](Graphics& gr) { gr.SetVisualPage(0); }, 1, 0},
      // The palette's reset first (the page as shown), then the page cleared.
      {"the mode set anew", [](Graphics& gr) { gr.SetMode(kMode640x350); }, 2, 1},
      {"a blink after it", [](Graphics& gr) { gr.SetPalette(11, 62); }, 1, 1},
      {"initialised again, every page cleared",
       [](Graphics& gr) {
         int driver = kDetect, mode = 0;
         gr.Initialise(driver, mode, "");
       },
       2, 1},
  };
  // The steps build on each other, as each starts from the page and palette the one before left
  // behind. Reordering them changes the expected numbers.
  for (const Step& step : steps) {
    const int presents = device.presents();
    const int colour_presents = device.colour_presents();
    step.act(g);
    EXPECT_EQ(device.presents(), presents + step.presents) << step.what;
    EXPECT_EQ(device.colour_presents(), colour_presents + step.colour_presents) << step.what;
  }
}

TEST_F(SystemTest, DrawingOnTheHiddenPagePresentsNothingUntilItIsShown) {
  Start();
  const int presents = device.presents();
  g.SetActivePage(1);
  g.SetFillStyle(FillStyle::kSolid, 1);
  g.Bar(0, 0, 639, 349);
  g.SetColour(9);
  g.Line(0, 0, 100, 100);
  g.DrawText(10, 10, "Orvanta");
  g.FloodFill(200, 100, 9);
  EXPECT_EQ(device.presents(), presents);

  g.SetVisualPage(1);
  // Four drawings on the hidden page add up to one present, made when the page is shown.
  EXPECT_EQ(device.presents(), presents + 1);
  // The bar painted this point in colour 1, and the line and the text stay far from it. On page 0
  // the same point is still 0.
  EXPECT_EQ(device.ShownPixel(600, 300), 1);
  g.SetVisualPage(1);  // already shown
  EXPECT_EQ(device.presents(), presents + 1);

  g.SetVisualPage(0);
  EXPECT_EQ(device.ShownPixel(600, 300), 0);
}

TEST_F(SystemTest, EachDrawingOperationOnTheShownPagePresentsOnce) {
  Start();
  int presents = device.presents();
  // Comes after the count was taken, so it also shows that changing a setting presents nothing.
  g.SetTextStyle(FontId::kSmall, TextDirection::kHorizontal, 5);
  struct Step {
    const char* name;
    void (*draw)(Graphics&);
  };
  const Step steps[] = {
      {"pixel", [](Graphics& gr) { gr.PutPixel(1, 1, 2); }},
      {"line", [](Graphics& gr) { gr.Line(0, 0, 639, 349); }},
      {"rectangle", [](Graphics& gr) { gr.Rectangle(5, 5, 50, 50); }},
      {"bar", [](Graphics& gr) { gr.Bar(60, 60, 70, 70); }},
      {"flood fill", [](Graphics& gr) { gr.FloodFill(20, 30, 15); }},
      {"text", [](Graphics& gr) { gr.DrawText(100, 100, "MOMENT"); }},
      {"clear", [](Graphics& gr) { gr.ClearActivePage(); }},
  };
  for (const Step& step : steps) {
    step.draw(g);
    // The expected count is a running total. A call that presents twice, or not at all, fails at
    // its own step.
    EXPECT_EQ(device.presents(), ++presents) << step.name;
  }
}

TEST_F(SystemTest, SettingsAndTheirDefaults) {
  g.SetColour(3);
  g.SetBackground(5);
  g.SetFillStyle(FillStyle::kEmpty, 7);
  g.SetLineStyle(LineStyle::kDotted, kThickWidth);
  g.SetWriteMode(WriteMode::kXor);
  g.SetTextStyle(FontId::kGothic, TextDirection::kVertical, 12);
  // A size above the largest is cut down to 10 and not refused.
  EXPECT_EQ(g.text_style().size, 10);
  // The call is refused as a whole: the valid style in it is not taken over either, so the line
  // stays dotted.
  g.SetLineStyle(LineStyle::kSolid, 2);  // no such width: nothing changes
  EXPECT_EQ(g.GraphicsResult(), error::kGeneralError);
  EXPECT_EQ(g.thickness(), kThickWidth);
  EXPECT_EQ(g.line_style(), LineStyle::kDotted);
  g.SetTextStyle(static_cast<FontId>(7), TextDirection::kHorizontal, 1);
  EXPECT_EQ(g.GraphicsResult(), error::kInvalidFontNumber);
  EXPECT_EQ(g.text_style().font, FontId::kGothic);
  g.SetActivePage(1);
  // There are pages 0 and 1, so 2 is refused and page 0 stays the one shown.
  g.SetVisualPage(2);
  EXPECT_EQ(g.GraphicsResult(), error::kGeneralError);

  g.ResetSettings();
  EXPECT_EQ(g.colour(), 15);
  EXPECT_EQ(g.background(), 0);
  EXPECT_EQ(g.fill_style(), FillStyle::kSolid);
  EXPECT_EQ(g.fill_colour(), 15);
  EXPECT_EQ(g.line_style(), LineStyle::kSolid);
  EXPECT_EQ(g.thickness(), kNormalWidth);
  EXPECT_EQ(g.write_mode(), WriteMode::kCopy);
  EXPECT_EQ(g.text_style().font, FontId::kDefault);
  EXPECT_EQ(g.text_style().size, 1);
  EXPECT_EQ(g.active_page(), 1);  // pages are not settings
  EXPECT_EQ(g.visual_page(), 0);
}

// The colour number has six bits. Bits 0 to 2 add 0xAA to blue, green and red, and bits 3 to 5 add
// 0x55 to the same three. For example, 20 is 16 + 4, which gives green 0x55 and red 0xAA, and 36
// is 32 + 4, which gives red 0xFF.
TEST(EgaColours, EachChannelHasFourLevels) {
  struct Case {
    int ega;
    Rgb rgb;
  };
  for (const Case c :
       {Case{0, {0, 0, 0}}, Case{1, {0, 0, 0xAA}}, Case{20, {0xAA, 0x55, 0}},
        Case{7, {0xAA, 0xAA, 0xAA}}, Case{56, {0x55, 0x55, 0x55}}, Case{59, {0x55, 0xFF, 0xFF}},
        Case{62, {0xFF, 0xFF, 0x55}}, Case{63, {0xFF, 0xFF, 0xFF}}, Case{36, {0xFF, 0, 0}}}) {
    EXPECT_EQ(EgaToRgb(c.ega), c.rgb) << c.ega;
  }
}

}  // namespace
}  // namespace orvanta::graphics
