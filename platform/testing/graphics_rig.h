// SPDX-License-Identifier: GPL-2.0-or-later
// Everything the chart's graphics need on the testing backend, in one object: the
// recording display, the graphics library on it, and scripted keys for the window.
#pragma once

#include "platform/console/keyboard.h"
#include "platform/graphics/graphics.h"
#include "platform/testing/graphics_recorder.h"
#include "platform/testing/scripted_keyboard.h"

namespace orvanta::testing {

struct GraphicsRig {
  RecordingGraphicsDevice device;
  graphics::Graphics graphics{device};
  ScriptedKeyboard keys;
  console::Keyboard keyboard{keys};
};

}  // namespace orvanta::testing
