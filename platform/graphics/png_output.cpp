// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/graphics/png_output.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace orvanta::graphics {

namespace {

// The 640 x 350 page fills a 4:3 screen, so its pixels are 48/35 (1.37) times as high as
// wide: 48 pixels a unit across against 35 down.
constexpr png_uint_32 kPixelsPerUnitX = 48;
constexpr png_uint_32 kPixelsPerUnitY = 35;
constexpr int kBitsPerPixel = 4;        // 16 colours: two pixels a byte, the left one high
constexpr int kPaddedBitsPerPixel = 8;  // 16 colours and the transparent entry

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

void SetError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

// Where the encoder puts its bytes.
struct EncoderOutput {
  std::vector<std::uint8_t>& bytes;
};

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto& bytes = static_cast<EncoderOutput*>(png_get_io_ptr(png))->bytes;
  bytes.insert(bytes.end(), data, data + length);
}

void NoFlush(png_structp) {}

// libpng's own messages are not for the user: an encoder that gives up (only for want of
// memory) is told in the program's words, and its warnings are not printed.
[[noreturn]] void GiveUp(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

namespace {

struct Canvas {
  int width_px = 0;
  int height_px = 0;
  bool padded = false;
  int bit_depth = kBitsPerPixel;
};

Canvas CanvasOf(const IndexedPicture& picture) {
  Canvas canvas;
  canvas.width_px = std::max(picture.width_px, picture.canvas_width_px);
  canvas.height_px = std::max(picture.height_px, picture.canvas_height_px);
  canvas.padded = canvas.width_px > picture.width_px || canvas.height_px > picture.height_px;
  canvas.bit_depth = canvas.padded               ? kPaddedBitsPerPixel
                     : picture.colour_count <= 2 ? 1
                     : picture.colour_count <= 4 ? 2
                                                 : kBitsPerPixel;
  return canvas;
}

// Everything between the encoder's making and its end; apart from the function that
// catches libpng's longjmp, so that none of its variables can be clobbered by it.
[[gnu::noinline]] void WritePicture(png_structp png, png_infop info, const IndexedPicture& picture,
                                    const Canvas& canvas, const Palette& palette,
                                    std::vector<png_byte>& row) {
  if (picture.compression_level >= 0) png_set_compression_level(png, picture.compression_level);
  // The colour numbers are masked to the palette's entries: libpng's check of every index
  // (a fifth of a terminal picture's time) finds nothing.
  png_set_check_for_invalid_index(png, 0);
  png_set_IHDR(png, info, static_cast<png_uint_32>(canvas.width_px),
               static_cast<png_uint_32>(canvas.height_px), canvas.bit_depth, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (picture.screen_aspect) {
    png_set_pHYs(png, info, kPixelsPerUnitX, kPixelsPerUnitY, PNG_RESOLUTION_UNKNOWN);
  }
  png_color colours[kColourCount + 1] = {};
  for (int i = 0; i < kColourCount; ++i) {
    const Rgb rgb = EgaToRgb(palette[static_cast<std::size_t>(i)]);
    colours[i] = {rgb.r, rgb.g, rgb.b};
  }
  const int entries = std::clamp(picture.colour_count, 1, kColourCount);
  png_set_PLTE(png, info, colours, canvas.padded ? kColourCount + 1 : entries);
  if (canvas.padded) {
    // Every entry opaque but the last, the padding's.
    png_byte alpha[kColourCount + 1];
    std::fill(alpha, alpha + kColourCount, png_byte{0xFF});
    alpha[kColourCount] = 0;
    png_set_tRNS(png, info, alpha, kColourCount + 1, nullptr);
  }
  png_write_info(png, info);
  // Indexed rows need no filter: the colour numbers of neighbours do not predict each other.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  const int width = picture.width_px;
  const std::uint8_t* pixels = picture.colours;
  if (canvas.padded) {
    std::fill(row.begin(), row.end(), static_cast<png_byte>(kColourCount));
    for (int y = 0; y < picture.height_px; ++y, pixels += width) {
      for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = pixels[x] & 0x0F;
      png_write_row(png, row.data());
    }
    std::fill(row.begin(), row.end(), static_cast<png_byte>(kColourCount));
    for (int y = picture.height_px; y < canvas.height_px; ++y) png_write_row(png, row.data());
  } else if (canvas.bit_depth < kBitsPerPixel) {
    // The first pixel in the highest bits of each byte; a row's last byte padded with 0.
    const int depth = canvas.bit_depth;
    const int per_byte = 8 / depth;
    const int mask = (1 << depth) - 1;
    for (int y = 0; y < picture.height_px; ++y, pixels += width) {
      std::fill(row.begin(), row.end(), png_byte{0});
      for (int x = 0; x < width; ++x) {
        const int shift = 8 - depth * (x % per_byte + 1);
        row[static_cast<std::size_t>(x / per_byte)] |=
            static_cast<png_byte>((pixels[x] & mask) << shift);
      }
      png_write_row(png, row.data());
    }
  } else {
    for (int y = 0; y < picture.height_px; ++y, pixels += width) {
      for (int x = 0; 2 * x + 1 < width; ++x) {
        row[static_cast<std::size_t>(x)] =
            static_cast<png_byte>(((pixels[2 * x] & 0x0F) << 4) | (pixels[2 * x + 1] & 0x0F));
      }
      // An odd width's last pixel stands alone in the high half.
      if (width % 2 != 0) row.back() = static_cast<png_byte>((pixels[width - 1] & 0x0F) << 4);
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, nullptr);
}

}  // namespace

bool EncodeIndexedPng(const IndexedPicture& picture, const Palette& palette,
                      std::vector<std::uint8_t>& out, std::string* error) {
  out.clear();
  const Canvas canvas = CanvasOf(picture);
  std::vector<png_byte> row(static_cast<std::size_t>(canvas.width_px * canvas.bit_depth + 7) / 8);
  EncoderOutput output{out};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, IgnoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    SetError(error, "out of memory for the PNG encoder");
    return false;
  }
  // libpng reports its errors by longjmp; nothing with a destructor is made between here
  // and the calls below (the bytes live outside, reached through libpng's pointers).
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    out.clear();
    SetError(error, "out of memory for the PNG encoder");
    return false;
  }
  png_set_write_fn(png, &output, AppendBytes, NoFlush);
  WritePicture(png, info, picture, canvas, palette, row);
  png_destroy_write_struct(&png, &info);
  return true;
}

std::vector<std::uint8_t> EncodePagePng(const Page& page, const Palette& palette,
                                        std::string* error) {
  std::vector<std::uint8_t> bytes;
  EncodeIndexedPng({page.data()}, palette, bytes, error);
  return bytes;
}

bool WritePagePng(const Page& page, const Palette& palette, const std::string& path,
                  std::string* error) {
  const std::vector<std::uint8_t> bytes = EncodePagePng(page, palette, error);
  if (bytes.empty()) return false;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size() ||
      std::fflush(file.get()) != 0) {
    SetError(error, path + ": " + std::strerror(errno));
    return false;
  }
  return true;
}

}  // namespace orvanta::graphics
