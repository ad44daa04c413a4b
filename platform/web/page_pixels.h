// SPDX-License-Identifier: GPL-2.0-or-later
// A page as the canvas's pixels: 640 x 350 RGBA bytes, row by row from the top left, each
// pixel the colour its palette entry shows, fully opaque.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/graphics/graphics_device.h"

namespace orvanta::web {

inline constexpr std::size_t kRgbaBytes =
    static_cast<std::size_t>(graphics::kWidthPx) * graphics::kHeightPx * 4;

// Fills rgba (kRgbaBytes long) with page through palette. Does not block.
void PageToRgba(const graphics::Page& page, const graphics::Palette& palette,
                std::span<std::uint8_t, kRgbaBytes> rgba);

}  // namespace orvanta::web
