// SPDX-License-Identifier: GPL-2.0-or-later
// Every protocol's picture of a page decoded again: the page's pixels in its palette's
// colours, exactly, at the page's size and at any scale; and the recolourings of a blink step drawn
// over it.
#include "platform/terminal/picture_encoder.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/terminal/chafa/protocol_guess.h"
#include "platform/terminal/kitty_encoder.h"
#include "tests/sixel/picture_decoder.h"

namespace orvanta::terminal {
namespace {

using testing::DecodedImage;

// Vertical stripes of all sixteen colours, a diagonal of colour 15 and single pixels of
// colour 11 on a row of colour 1: the details a scaler would blur.
std::unique_ptr<graphics::Page> DetailedPage() {
  // The returned page holds palette entry numbers, not colours, one byte a pixel in row order.
  auto page = std::make_unique<graphics::Page>();
  for (int y = 0; y < graphics::kHeightPx; ++y) {
    for (int x = 0; x < graphics::kWidthPx; ++x) {
      // Sixteen stripes of 40 pixels: x = 0 to 39 is entry 0 and x = 600 to 639 is entry 15.
      std::uint8_t colour = static_cast<std::uint8_t>(x / 40);
      if (x == y) colour = 15;
      // Set last, so row 300 wins where it crosses the diagonal: pixel 300,300 is 11, not 15.
      // Neighbours differ along the whole row, so a picture shifted by one pixel or blended shows
      // up here.
      if (y == 300) colour = x % 2 == 0 ? 11 : 1;
      (*page)[static_cast<std::size_t>(y * graphics::kWidthPx + x)] = colour;
    }
  }
  return page;
}

// Picks the decoder that matches the protocol. Sixel leaves the switch and is decoded below it, so
// a value is returned on that path too.
DecodedImage DecodeAny(PictureProtocol protocol, const std::string& bytes) {
  switch (protocol) {
    case PictureProtocol::kKitty:
      return testing::DecodeKitty(bytes);
    case PictureProtocol::kIterm:
      return testing::DecodeIterm(bytes);
    case PictureProtocol::kSixel:
      break;
  }
  return testing::Decode(bytes);
}

// The page pixel that picture pixel at (at, of size) shows: a whole factor's square, or the
// one at its centre for any other scale.
int SourceOf(int at, int size, int page_size, int factor) {
  // The second form maps the pixel's centre, (at + 0.5) * page_size / size, kept in integers by
  // doubling. From 640 to 1100, at = 1099 gives 2199 * 640 / 2200 = 639, still on the page. From
  // 640 to 500, at = 1 gives 1 and at = 2 gives 3, so page pixel 2 is skipped and not blended.
  return factor > 0 ? at / factor : (2 * at + 1) * page_size / (2 * size);
}

TEST(PictureEncoder, EveryProtocolKeepsThePagesPixelsAtEveryScale) {
  graphics::Palette palette = graphics::kDefaultPalette;
  palette[1] = 36;  // entries need not hold their default colours
  palette[11] = 62;
  const auto page = DetailedPage();
  const struct {
    ImageLayout layout;
    int factor;  // 0: not a whole one
  } sizes[] = {
      {{640, 350, 22, 80, 8, 16}, 1},    {{1280, 700, 44, 160, 8, 16}, 2},
      {{1280, 700, 39, 143, 9, 18}, 2},   // cells that divide neither side
      {{640, 350, 25, 0, 0, 0}, 1},       // the cell size unknown
      {{1100, 601, 31, 110, 10, 20}, 0},  // larger, by a fraction
      {{500, 273, 19, 63, 8, 15}, 0},     // smaller than the page
  };
  for (const PictureProtocol protocol :
       {PictureProtocol::kKitty, PictureProtocol::kIterm, PictureProtocol::kSixel}) {
    // One encoder serves all the sizes in turn, so a picture must come out right after one of
    // another size as well.
    const auto encoder = MakePictureEncoder(protocol);
    for (const auto& size : sizes) {
      const std::string what = std::string(ProtocolName(protocol)) + " at " +
                               std::to_string(size.layout.width_px) + " px";
      // Empty for each size, because DecodeKitty and DecodeIterm read the first picture they find
      // and would otherwise return an earlier size's.
      std::string out;
      encoder->Encode(*page, palette, size.layout, out);
      const DecodedImage image = DecodeAny(protocol, out);
      // iTerm2 pictures are padded to whole cells.
      ASSERT_GE(image.width_px, size.layout.width_px) << what;
      // Both lower bounds are ASSERTs because the loop below reads the image up to the layout's
      // size; a smaller image ends the test here.
      ASSERT_GE(image.height_px, size.layout.height_px) << what;
      // The padding must be less than one cell: 1280 px in cells of 9 gives 1287, below 1289. An
      // unknown cell size is 0 in the layout, so max puts 8 x 16 in its place.
      ASSERT_LT(image.width_px, size.layout.width_px + std::max(8, size.layout.cell_width_px))
          << what;
      ASSERT_LT(image.height_px, size.layout.height_px + std::max(16, size.layout.cell_height_px))
          << what;
      int wrong = 0;
      for (int y = 0; y < size.layout.height_px; ++y) {
        for (int x = 0; x < size.layout.width_px; ++x) {
          const int page_x = SourceOf(x, size.layout.width_px, graphics::kWidthPx, size.factor);
          const int page_y = SourceOf(y, size.layout.height_px, graphics::kHeightPx, size.factor);
          // Two lookups: the page pixel selects a palette entry, and the entry holds an EGA colour
          // number. A pixel of 11 is expected as EgaToRgb(62) here.
          const graphics::Rgb expected =
              graphics::EgaToRgb(palette[graphics::PixelOf(*page, page_x, page_y)]);
          // Padding lies outside the loop's range and is not compared.
          const graphics::Rgb got = image.At(x, y);
          // Sixel writes colours in whole percent, so they come back slightly off: a channel of 85
          // is sent as 33 percent, which is 84 again. PNG and raw RGB lose nothing and must match
          // exactly.
          const bool right =
              protocol == PictureProtocol::kSixel ? testing::Near(got, expected) : got == expected;
          // The count goes up for each wrong pixel, but the first three alone are reported, so a
          // broken picture does not flood the log.
          if (!right && wrong++ < 3) ADD_FAILURE() << what << ": pixel " << x << "," << y;
        }
      }
      EXPECT_EQ(wrong, 0) << what;
    }
  }
}

// A blue page with a few small things in the blinking entry 11 (a title, a name and a
// dot in a corner) and one in entry 14.
std::unique_ptr<graphics::Page> BlinkingPage() {
  auto page = std::make_unique<graphics::Page>();
  page->fill(1);
  // Both corners are included, so equal corners paint a single pixel.
  auto fill = [&](int x0, int y0, int x1, int y1, std::uint8_t colour) {
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        // One pixel in three keeps the blue background, so a redrawn part mixes changed and
        // unchanged pixels and must get both right.
        if ((x + y) % 3 != 0)
          (*page)[static_cast<std::size_t>(y * graphics::kWidthPx + x)] = colour;
      }
    }
  };
  fill(63, 23, 243, 42, 11);
  fill(491, 53, 552, 59, 11);
  // The last pixel of the page. 639 + 349 = 988 leaves 1 when divided by 3, so the pattern does
  // not drop it. It checks that a part touching both edges is found and stays inside the picture.
  fill(639, 349, 639, 349, 11);
  // Entry 14 does not blink, so these pixels must keep their colour through the steps.
  fill(198, 135, 264, 200, 14);
  return page;
}

TEST(PictureEncoder, ARecolourDrawsOnlyTheChangedPartsAndTheScreenShowsTheNewColours) {
  const auto page = BlinkingPage();
  const ImageLayout layouts[] = {
      {640, 350, 22, 80, 8, 16},
      {1100, 601, 31, 110, 10, 20},
      {1280, 700, 39, 143, 9, 18},
  };
  // The whole picture is drawn with 62, so each step changes the colour on screen, and 62 itself
  // returns at step 3.
  const int blink[] = {59, 58, 59, 62, 59, 58};
  for (const PictureProtocol protocol :
       {PictureProtocol::kKitty, PictureProtocol::kIterm, PictureProtocol::kSixel}) {
    for (const ImageLayout& layout : layouts) {
      // Encoder and screen are made anew for each layout and then kept through the steps, as both
      // carry over what was sent before.
      const auto encoder = MakePictureEncoder(protocol);
      testing::PictureScreen screen(layout.width_px, layout.height_px, layout.cell_width_px,
                                    layout.cell_height_px);
      graphics::Palette base = graphics::kDefaultPalette;
      base[11] = 62;
      std::string whole;
      encoder->Encode(*page, base, layout, whole);
      // ESC 8 puts the screen's cursor at the picture's top left. The literal is split because
      // "\x1b8" would be read as one hexadecimal escape.
      screen.Take(
          "\x1b"
          "8" +
          whole);
      graphics::Palette shown = base;
      for (std::size_t step = 0; step < std::size(blink); ++step) {
        graphics::Palette wanted = shown;
        wanted[11] = static_cast<std::uint8_t>(blink[step]);
        const std::string what = std::string(ProtocolName(protocol)) + " at " +
                                 std::to_string(layout.width_px) + " px, step " +
                                 std::to_string(step);
        std::string out;
        // base is the palette the whole picture was sent with, shown the one now on the screen,
        // wanted the next.
        ASSERT_TRUE(encoder->EncodeRecolour(*page, base, shown, wanted, layout, out)) << what;
        // By step 3 each colour of the blink has been sent once: 62 in the whole picture, 59 and
        // 58 at steps 0 and 1.
        if (protocol == PictureProtocol::kKitty && step >= 3) {
          EXPECT_EQ(out.find("a=t"), std::string::npos) << what << ": the overlay was sent before";
          EXPECT_LT(out.size(), 120u) << what;
        }
        // The screen keeps its cursor between calls and no ESC 8 is added here, so the
        // recolouring's own bytes must find their place.
        screen.Take(out);
        const DecodedImage image = screen.Shown();
        int wrong = 0;
        // The whole picture is compared, not just the blinking parts, so stray drawing and
        // leftovers of the last step are caught too.
        for (int y = 0; y < layout.height_px; ++y) {
          for (int x = 0; x < layout.width_px; ++x) {
            // Factor 0 also suits the whole scales: at 1280 px, x = 5 gives 11 * 640 / 2560 = 2,
            // the same as 5 / 2.
            const int page_x = SourceOf(x, layout.width_px, graphics::kWidthPx, 0);
            const int page_y = SourceOf(y, layout.height_px, graphics::kHeightPx, 0);
            const graphics::Rgb expected =
                graphics::EgaToRgb(wanted[graphics::PixelOf(*page, page_x, page_y)]);
            const graphics::Rgb got = image.At(x, y);
            const bool right = protocol == PictureProtocol::kSixel ? testing::Near(got, expected)
                                                                   : got == expected;
            if (!right && wrong++ < 3) ADD_FAILURE() << what << ": pixel " << x << "," << y;
          }
        }
        EXPECT_EQ(wrong, 0) << what;
        // The next step starts from this palette, while base stays that of the whole picture.
        shown = wanted;
      }
    }
  }
}

TEST(PictureEncoder, WithoutTheCellSizeARecolourIsTheWholePicture) {
  graphics::Palette wanted = graphics::kDefaultPalette;
  // The page uses entry 11, so the refusal below cannot come from having nothing to change.
  wanted[11] = 62;
  for (const PictureProtocol protocol :
       {PictureProtocol::kKitty, PictureProtocol::kIterm, PictureProtocol::kSixel}) {
    std::string out;
    // Parts are placed by cells, which a cell size of 0 rules out. The encoder returns false and
    // leaves out empty, and the caller is left to send the picture whole.
    EXPECT_FALSE(MakePictureEncoder(protocol)->EncodeRecolour(
        *BlinkingPage(), graphics::kDefaultPalette, graphics::kDefaultPalette, wanted,
        ImageLayout{640, 350, 25, 0, 0, 0}, out))
        << ProtocolName(protocol);
    EXPECT_EQ(out, "") << ProtocolName(protocol);
  }
}

TEST(PictureEncoder, KittyReplacesItsOnePictureAndLeavesTheCursorAndTheAnswersOut) {
  KittyEncoder encoder;
  const auto page = DetailedPage();
  std::string out;
  encoder.Encode(*page, graphics::kDefaultPalette, ImageLayout{}, out);
  const auto commands = testing::KittyCommands(out);
  ASSERT_GE(commands.size(), 1u);
  const auto& head = commands.front().keys;
  EXPECT_EQ(head.at("a"), "T");
  EXPECT_EQ(head.at("i"), std::to_string(KittyEncoder::kImageNumber));
  // C=1 tells kitty not to move the cursor after drawing, and q=2 silences its OK and error
  // replies, which would otherwise arrive as input.
  EXPECT_EQ(head.at("C"), "1");
  EXPECT_EQ(head.at("q"), "2");
  for (std::size_t i = 0; i < commands.size(); ++i) {
    // The kitty protocol allows at most 4096 bytes of base64 in a chunk.
    EXPECT_LE(commands[i].payload.size(), 4096u);
    // m=1 announces another chunk and m=0 ends the picture. A picture of one command must carry
    // m=0 too, since at() throws when the key is missing.
    EXPECT_EQ(commands[i].keys.at("m"), i + 1 == commands.size() ? "0" : "1");
  }
  // The picture and its overlays, with their memory.
  const auto removal = testing::KittyCommands(encoder.RemoveSequence());
  ASSERT_EQ(removal.size(), 1u + KittyEncoder::kOverlayCount);
  for (std::size_t i = 0; i < removal.size(); ++i) {
    EXPECT_EQ(removal[i].keys.at("a"), "d");
    EXPECT_EQ(removal[i].keys.at("d"), "I");
    // The overlays take the numbers right after the picture's, and the removals come in that
    // order.
    EXPECT_EQ(removal[i].keys.at("i"),
              std::to_string(KittyEncoder::kImageNumber + static_cast<int>(i)));
  }
}

TEST(PictureEncoder, ItermPicturesCoverTheirCellsExactly) {
  const auto encoder = MakePictureEncoder(PictureProtocol::kIterm);
  const struct {
    ImageLayout layout;
    int width_px, height_px;  // the padded picture's
    const char* cells;
  } cases[] = {
      {{640, 350, 22, 80, 8, 16}, 640, 352, "width=80;height=22;"},
      {{1280, 700, 39, 143, 9, 18}, 1287, 702, "width=143;height=39;"},
      {{640, 350, 23, 0, 0, 0}, 640, 352, "width=80;height=22;"},  // 8 x 16 assumed
  };
  for (const auto& c : cases) {
    std::string out, arguments;
    std::size_t png_bytes = 0;
    encoder->Encode(*DetailedPage(), graphics::kDefaultPalette, c.layout, out);
    const DecodedImage image = testing::DecodeIterm(out, &arguments, &png_bytes);
    const std::string what = arguments;
    EXPECT_EQ(image.width_px, c.width_px) << what;
    EXPECT_EQ(image.height_px, c.height_px) << what;
    EXPECT_NE(arguments.find(c.cells), std::string::npos) << what;
    // Sized in cells with the aspect free, the picture is the terminal's pixels one to one.
    EXPECT_NE(arguments.find("preserveAspectRatio=0"), std::string::npos) << what;
    EXPECT_NE(arguments.find("inline=1"), std::string::npos) << what;
    // The semicolon is part of the search, so a size that merely begins with the right digits does
    // not match.
    EXPECT_NE(arguments.find("size=" + std::to_string(png_bytes) + ";"), std::string::npos) << what;
    // The last row lies below the page in each case (351 of 350 rows, 701 of 700), so it is
    // transparent padding, which DecodePng turns black.
    EXPECT_EQ(image.At(10, c.height_px - 1), graphics::Rgb{}) << what << ": the padding";
    // The right edge is padded just in the 1287 px case. In the others it is page column 639, in
    // the stripe of entry 15.
    EXPECT_EQ(image.At(c.width_px - 1, 10), c.width_px > c.layout.width_px
                                                ? graphics::Rgb{}
                                                : graphics::EgaToRgb(graphics::kDefaultPalette[15]))
        << what;
  }
}

TEST(ProtocolGuess, TheEnvironmentNamesTheTerminal) {
  using P = PictureProtocol;
  const struct {
    std::vector<const char*> environment;
    bool kitty, iterm, sixel;
  } cases[] = {
      {{"TERM=xterm-kitty"}, true, false, false},
      {{"TERM=xterm-256color", "TERM_PROGRAM=iTerm.app"}, false, true, false},
      {{"TERM=foot"}, false, false, true},
      {{"TERM=linux"}, false, false, false},
      {{"TERM=screen"}, false, false, false},
      {{}, false, false, false},
  };
  for (const auto& c : cases) {
    std::vector<const char*> envp = c.environment;
    // The list must end in a null pointer, as envp does; the empty case is then that pointer
    // alone.
    envp.push_back(nullptr);
    const std::vector<P> guessed = GuessProtocols(envp.data());
    // Looks for membership and ignores the order of the guesses.
    auto has = [&](P p) { return std::find(guessed.begin(), guessed.end(), p) != guessed.end(); };
    // front() is not allowed on an empty vector, so that case gets a name of its own.
    const std::string what = c.environment.empty() ? "nothing" : c.environment.front();
    EXPECT_EQ(has(P::kKitty), c.kitty) << what;
    EXPECT_EQ(has(P::kIterm), c.iterm) << what;
    EXPECT_EQ(has(P::kSixel), c.sixel) << what;
  }
}

}  // namespace
}  // namespace orvanta::terminal
