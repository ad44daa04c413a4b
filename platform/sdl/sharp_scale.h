// SPDX-License-Identifier: GPL-2.0-or-later
// Where the 640 x 350 page goes in the window, and how it is scaled there sharply: first by
// whole factors with nearest neighbour into a stage, then smoothly to the 4:3 picture. The
// stage is never smaller than the picture, so the smooth step only shrinks, by less than
// one whole step; each page pixel edge then blends into at most one window pixel, and every
// page row and column keeps the same width. No SDL types here: this is arithmetic.
#pragma once

namespace orvanta::sdl {

struct PixelRect {
  int x_px = 0;
  int y_px = 0;
  int width_px = 0;
  int height_px = 0;
  bool operator==(const PixelRect&) const = default;
};

struct SharpScale {
  int factor_x = 1;  // the nearest-neighbour stage is the page times these whole factors
  int factor_y = 1;
  PixelRect picture;  // the 4:3 picture in the window's output, centred, black bars around
  int stage_width_px() const;
  int stage_height_px() const;
  bool operator==(const SharpScale&) const = default;
};

// The scaling for an output of the given size. A texture limit of 0 means none; a limit
// lowers the factors to what fits (never below 1).
SharpScale SharpScaleFor(int output_width_px, int output_height_px, int max_texture_width_px = 0,
                         int max_texture_height_px = 0);

struct WindowSize {
  int width_px = 0;
  int height_px = 0;
  bool operator==(const WindowSize&) const = default;
};

// The window's first size on a desktop whose usable area is given (0 or less: unknown): the
// largest size of a short list that fits with room for a title bar. The list holds sizes
// that look sharp: 1280 x 960 (columns exactly doubled, rows 2.74 times), 933 x 700 (rows
// exactly doubled), and 640 x 480 (columns unscaled) for small desktops.
WindowSize DefaultWindowSize(int usable_width_px, int usable_height_px);

}  // namespace orvanta::sdl
