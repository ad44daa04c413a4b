// SPDX-License-Identifier: GPL-2.0-or-later
// Text drawing opens no file and allocates no memory: the font data is compiled in, and a
// whole chart screen of text is drawn many times a second. This test program counts every
// file opened through the C library and every allocation while it watches.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "platform/graphics/fonts.h"

namespace {

std::atomic<bool> watching{false};
std::atomic<int> opens{0};
std::atomic<int> allocations{0};

void CountOpen() {
  if (watching) ++opens;
}

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {
int open(const char* path, int flags, ...) {
  CountOpen();
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  va_end(args);
  static const auto next = Next<int (*)(const char*, int, ...)>("open");
  return next(path, flags, mode);
}
int openat(int dir, const char* path, int flags, ...) {
  CountOpen();
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  va_end(args);
  static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
  return next(dir, path, flags, mode);
}
FILE* fopen(const char* path, const char* mode) {
  CountOpen();
  static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen");
  return next(path, mode);
}
FILE* fopen64(const char* path, const char* mode) {
  CountOpen();
  static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen64");
  return next(path, mode);
}
int open64(const char* path, int flags, ...) {
  CountOpen();
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & O_CREAT) ? static_cast<mode_t>(va_arg(args, int)) : 0;
  va_end(args);
  static const auto next = Next<int (*)(const char*, int, ...)>("open64");
  return next(path, flags, mode);
}
}

// The replaced operator new allocates with malloc, so free is the matching release; the
// compiler does not see that through the replacement once it inlines a delete.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (watching) ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace orvanta::graphics {
namespace {

class CountingCanvas final : public TextCanvas {
 public:
  void Stroke(int, int, int, int) override { ++strokes; }
  void Dot(int, int) override { ++dots; }
  long strokes = 0;
  long dots = 0;
};

TEST(FontIsolation, DrawingAndMeasuringOpenNoFileAndAllocateNothing) {
  // The counters themselves work.
  watching = true;
  { std::ifstream counted_file("/dev/null"); }  // opened inside the C++ library
  std::string counted(100, 'x');                // too long for the string's own buffer
  watching = false;
  ASSERT_GE(opens, 1);
  ASSERT_GE(allocations, 1);
  opens = 0;
  allocations = 0;

  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  CountingCanvas canvas;
  watching = true;
  for (const FontId font :
       {FontId::kDefault, FontId::kTriplex, FontId::kSmall, FontId::kSansSerif, FontId::kGothic}) {
    for (int size = 1; size <= 10; ++size) {
      for (const TextDirection direction : {TextDirection::kHorizontal, TextDirection::kVertical}) {
        const TextStyle style{font, direction, size};
        DrawText(canvas, style, 10, 10, all);
        (void)TextWidth(style, all);
        (void)TextHeight(style);
        (void)LinkedFontData(font);
      }
    }
  }
  watching = false;
  EXPECT_EQ(opens, 0);
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(canvas.strokes, 0);
  EXPECT_GT(canvas.dots, 0);
}

}  // namespace
}  // namespace orvanta::graphics
