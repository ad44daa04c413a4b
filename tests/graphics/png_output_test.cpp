// SPDX-License-Identifier: GPL-2.0-or-later
// A page written as PNG and read back with libpng: indexed at 4 bits, 16 entries, colour
// numbers, and the pixels' 4:3 shape; pictures of other sizes, alone or on a transparent
// canvas, and of fewer colours at fewer bits.
#include "platform/graphics/png_output.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/testing/graphics_rig.h"

namespace orvanta::graphics {
namespace {

// Writes pictures with WritePagePng and EncodeIndexedPng, then decodes them independently with
// libpng to compare header, palette, transparency and pixels. Both ReadPng forms end in the one
// that takes bytes, which feeds libpng through ReadBytes and copies what it finds into a ReadBack.
// A failed decode gives a default ReadBack, so its zero width fails the checks. A unit of -1 means
// the file has no pHYs chunk.
struct ReadBack {
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  png_uint_32 x_per_unit = 0, y_per_unit = 0;
  int unit = -1;
  std::vector<png_color> palette;
  std::vector<png_byte> alpha;  // the tRNS chunk's
  std::vector<std::vector<png_byte>> rows;
};

// Refers to the caller's bytes without copying them, so they must outlive the decode. The next
// unread byte is at offset at.
struct Reading {
  const std::vector<std::uint8_t>& bytes;
  std::size_t at = 0;
};

void ReadBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
  // Comparing with what is left cannot overflow, since at never passes the size. png_error does
  // not return: it jumps back to the setjmp in ReadPng.
  if (reading->bytes.size() - reading->at < length) png_error(png, "truncated");
  std::memcpy(data, reading->bytes.data() + reading->at, length);
  reading->at += length;
}

ReadBack ReadPng(const std::vector<std::uint8_t>& bytes) {
  ReadBack out;
  Reading reading{bytes};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // Must be set before the first read. An error in a later libpng call comes back here with a
  // nonzero value, and both structs are freed before the empty result is returned.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return {};
  }
  png_set_read_fn(png, &reading, ReadBytes);
  png_read_info(png, info);
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  out.bit_depth = png_get_bit_depth(png, info);
  out.colour_type = png_get_color_type(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  // The colours belong to libpng's structs, so they are copied before those are destroyed. The
  // same goes for the alpha values below.
  if (png_get_PLTE(png, info, &colours, &count) != 0) out.palette.assign(colours, colours + count);
  // Without a pHYs chunk this leaves the three values as they were, which is how unit stays -1.
  png_get_pHYs(png, info, &out.x_per_unit, &out.y_per_unit, &out.unit);
  png_bytep alpha = nullptr;
  int alpha_count = 0;
  if (png_get_tRNS(png, info, &alpha, &alpha_count, nullptr) != 0) {
    out.alpha.assign(alpha, alpha + alpha_count);
  }
  // One byte a pixel, whatever the depth in the file.
  png_set_packing(png);
  // Has to come after png_set_packing and before png_get_rowbytes, so that the row size counts
  // unpacked pixels: 640 bytes for a 640-pixel row, not the 320 it takes at 4 bits.
  png_read_update_info(png, info);
  out.rows.assign(out.height, std::vector<png_byte>(png_get_rowbytes(png, info)));
  for (auto& row : out.rows) png_read_row(png, row.data(), nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return out;
}

ReadBack ReadPng(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration. A file that
  // cannot be opened gives no bytes, and the decode then ends as truncated.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  return ReadPng(bytes);
}

TEST(PngOutput, RoundTripKeepsColourNumbersAndThePaletteInForce) {
  testing::GraphicsRig rig;
  Graphics& g = rig.graphics;
  // Sixteen bars of 40 pixels fill the width: colour 15 covers x 600 to 639.
  for (int colour = 0; colour < 16; ++colour) {
    g.SetFillStyle(FillStyle::kSolid, colour);
    g.Bar(colour * 40, 0, colour * 40 + 39, 349);
  }
  // Makes the last byte of the last row hold two different colours, 15 and 3, so that swapped
  // halves would show.
  g.PutPixel(639, 349, 3);
  // Changes only what entry 11 looks like; the pixels must still read back as 11.
  g.SetPalette(11, 62);
  const std::string path =
      (std::filesystem::temp_directory_path() / "orvanta_png_round_trip.png").string();
  std::string error;
  ASSERT_TRUE(WritePagePng(g.page(0), g.palette(), path, &error)) << error;

  const ReadBack png = ReadPng(path);
  // Removed before the checks, since a failing ASSERT leaves the test at once.
  std::filesystem::remove(path);
  EXPECT_EQ(png.width, 640u);
  EXPECT_EQ(png.height, 350u);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png.bit_depth, 4);
  // 640 x 350 on a 4:3 screen: each pixel (3 / 350) / (4 / 640) = 48 / 35 times as high as wide.
  EXPECT_EQ(png.unit, PNG_RESOLUTION_UNKNOWN);
  // The ratio is cross-multiplied to stay in whole numbers: x to y must be 48 to 35.
  EXPECT_EQ(png.x_per_unit * 35, png.y_per_unit * 48) << png.x_per_unit << ":" << png.y_per_unit;
  ASSERT_EQ(png.palette.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    const Rgb rgb = EgaToRgb(g.palette()[i]);
    EXPECT_EQ(png.palette[i].red, rgb.r) << i;
    EXPECT_EQ(png.palette[i].green, rgb.g) << i;
    EXPECT_EQ(png.palette[i].blue, rgb.b) << i;
  }
  EXPECT_EQ(png.palette[11].blue, 0x55);  // yellow, not the default light cyan
  ASSERT_EQ(png.rows.size(), 350u);
  for (int x = 0; x < 640; ++x) {
    const int expected = x / 40;
    ASSERT_EQ(png.rows[0][static_cast<std::size_t>(x)], expected) << "x " << x;
  }
  // The two pixels of a byte in their order: the left one in the high bits.
  EXPECT_EQ(png.rows[349][638], 15);
  EXPECT_EQ(png.rows[349][639], 3);
}

TEST(PngOutput, PicturesOfAnySizeKeepTheirColourNumbersAndPadTransparently) {
  const struct {
    const char* what;
    // A canvas of 0 by 0 leaves the picture at its own size.
    int width_px, height_px, canvas_width_px, canvas_height_px;
    int colour_count;
    // The smallest of 1, 2, 4 and 8 bits that can number the colours and the padding entry: two
    // colours and padding make 3 entries and need 2 bits, sixteen and padding make 17 and need 8.
    int bit_depth;
    int padding_entry;  // the transparent one; -1: none
  } cases[] = {
      {"an odd width alone", 5, 3, 0, 0, 16, 4, -1},
      // 15 pixels of 16 colours leave entry 12 free.
      {"on a larger canvas, an entry free", 5, 3, 8, 4, 16, 4, 12},
      {"on a larger canvas, an odd one", 5, 3, 9, 4, 16, 4, 12},
      {"wider only, the first free entry", 6, 2, 7, 2, 16, 4, 5},
      {"every colour used, on a larger canvas", 8, 2, 9, 3, 16, 8, 16},
      {"two colours, a row's byte and a bit over", 9, 3, 0, 0, 2, 1, -1},
      {"four colours, a row's last byte part filled", 7, 2, 0, 0, 4, 2, -1},
      {"three colours", 4, 2, 0, 0, 3, 2, -1},
      {"twelve colours", 5, 2, 0, 0, 12, 4, -1},
      {"two colours padded take the entry after them", 5, 3, 8, 4, 2, 2, 2},
      {"four colours padded need a fifth", 7, 3, 9, 4, 4, 4, 4},
  };
  Palette palette = kDefaultPalette;
  palette[11] = 62;
  for (const auto& c : cases) {
    std::vector<std::uint8_t> colours;
    for (int i = 0; i < c.width_px * c.height_px; ++i) {
      // Steps of 7 from 3 visit all 16 colours before repeating. The 12 pixels of the 6 by 2
      // picture miss 5, 7, 12 and 14, so the padding takes 5, the lowest.
      colours.push_back(static_cast<std::uint8_t>((i * 7 + 3) % c.colour_count));
    }
    IndexedPicture picture;
    picture.colours = colours.data();
    picture.width_px = c.width_px;
    picture.height_px = c.height_px;
    picture.canvas_width_px = c.canvas_width_px;
    picture.canvas_height_px = c.canvas_height_px;
    picture.screen_aspect = false;
    picture.compression_level = 1;
    picture.colour_count = c.colour_count;
    std::vector<std::uint8_t> bytes{1, 2, 3};  // replaced, not appended to
    ASSERT_TRUE(EncodeIndexedPng(picture, palette, bytes)) << c.what;
    const ReadBack png = ReadPng(bytes);
    const int canvas_width = std::max(c.width_px, c.canvas_width_px);
    const int canvas_height = std::max(c.height_px, c.canvas_height_px);
    ASSERT_EQ(png.width, static_cast<png_uint_32>(canvas_width)) << c.what;
    ASSERT_EQ(png.height, static_cast<png_uint_32>(canvas_height)) << c.what;
    EXPECT_EQ(png.bit_depth, c.bit_depth) << c.what;
    EXPECT_EQ(png.unit, -1) << c.what << ": square pixels have no pHYs";
    const bool padded = c.padding_entry >= 0;
    // Only the entries the pixels use, in their places, and the padding's.
    ASSERT_EQ(png.palette.size(),
              static_cast<std::size_t>(std::max(c.colour_count, c.padding_entry + 1)))
        << c.what;
    // The smallest palettes have no entry 11 to look at.
    if (png.palette.size() > 11) {
      EXPECT_EQ(png.palette[11].blue, 0x55) << c.what;
    }
    const Rgb first = EgaToRgb(palette[1]);
    EXPECT_EQ(png.palette[1].blue, first.b) << c.what;
    if (padded) {
      // Opaque but the padding's; those after the chunk are opaque too.
      ASSERT_EQ(png.alpha.size(), static_cast<std::size_t>(c.padding_entry + 1)) << c.what;
      for (int i = 0; i < c.padding_entry; ++i) {
        EXPECT_EQ(png.alpha[static_cast<std::size_t>(i)], 0xFF) << c.what << " entry " << i;
      }
      EXPECT_EQ(png.alpha.back(), 0) << c.what;
    } else {
      EXPECT_TRUE(png.alpha.empty()) << c.what;
    }
    for (int y = 0; y < canvas_height; ++y) {
      for (int x = 0; x < canvas_width; ++x) {
        const bool inside = x < c.width_px && y < c.height_px;
        // The source rows follow each other without gaps: in a picture 5 wide, x 4 of row 2 is
        // byte 14. An unpadded canvas is no larger than its picture, so the -1 is never expected
        // of a pixel.
        const int expected =
            inside ? colours[static_cast<std::size_t>(y * c.width_px + x)] : c.padding_entry;
        EXPECT_EQ(png.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], expected)
            << c.what << " at " << x << "," << y;
      }
    }
  }
}

TEST(PngOutput, AnUnwritablePathIsReported) {
  testing::GraphicsRig rig;
  std::string error;
  EXPECT_FALSE(WritePagePng(rig.graphics.page(0), rig.graphics.palette(),
                            "/nonexistent-folder/page.png", &error));
  // Only the path is required in the message, not its exact wording.
  EXPECT_NE(error.find("/nonexistent-folder/page.png"), std::string::npos);
}

}  // namespace
}  // namespace orvanta::graphics
