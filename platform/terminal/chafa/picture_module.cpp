// SPDX-License-Identifier: GPL-2.0-or-later
// The picture module's entry: the libchafa services that the chart in a terminal loads.
#include "platform/terminal/chafa/chafa_services.h"

extern "C" __attribute__((visibility("default"))) orvanta::terminal::PictureServices*
orvanta_picture_services_v1() {
  static orvanta::terminal::ChafaPictureServices services;
  return &services;
}
