// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/graphics/png_output.h"

#include <png.h>

#include <array>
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
  std::vector<std::uint8_t> bytes;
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

std::vector<std::uint8_t> EncodePagePng(const Page& page, const Palette& palette,
                                        std::string* error) {
  EncoderOutput output;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, GiveUp, IgnoreWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    SetError(error, "out of memory for the PNG encoder");
    return {};
  }
  // libpng reports its errors by longjmp; nothing with a destructor is made between here
  // and the calls below (output lives outside, reached through libpng's pointers).
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    SetError(error, "out of memory for the PNG encoder");
    return {};
  }
  png_set_write_fn(png, &output, AppendBytes, NoFlush);
  png_set_IHDR(png, info, kWidthPx, kHeightPx, kBitsPerPixel, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_pHYs(png, info, kPixelsPerUnitX, kPixelsPerUnitY, PNG_RESOLUTION_UNKNOWN);
  png_color colours[kColourCount];
  for (int i = 0; i < kColourCount; ++i) {
    const Rgb rgb = EgaToRgb(palette[static_cast<std::size_t>(i)]);
    colours[i] = {rgb.r, rgb.g, rgb.b};
  }
  png_set_PLTE(png, info, colours, kColourCount);
  png_write_info(png, info);
  // Indexed rows need no filter: the colour numbers of neighbours do not predict each other.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  std::array<png_byte, kWidthPx / 2> row{};
  for (int y = 0; y < kHeightPx; ++y) {
    const std::uint8_t* pixels = page.data() + static_cast<std::size_t>(y) * kWidthPx;
    for (std::size_t x = 0; x < row.size(); ++x) {
      row[x] = static_cast<png_byte>(((pixels[2 * x] & 0x0F) << 4) | (pixels[2 * x + 1] & 0x0F));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::move(output.bytes);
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
