// SPDX-License-Identifier: GPL-2.0-or-later
// The blink's animated GIF, decoded again by giflib: a frame a step in the step's time, the
// blinking entry in each step's colour from the first step asked, every other pixel in its
// entry's colour, the padding transparent, looping for ever.
#include "platform/terminal/gif_animation.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace orvanta::terminal {
namespace {

// The bytes are held by reference, so the vector must outlive the reader; at is how many have been
// read.
struct Reader {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
};

// giflib's input callback. Near the end it copies only what is left and returns that smaller
// count, which giflib takes as a failed read, so a cut-off file fails to decode.
int ReadFrom(GifFileType* gif, GifByteType* data, int size) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  const std::size_t n = std::min(static_cast<std::size_t>(size), reader->bytes.size() - reader->at);
  std::memcpy(data, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

// A frame's own colour map goes before the file's shared one, so the check holds whichever of the
// two the encoder writes.
graphics::Rgb ColourAt(const GifFileType* gif, int frame, int x, int y) {
  const SavedImage& image = gif->SavedImages[frame];
  const ColorMapObject* map =
      image.ImageDesc.ColorMap != nullptr ? image.ImageDesc.ColorMap : gif->SColorMap;
  const int index = image.RasterBits[y * image.ImageDesc.Width + x];
  const GifColorType& c = map->Colors[index];
  return {c.Red, c.Green, c.Blue};
}

TEST(BlinkingPartGif, AFrameAStepInItsColourLoopingForEver) {
  // 6 x 3 pixels: entry 11 in the middle column pair, entries 1 and 7 around it.
  const std::vector<std::uint8_t> colours = {1,  1, 11, 11, 7, 7, 1, 1, 11,
                                             11, 7, 7,  1,  1, 1, 1, 7, 7};
  const std::vector<std::uint8_t> cycle = {62, 59, 58, 59, 58, 59};
  // Columns 6 and 7 and row 3 are the padding.
  const BlinkingPart part{colours.data(), 6, 3, 8, 4};  // padded to 8 x 4
  std::vector<std::uint8_t> file;
  // The cycle starts at step 2, so the six frames take the steps 2, 3, 4, 5, 0, 1.
  ASSERT_TRUE(EncodeBlinkingPart(part, graphics::kDefaultPalette, 11, cycle, 2,
                                 std::chrono::milliseconds(150), file));
  ASSERT_GE(file.size(), 6u);
  EXPECT_EQ(std::string(file.begin(), file.begin() + 6), "GIF89a");

  Reader reader{file};
  int error = 0;
  // The decoder keeps the pointer to the reader, which must therefore live until DGifCloseFile.
  GifFileType* gif = DGifOpen(&reader, &ReadFrom, &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SWidth, 8);
  EXPECT_EQ(gif->SHeight, 4);
  ASSERT_EQ(gif->ImageCount, 6);
  bool loops_for_ever = false;
  // giflib keeps the application block and its data as neighbours, so they are looked at in pairs.
  // The bound i + 1 keeps the second one inside the array, also when there are no blocks.
  for (int i = 0; i + 1 < gif->SavedImages[0].ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = gif->SavedImages[0].ExtensionBlocks[i];
    const ExtensionBlock& data = gif->SavedImages[0].ExtensionBlocks[i + 1];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3) {
      // After the leading 1 come the two bytes of the loop count, low byte first; a count of 0
      // means without end.
      loops_for_ever = data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
    }
  }
  EXPECT_TRUE(loops_for_ever);
  for (int frame = 0; frame < gif->ImageCount; ++frame) {
    GraphicsControlBlock control{};
    ASSERT_EQ(DGifSavedExtensionToGCB(gif, frame, &control), GIF_OK);
    // GIF counts delays in hundredths of a second, so 150 ms is 15.
    EXPECT_EQ(control.DelayTime, 15) << frame;
    EXPECT_NE(control.TransparentColor, NO_TRANSPARENT_COLOR) << frame;
    const SavedImage& image = gif->SavedImages[frame];
    EXPECT_EQ(image.ImageDesc.Width, 8);
    EXPECT_EQ(image.ImageDesc.Height, 4);
    // Frame 0 shows cycle[2], which is 58, and frame 4 wraps round to cycle[0], which is 62.
    const int step_colour = cycle[static_cast<std::size_t>((2 + frame) % 6)];
    EXPECT_EQ(ColourAt(gif, frame, 2, 0), graphics::EgaToRgb(step_colour)) << frame;
    EXPECT_EQ(ColourAt(gif, frame, 3, 1), graphics::EgaToRgb(step_colour)) << frame;
    EXPECT_EQ(ColourAt(gif, frame, 0, 0), graphics::EgaToRgb(graphics::kDefaultPalette[1]));
    EXPECT_EQ(ColourAt(gif, frame, 5, 2), graphics::EgaToRgb(graphics::kDefaultPalette[7]));
    // This pixel lies in a blinking column but holds entry 1, so it must keep its colour: the
    // entry decides what blinks, not the place.
    EXPECT_EQ(ColourAt(gif, frame, 3, 2), graphics::EgaToRgb(graphics::kDefaultPalette[1]));
    for (const auto& [x, y] : {std::pair{6, 0}, std::pair{7, 3}, std::pair{0, 3}}) {
      // The index itself is compared, since a transparent pixel's colour in the map says nothing
      // about whether it shows.
      EXPECT_EQ(image.RasterBits[y * 8 + x], control.TransparentColor) << x << "," << y;
    }
  }
  DGifCloseFile(gif, &error);
}

}  // namespace
}  // namespace orvanta::terminal
