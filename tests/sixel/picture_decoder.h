// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's side of the kitty and iTerm2 picture tests: the pictures found in the
// bytes a program sent, decoded into the colours a terminal would show.
#pragma once

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/sixel/sixel_decoder.h"

namespace orvanta::terminal::testing {

inline std::vector<std::uint8_t> Base64Decode(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  std::uint32_t group = 0;
  int bits = 0;
  for (const char ch : text) {
    int value = -1;
    if (ch >= 'A' && ch <= 'Z') value = ch - 'A';
    if (ch >= 'a' && ch <= 'z') value = ch - 'a' + 26;
    if (ch >= '0' && ch <= '9') value = ch - '0' + 52;
    if (ch == '+') value = 62;
    if (ch == '/') value = 63;
    if (value < 0) continue;  // padding
    group = (group << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(group >> bits));
    }
  }
  return bytes;
}

// The kitty graphics commands in bytes: each command's keys and its payload, in order.
struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::string payload;
};
inline std::vector<KittyCommand> KittyCommands(std::string_view bytes) {
  std::vector<KittyCommand> commands;
  for (std::size_t start = bytes.find("\x1b_G"); start != std::string_view::npos;
       start = bytes.find("\x1b_G", start)) {
    const std::size_t end = bytes.find("\x1b\\", start);
    if (end == std::string_view::npos) break;
    const std::string_view body = bytes.substr(start + 3, end - start - 3);
    const std::size_t semicolon = body.find(';');
    KittyCommand command;
    const std::string_view keys = body.substr(0, semicolon);
    for (std::size_t at = 0; at < keys.size();) {
      std::size_t comma = keys.find(',', at);
      if (comma == std::string_view::npos) comma = keys.size();
      const std::string_view pair = keys.substr(at, comma - at);
      const std::size_t equals = pair.find('=');
      command.keys[std::string(pair.substr(0, equals))] =
          equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1));
      at = comma + 1;
    }
    if (semicolon != std::string_view::npos) command.payload = body.substr(semicolon + 1);
    commands.push_back(std::move(command));
    start = end;
  }
  return commands;
}

// A PNG file decoded by libpng; transparent pixels come back black.
inline DecodedImage DecodePng(const std::vector<std::uint8_t>& file) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&png, file.data(), file.size()) == 0) return {};
  png.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, rgba.data(), 0, nullptr) == 0) return {};
  DecodedImage image;
  image.width_px = static_cast<int>(png.width);
  image.height_px = static_cast<int>(png.height);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    image.pixels.push_back(rgba[i + 3] == 0 ? graphics::Rgb{}
                                            : graphics::Rgb{rgba[i], rgba[i + 1], rgba[i + 2]});
  }
  return image;
}

// The picture of the first transmission (a=T and the chunks after it: f=100, a PNG, or
// f=24 with o=z).
inline DecodedImage DecodeKitty(std::string_view bytes) {
  const std::vector<KittyCommand> commands = KittyCommands(bytes);
  std::size_t first = 0;
  while (first < commands.size() && commands[first].keys.count("a") == 0) ++first;
  if (first == commands.size() || commands[first].keys.at("a") != "T") return {};
  const KittyCommand& head = commands[first];
  std::string base64;
  for (std::size_t i = first; i < commands.size(); ++i) {
    base64 += commands[i].payload;
    if (commands[i].keys.count("m") != 0 && commands[i].keys.at("m") == "0") break;
  }
  if (head.keys.count("f") != 0 && head.keys.at("f") == "100")
    return DecodePng(Base64Decode(base64));
  DecodedImage image;
  image.width_px = std::stoi(head.keys.at("s"));
  image.height_px = std::stoi(head.keys.at("v"));
  const std::vector<std::uint8_t> compressed = Base64Decode(base64);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width_px * image.height_px * 3));
  uLongf size = static_cast<uLongf>(rgb.size());
  if (uncompress(rgb.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())) !=
          Z_OK ||
      size != rgb.size()) {
    return {};
  }
  for (std::size_t i = 0; i < rgb.size(); i += 3)
    image.pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
  return image;
}

// The first iTerm2 inline image (OSC 1337 ; File=...: base64 BEL), a PNG decoded by
// libpng; transparent pixels come back black. *png_bytes gets the file's size.
inline DecodedImage DecodeIterm(std::string_view bytes, std::string* arguments = nullptr,
                                std::size_t* png_bytes = nullptr) {
  const std::size_t start = bytes.find("\x1b]1337;File=");
  if (start == std::string_view::npos) return {};
  const std::size_t colon = bytes.find(':', start);
  const std::size_t end = bytes.find('\a', colon);
  if (colon == std::string_view::npos || end == std::string_view::npos) return {};
  if (arguments != nullptr) *arguments = bytes.substr(start + 12, colon - start - 12);
  const std::vector<std::uint8_t> file = Base64Decode(bytes.substr(colon + 1, end - colon - 1));
  if (png_bytes != nullptr) *png_bytes = file.size();
  return DecodePng(file);
}

}  // namespace orvanta::terminal::testing

namespace orvanta::terminal::testing {

// The pixel aspect ratio (how many rows a sixel bit covers) that an image's first
// parameter selects, as the terminals that honour it read it: 2 when there is none.
inline int SixelAspect(std::string_view parameters) {
  const int p1 = parameters.empty() || parameters[0] == ';' ? 0 : parameters[0] - '0';
  constexpr int kAspects[10] = {2, 2, 5, 3, 3, 2, 2, 1, 1, 1};
  return p1 >= 0 && p1 <= 9 ? kAspects[p1] : 2;
}

// The sixel images in bytes drawn as a terminal draws them: each pixel whose bit is set
// takes its register's colour, the others stay as they were (the recolourings' P2 = 1);
// each bit covers as many rows as the pixel aspect ratio says (from the first parameter,
// or the raster attributes' Pan / Pad), as foot and Windows Terminal draw it. Handles what
// the encoders write: #register;2;r;g;b, #register, !count, $, - and the raster attributes.
inline void DrawSixel(std::string_view sixel, int x0, int y0, DecodedImage& canvas) {
  std::map<int, graphics::Rgb> registers;
  int x = 0, band = 0, current = -1;  // none selected: drawn in a colour no entry has
  const std::size_t introducer = sixel.find("\x1bP") + 2;
  std::size_t at = sixel.find('q') + 1;
  int aspect = SixelAspect(sixel.substr(introducer, at - 1 - introducer));
  auto number = [&]() {
    int value = 0;
    while (at < sixel.size() && sixel[at] >= '0' && sixel[at] <= '9')
      value = value * 10 + (sixel[at++] - '0');
    return value;
  };
  auto percent = [](int p) { return static_cast<std::uint8_t>((p * 255 + 50) / 100); };
  while (at < sixel.size() && sixel[at] != '\x1b') {
    const char ch = sixel[at++];
    if (ch == '"') {
      int attributes[4] = {};
      for (int& attribute : attributes) {
        attribute = number();
        if (at < sixel.size() && sixel[at] == ';') ++at;
      }
      if (attributes[0] > 0 && attributes[1] > 0)
        aspect = std::max(1, (attributes[0] + attributes[1] / 2) / attributes[1]);
    } else if (ch == '#') {
      const int entry = number();
      if (at < sixel.size() && sixel[at] == ';') {
        // A definition. xterm and libsixel select its register too; drawn here as not
        // selecting it, the stricter reading, an image must select each colour it draws.
        ++at;
        number();
        ++at;
        const int r = number();
        ++at;
        const int g = number();
        ++at;
        const int b = number();
        registers[entry] = {percent(r), percent(g), percent(b)};
      } else {
        current = entry;
      }
    } else if (ch == '$') {
      x = 0;
    } else if (ch == '-') {
      x = 0;
      ++band;
    } else if (ch == '!' || (ch >= '?' && ch <= '~')) {
      int count = 1;
      char sixel_char = ch;
      if (ch == '!') {
        count = number();
        sixel_char = sixel[at++];
      }
      const int bits = sixel_char - '?';
      for (int i = 0; i < count; ++i, ++x) {
        for (int row = 0; row < 6 * aspect; ++row) {
          const int px = x0 + x, py = y0 + band * 6 * aspect + row;
          if (((bits >> (row / aspect)) & 1) != 0 && px < canvas.width_px &&
              py < canvas.height_px) {
            canvas.pixels[static_cast<std::size_t>(py * canvas.width_px + px)] =
                current < 0 ? graphics::Rgb{1, 2, 3} : registers[current];
          }
        }
      }
    }
  }
}

// What a terminal shows of the pictures in bytes, in the picture's pixels from its top left
// cell: ESC 8 puts the cursor there, CSI n B and CSI n C move it by cells, and each picture
// is drawn at the cursor. Sixel images draw their set pixels; iTerm2 images replace their
// cells; kitty images (a=T, or a=t and then a=p) are kept by number and shown in the order
// placed, overlays (z=1) over the picture, a=d taking placements (d=i) or images (d=I)
// away, transparent pixels showing what is below.
class PictureScreen {
 public:
  PictureScreen(int width_px, int height_px, int cell_width_px, int cell_height_px)
      : cell_w_(cell_width_px), cell_h_(cell_height_px) {
    canvas_.width_px = width_px;
    canvas_.height_px = height_px;
    canvas_.pixels.assign(static_cast<std::size_t>(width_px * height_px), graphics::Rgb{});
  }

  void Take(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
      if (bytes.substr(at, 2) ==
          "\x1b"
          "8") {
        column_ = row_ = 0;
        at += 2;
      } else if (bytes.substr(at, 2) == "\x1b[") {
        std::size_t end = at + 2;
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') ++end;
        const int count =
            end > at + 2 ? std::stoi(std::string(bytes.substr(at + 2, end - at - 2))) : 1;
        if (bytes[end] == 'B') row_ += count;
        if (bytes[end] == 'C') column_ += count;
        at = end + 1;
      } else if (bytes.substr(at, 2) == "\x1bP") {
        const std::size_t end = bytes.find("\x1b\\", at);
        DrawSixel(bytes.substr(at, end + 2 - at), column_ * cell_w_, row_ * cell_h_, canvas_);
        at = end + 2;
      } else if (bytes.substr(at, 4) == "\x1b]13") {
        const std::size_t end = bytes.find('\a', at);
        const DecodedImage image = DecodeIterm(bytes.substr(at, end + 1 - at));
        Paste(image, column_ * cell_w_, row_ * cell_h_);
        at = end + 1;
      } else if (bytes.substr(at, 3) == "\x1b_G") {
        std::size_t end = bytes.find("\x1b\\", at);
        const KittyCommand command = KittyCommands(bytes.substr(at, end + 2 - at)).front();
        at = end + 2;
        const std::string action = command.keys.count("a") ? command.keys.at("a") : "t";
        if (action == "T" || action == "t") {
          Transmit(command, bytes, at);
        } else if (action == "p") {
          Place(std::stoi(command.keys.at("i")));
        } else if (action == "d") {
          const int image = std::stoi(command.keys.at("i"));
          placements_.erase(std::remove_if(placements_.begin(), placements_.end(),
                                           [&](const Placement& p) { return p.image == image; }),
                            placements_.end());
          if (command.keys.at("d") == "I") images_.erase(image);
        }
      } else {
        ++at;
      }
    }
  }

  // The screen: the text canvas (sixel, iTerm2) with the kitty placements over it.
  DecodedImage Shown() const {
    DecodedImage shown = canvas_;
    for (const Placement& placement : placements_) {
      const auto found = images_.find(placement.image);
      if (found == images_.end()) continue;
      const Rgba& image = found->second;
      for (int y = 0; y < image.height_px; ++y) {
        for (int x = 0; x < image.width_px; ++x) {
          const int px = placement.x_px + x, py = placement.y_px + y;
          const std::size_t from = static_cast<std::size_t>(y * image.width_px + x);
          if (px >= shown.width_px || py >= shown.height_px || image.alpha[from] == 0) continue;
          shown.pixels[static_cast<std::size_t>(py * shown.width_px + px)] = image.pixels[from];
        }
      }
    }
    return shown;
  }

 private:
  struct Rgba {
    int width_px = 0, height_px = 0;
    std::vector<graphics::Rgb> pixels;
    std::vector<std::uint8_t> alpha;
  };
  struct Placement {
    int image, x_px, y_px;
  };

  void Paste(const DecodedImage& image, int x0, int y0) {
    for (int y = 0; y < image.height_px; ++y) {
      for (int x = 0; x < image.width_px; ++x) {
        if (x0 + x < canvas_.width_px && y0 + y < canvas_.height_px) {
          canvas_.pixels[static_cast<std::size_t>((y0 + y) * canvas_.width_px + x0 + x)] =
              image.At(x, y);
        }
      }
    }
  }

  // The transmission whose first command (already read) ends right before at.
  void Transmit(const KittyCommand& head, std::string_view bytes, std::size_t& at) {
    std::string base64 = head.payload;
    bool more = head.keys.count("m") != 0 && head.keys.at("m") == "1";
    while (more) {
      const std::size_t end = bytes.find("\x1b\\", at);
      const KittyCommand chunk = KittyCommands(bytes.substr(at, end + 2 - at)).front();
      base64 += chunk.payload;
      more = chunk.keys.count("m") != 0 && chunk.keys.at("m") == "1";
      at = end + 2;
    }
    Rgba image;
    const int number = std::stoi(head.keys.at("i"));
    if (head.keys.at("f") == "100") {
      const DecodedImage png = DecodePng(Base64Decode(base64));
      image.width_px = png.width_px;
      image.height_px = png.height_px;
      image.pixels = png.pixels;
      image.alpha.assign(png.pixels.size(), 0xFF);
      images_[number] = std::move(image);
      if (head.keys.at("a") == "T") Place(number);
      return;
    }
    image.width_px = std::stoi(head.keys.at("s"));
    image.height_px = std::stoi(head.keys.at("v"));
    const int channels = head.keys.at("f") == "32" ? 4 : 3;
    const std::vector<std::uint8_t> compressed = Base64Decode(base64);
    std::vector<std::uint8_t> raw(
        static_cast<std::size_t>(image.width_px * image.height_px * channels));
    uLongf size = static_cast<uLongf>(raw.size());
    uncompress(raw.data(), &size, compressed.data(), static_cast<uLong>(compressed.size()));
    for (std::size_t i = 0; i < raw.size(); i += static_cast<std::size_t>(channels)) {
      image.pixels.push_back({raw[i], raw[i + 1], raw[i + 2]});
      image.alpha.push_back(channels == 4 ? raw[i + 3] : 0xFF);
    }
    images_[number] = std::move(image);
    if (head.keys.at("a") == "T") Place(number);
  }

  void Place(int image) {
    placements_.erase(std::remove_if(placements_.begin(), placements_.end(),
                                     [&](const Placement& p) { return p.image == image; }),
                      placements_.end());
    placements_.push_back({image, column_ * cell_w_, row_ * cell_h_});
  }

  int cell_w_, cell_h_;
  int column_ = 0, row_ = 0;
  DecodedImage canvas_;
  std::map<int, Rgba> images_;
  std::vector<Placement> placements_;  // in the order drawn
};

}  // namespace orvanta::terminal::testing
