// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sharp_scale.h"

#include <algorithm>

#include "platform/graphics/graphics_device.h"

namespace orvanta::sdl {

namespace {

// The old monitor showed the 640 x 350 page at 4:3.
constexpr int kAspectWidth = 4;
constexpr int kAspectHeight = 3;

constexpr WindowSize kWindowSizes[] = {{1280, 960}, {933, 700}, {640, 480}};
constexpr int kTitleBarRoomPx = 40;

// The smallest whole factor that makes the page's length at least the picture's, within
// the texture limit.
int StageFactor(int picture_px, int page_px, int max_texture_px) {
  int factor = std::max(1, (picture_px + page_px - 1) / page_px);
  if (max_texture_px > 0) factor = std::min(factor, std::max(1, max_texture_px / page_px));
  return factor;
}

int RoundedRatio(long long numerator, long long denominator) {
  return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

}  // namespace

int SharpScale::stage_width_px() const {
  return graphics::kWidthPx * factor_x;
}
int SharpScale::stage_height_px() const {
  return graphics::kHeightPx * factor_y;
}

SharpScale SharpScaleFor(int output_width_px, int output_height_px, int max_texture_width_px,
                         int max_texture_height_px) {
  SharpScale scale;
  if (output_width_px <= 0 || output_height_px <= 0) return scale;
  // The largest 4:3 rectangle that fits, to the nearest pixel.
  int width_px = output_width_px;
  int height_px =
      std::min(output_height_px, RoundedRatio(1LL * width_px * kAspectHeight, kAspectWidth));
  if (1LL * output_width_px * kAspectHeight > 1LL * output_height_px * kAspectWidth) {
    height_px = output_height_px;
    width_px =
        std::min(output_width_px, RoundedRatio(1LL * height_px * kAspectWidth, kAspectHeight));
  }
  width_px = std::max(1, width_px);
  height_px = std::max(1, height_px);
  scale.picture = {(output_width_px - width_px) / 2, (output_height_px - height_px) / 2, width_px,
                   height_px};
  scale.factor_x = StageFactor(width_px, graphics::kWidthPx, max_texture_width_px);
  scale.factor_y = StageFactor(height_px, graphics::kHeightPx, max_texture_height_px);
  return scale;
}

WindowSize DefaultWindowSize(int usable_width_px, int usable_height_px) {
  for (const WindowSize& size : kWindowSizes) {
    if (size.width_px <= usable_width_px && size.height_px + kTitleBarRoomPx <= usable_height_px) {
      return size;
    }
  }
  return kWindowSizes[std::size(kWindowSizes) - 1];
}

}  // namespace orvanta::sdl
