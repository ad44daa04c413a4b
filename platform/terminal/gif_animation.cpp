// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/gif_animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace orvanta::terminal {

namespace {

// Builds a looping GIF in memory: giflib hands its output to a callback that appends it to the
// caller's vector and reports every byte as taken. The colour map is laid out first, as the pixels
// of all frames are indices into it. Then come the screen with that map, the loop extension, and
// for each step a control block, an image descriptor and the rows. Between frames only the index
// that stands for the blinking entry changes.
int WriteTo(GifFileType* gif, const GifByteType* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + size);
  return size;
}

// The smallest colour map size giflib takes that holds count colours (a power of 2).
int MapSize(int count) {
  int size = 2;
  while (size < count) size *= 2;
  return size;
}

// Closes the file on the early returns. The path that succeeds sets gif to null first and closes
// the file itself.
struct GifCloser {
  GifFileType* gif;
  ~GifCloser() {
    if (gif != nullptr) EGifCloseFile(gif, nullptr);
  }
};

}  // namespace

bool EncodeBlinkingPart(const BlinkingPart& part, const graphics::Palette& palette, int entry,
                        std::span<const std::uint8_t> ega_values, std::size_t first_step,
                        std::chrono::milliseconds step, std::vector<std::uint8_t>& out) {
  out.clear();
  // Besides parts without pixels, this keeps out an empty list of steps, whose size is a divisor
  // below.
  if (ega_values.empty() || part.width_px <= 0 || part.height_px <= 0) return false;
  const int canvas_width = std::max(part.canvas_width_px, part.width_px);
  const int canvas_height = std::max(part.canvas_height_px, part.height_px);
  const std::size_t pixel_count =
      static_cast<std::size_t>(part.width_px) * static_cast<std::size_t>(part.height_px);

  // The map: the colours of the part's other entries, then one for each step's colour,
  // then the transparent one of the padding.
  std::array<int, graphics::kColourCount> index_of{};
  // -1 marks an entry that has no place in the map yet.
  index_of.fill(-1);
  std::vector<GifColorType> colours;
  auto add = [&colours](int ega_value) {
    const graphics::Rgb rgb = graphics::EgaToRgb(ega_value & 0x3F);
    colours.push_back({rgb.r, rgb.g, rgb.b});
    return static_cast<int>(colours.size()) - 1;
  };
  // Only entries that the part shows get a place, in order of first appearance. The blinking entry
  // gets none, as its pixels take the step's index instead.
  for (std::size_t i = 0; i < pixel_count; ++i) {
    const int colour = part.colours[i] & 0x0F;
    if (colour != entry && index_of[static_cast<std::size_t>(colour)] < 0) {
      index_of[static_cast<std::size_t>(colour)] = add(palette[static_cast<std::size_t>(colour)]);
    }
  }
  // With two other entries shown, two steps and padding, the others have indices 0 and 1, the
  // steps 2 and 3 and the transparent colour 4. Those five colours are then filled up to a map of
  // 8.
  const int first_step_index = static_cast<int>(colours.size());
  for (const std::uint8_t value : ega_values) add(value);
  const bool padded = canvas_width > part.width_px || canvas_height > part.height_px;
  const int transparent = padded ? add(0) : NO_TRANSPARENT_COLOR;
  colours.resize(static_cast<std::size_t>(MapSize(static_cast<int>(colours.size()))),
                 GifColorType{0, 0, 0});

  int error = 0;
  GifCloser closer{EGifOpen(&out, &WriteTo, &error)};
  GifFileType* gif = closer.gif;
  if (gif == nullptr) return false;
  // The loop and control extensions belong to GIF89a, so the version is set before anything is
  // written.
  EGifSetGifVersion(gif, true);
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  if (map == nullptr) return false;
  const int screen = EGifPutScreenDesc(gif, canvas_width, canvas_height, 8, 0, map);
  // giflib keeps its own copy of the map for the screen, so this one is freed before the result is
  // looked at, on either outcome.
  GifFreeMapObject(map);
  if (screen == GIF_ERROR) return false;
  // Looping for ever (the application extension every player knows).
  static constexpr GifByteType kLoopForever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_ERROR ||
      EGifPutExtensionBlock(gif, 3, kLoopForever) == GIF_ERROR ||
      EGifPutExtensionTrailer(gif) == GIF_ERROR) {
    return false;
  }
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  // Rounds to the nearest hundredth of a second: 266 ms gives 271 / 10 = 27.
  control.DelayTime = static_cast<int>((step.count() + 5) / 10);
  control.TransparentColor = transparent;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);

  std::vector<GifPixelType> row(static_cast<std::size_t>(canvas_width));
  for (std::size_t n = 0; n < ega_values.size(); ++n) {
    // The steps start at first_step and wrap round: with three values and first_step 2, the frames
    // show values 2, 0 and 1.
    const auto blink_index =
        static_cast<GifPixelType>(first_step_index + (first_step + n) % ega_values.size());
    // A control block holds for the next image only, so it is repeated for each frame. The null
    // map makes the frame use the screen's.
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR ||
        EGifPutImageDesc(gif, 0, 0, canvas_width, canvas_height, false, nullptr) == GIF_ERROR) {
      return false;
    }
    for (int y = 0; y < canvas_height; ++y) {
      // Without padding transparent is negative, so index 0 stands in; the part then covers the
      // whole row and overwrites it.
      std::fill(row.begin(), row.end(), static_cast<GifPixelType>(std::max(transparent, 0)));
      if (y < part.height_px) {
        const std::uint8_t* from =
            part.colours + static_cast<std::size_t>(y) * static_cast<std::size_t>(part.width_px);
        for (int x = 0; x < part.width_px; ++x) {
          const int colour = from[x] & 0x0F;
          row[static_cast<std::size_t>(x)] =
              colour == entry
                  ? blink_index
                  : static_cast<GifPixelType>(index_of[static_cast<std::size_t>(colour)]);
        }
      }
      if (EGifPutLine(gif, row.data(), canvas_width) == GIF_ERROR) return false;
    }
  }
  // Taken from the closer so that the file is not closed twice. Closing writes the end of the
  // file, so its result counts too.
  closer.gif = nullptr;
  return EGifCloseFile(gif, &error) != GIF_ERROR;
}

}  // namespace orvanta::terminal
