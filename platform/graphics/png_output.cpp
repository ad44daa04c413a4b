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
constexpr int kBitsPerPixel = 4;  // 16 colours: two pixels a byte, the left one high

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
  int padding_entry = 0;  // the transparent one, when padded
  int entries = kColourCount;
  int bit_depth = kBitsPerPixel;
};

// The first palette entry the pixels do not use (kColourCount when they use every one).
int UnusedEntry(const IndexedPicture& picture) {
  if (picture.colour_count < kColourCount) return std::max(picture.colour_count, 1);
  bool used[kColourCount] = {};
  const std::size_t count =
      static_cast<std::size_t>(picture.width_px) * static_cast<std::size_t>(picture.height_px);
  for (std::size_t i = 0; i < count; ++i) used[picture.colours[i] & 0x0F] = true;
  return static_cast<int>(std::find(used, used + kColourCount, false) - used);
}

Canvas CanvasOf(const IndexedPicture& picture) {
  Canvas canvas;
  canvas.width_px = std::max(picture.width_px, picture.canvas_width_px);
  canvas.height_px = std::max(picture.height_px, picture.canvas_height_px);
  canvas.padded = canvas.width_px > picture.width_px || canvas.height_px > picture.height_px;
  canvas.entries = std::clamp(picture.colour_count, 1, kColourCount);
  if (canvas.padded) {
    // The padding takes an entry the pixels leave free, so that it costs no more bits a
    // pixel; only a picture of all 16 colours needs a 17th, and 8 bits.
    canvas.padding_entry = UnusedEntry(picture);
    canvas.entries = std::max(canvas.entries, canvas.padding_entry + 1);
  }
  canvas.bit_depth = canvas.entries <= 2              ? 1
                     : canvas.entries <= 4            ? 2
                     : canvas.entries <= kColourCount ? kBitsPerPixel
                                                      : 8;
  return canvas;
}

// One row of the file: the picture's colour numbers (width of them, or none below the
// picture) and the padding entry up to the canvas's width, bit_depth bits each, the first
// in the highest bits of its byte, a last byte's rest 0.
void PackRow(const std::uint8_t* pixels, int width, const Canvas& canvas,
             std::vector<png_byte>& row) {
  const int depth = canvas.bit_depth;
  const auto padding = static_cast<png_byte>(canvas.padding_entry);
  if (depth == 8) {
    for (int x = 0; x < width; ++x) row[static_cast<std::size_t>(x)] = pixels[x] & 0x0F;
    std::fill(row.begin() + width, row.end(), padding);
    return;
  }
  if (depth == kBitsPerPixel) {
    int x = 0;
    for (; x + 1 < width; x += 2) {
      row[static_cast<std::size_t>(x / 2)] =
          static_cast<png_byte>(((pixels[x] & 0x0F) << 4) | (pixels[x + 1] & 0x0F));
    }
    // The row's end, if any: an odd width's last pixel, then the padding.
    for (; x < canvas.width_px; x += 2) {
      const int left = x < width ? pixels[x] & 0x0F : padding;
      int right = 0;
      if (x + 1 < canvas.width_px) right = x + 1 < width ? pixels[x + 1] & 0x0F : padding;
      row[static_cast<std::size_t>(x / 2)] = static_cast<png_byte>((left << 4) | right);
    }
    return;
  }
  const int per_byte = 8 / depth;
  const int mask = (1 << depth) - 1;
  std::fill(row.begin(), row.end(), png_byte{0});
  for (int x = 0; x < canvas.width_px; ++x) {
    const int value = x < width ? pixels[x] & mask : padding;
    const int shift = 8 - depth * (x % per_byte + 1);
    row[static_cast<std::size_t>(x / per_byte)] |= static_cast<png_byte>(value << shift);
  }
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
  png_set_PLTE(png, info, colours, canvas.entries);
  if (canvas.padded) {
    // Every entry opaque but the padding's (the entries after the chunk's are opaque).
    png_byte alpha[kColourCount + 1];
    std::fill(alpha, alpha + canvas.padding_entry, png_byte{0xFF});
    alpha[canvas.padding_entry] = 0;
    png_set_tRNS(png, info, alpha, canvas.padding_entry + 1, nullptr);
  }
  png_write_info(png, info);
  // Indexed rows need no filter: the colour numbers of neighbours do not predict each other.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  const int width = picture.width_px;
  const std::uint8_t* pixels = picture.colours;
  for (int y = 0; y < picture.height_px; ++y, pixels += width) {
    PackRow(pixels, width, canvas, row);
    png_write_row(png, row.data());
  }
  if (canvas.height_px > picture.height_px) {
    PackRow(nullptr, 0, canvas, row);
    for (int y = picture.height_px; y < canvas.height_px; ++y) png_write_row(png, row.data());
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
