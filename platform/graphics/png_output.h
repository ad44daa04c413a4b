// SPDX-License-Identifier: GPL-2.0-or-later
// A page as an indexed PNG file: each pixel's value is its colour number 0-15 and the
// 16 palette entries are the colours of the palette in force.
#pragma once

#include <string>

#include "platform/graphics/graphics_device.h"

namespace orvanta::graphics {

// Writes page through palette to path; returns false (with a reason in *error when given)
// when the file cannot be written. Blocks while writing.
bool WritePagePng(const Page& page, const Palette& palette, const std::string& path,
                  std::string* error = nullptr);

}  // namespace orvanta::graphics
