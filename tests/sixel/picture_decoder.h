// SPDX-License-Identifier: GPL-2.0-or-later
// The terminal's side of the kitty and iTerm2 picture tests: the pictures found in the
// bytes a program sent, decoded into the colours a terminal would show.
#pragma once

#include <png.h>
#include <zlib.h>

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

// The picture of the first transmission (a=T and the chunks after it, f=24, o=z).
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

}  // namespace orvanta::terminal::testing
