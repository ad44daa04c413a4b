// SPDX-License-Identifier: GPL-2.0-or-later
// A page as an indexed PNG file: 4 bits a pixel, each pixel's value its colour number 0-15,
// the 16 palette entries the colours of the palette in force, and a pHYs chunk with the
// pixels' shape on the 4:3 screen (1.37 times as high as wide), so viewers show it unsquashed.
#pragma once

#include <string>

#include "platform/graphics/graphics_device.h"

namespace orvanta::graphics {

// Writes page through palette to path; returns false (with a reason in *error when given)
// when the file cannot be written. Blocks while writing.
bool WritePagePng(const Page& page, const Palette& palette, const std::string& path,
                  std::string* error = nullptr);

}  // namespace orvanta::graphics
