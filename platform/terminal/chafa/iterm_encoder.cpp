// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/chafa/iterm_encoder.h"

#include <chafa.h>

#include <array>
#include <stdexcept>

#include "platform/terminal/chafa/protocol_guess.h"

namespace orvanta::terminal {

namespace {

// The cell assumed when the terminal does not tell its size.
constexpr int kAssumedCellWidthPx = 8;
constexpr int kAssumedCellHeightPx = 16;
constexpr std::uint8_t kOpaque = 0xFF;

}  // namespace

// Throws when there is no terminal info, so Encode can use term_info_ without checking it.
ItermEncoder::ItermEncoder() : term_info_(TermInfoSpeaking(PictureProtocol::kIterm)) {
  if (term_info_ == nullptr) throw std::runtime_error("libchafa knows no iTerm2 terminal");
}

ItermEncoder::~ItermEncoder() {
  chafa_term_info_unref(term_info_);
}

// Scales the page to the layout, colours it as RGBA on a canvas of whole cells, and adds
// libchafa's iTerm2 text to the end of out, which is not cleared.
void ItermEncoder::Encode(const graphics::Page& page, const graphics::Palette& palette,
                          const ImageLayout& layout, std::string& out) {
  // Both cell sizes must be known; with only one, the assumed pair replaces both.
  const bool cells_known = layout.cell_width_px > 0 && layout.cell_height_px > 0;
  const int cell_width = cells_known ? layout.cell_width_px : kAssumedCellWidthPx;
  const int cell_height = cells_known ? layout.cell_height_px : kAssumedCellHeightPx;
  // Rounds up so that the cells cover the picture: 645 pixels in 8-pixel cells take 652 / 8 = 81
  // columns, a canvas 648 wide.
  const int columns = (layout.width_px + cell_width - 1) / cell_width;
  const int rows = (layout.height_px + cell_height - 1) / cell_height;
  const int canvas_width = columns * cell_width, canvas_height = rows * cell_height;

  std::array<graphics::Rgb, graphics::kColourCount> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i)
    colours[i] = graphics::EgaToRgb(palette[i] & 0x3F);
  ScalePage(page, layout, pixels_);
  // Zero alpha too, so the strip right of and below the picture stays transparent, and nothing of
  // the previous picture remains.
  rgba_.assign(static_cast<std::size_t>(canvas_width) * static_cast<std::size_t>(canvas_height) * 4,
               0);
  const std::uint8_t* from = pixels_.data();
  for (int y = 0; y < layout.height_px; ++y) {
    // Each row starts afresh from the canvas width, since a picture row may be narrower; from runs
    // on without gaps.
    std::uint8_t* to = rgba_.data() + static_cast<std::size_t>(y) * canvas_width * 4;
    for (int x = 0; x < layout.width_px; ++x) {
      const graphics::Rgb& rgb = colours[*from++];
      *to++ = rgb.r;
      *to++ = rgb.g;
      *to++ = rgb.b;
      *to++ = kOpaque;
    }
  }

  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_pixel_mode(config, CHAFA_PIXEL_MODE_ITERM2);
  chafa_canvas_config_set_canvas_mode(config, CHAFA_CANVAS_MODE_TRUECOLOR);
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_geometry(config, columns, rows);
  chafa_canvas_config_set_cell_geometry(config, cell_width, cell_height);
  ChafaCanvas* canvas = chafa_canvas_new(config);
  // The canvas keeps its own hold on the settings, so this reference can go before drawing.
  chafa_canvas_config_unref(config);
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba_.data(), canvas_width,
                               canvas_height, canvas_width * 4);
  GString* printed = chafa_canvas_print(canvas, term_info_);
  out.append(printed->str, printed->len);
  // TRUE frees the characters along with the GString, which is why they are copied to out first.
  g_string_free(printed, TRUE);
  chafa_canvas_unref(canvas);
}

}  // namespace orvanta::terminal
