// SPDX-License-Identifier: GPL-2.0-or-later
// A page as an indexed PNG file: 4 bits a pixel, each pixel's value its colour number 0-15,
// the 16 palette entries the colours of the palette in force, and a pHYs chunk with the
// pixels' shape on the 4:3 screen (1.37 times as high as wide), so viewers show it unsquashed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/graphics_device.h"

namespace orvanta::graphics {

// The PNG file's bytes of page through palette; empty (with the reason in *error when
// given) when the encoder fails, which only a lack of memory makes it do. Nothing is
// printed. Does not block.
std::vector<std::uint8_t> EncodePagePng(const Page& page, const Palette& palette,
                                        std::string* error = nullptr);

// EncodePagePng written to path as it is (for the tools; the programs' outputs go through
// dos::FileReplacer); returns false (with a reason in *error when given) when the file
// cannot be written. Blocks while writing.
bool WritePagePng(const Page& page, const Palette& palette, const std::string& path,
                  std::string* error = nullptr);

}  // namespace orvanta::graphics
