// SPDX-License-Identifier: GPL-2.0-or-later
// Build-time converter: turns four Hershey fonts (.jhf) and a PC console font (.psf,
// optionally gzip-compressed) into the C++ arrays of platform/graphics/font_data.h.
//
//   hershey_to_cpp OUTPUT.cpp CONSOLE.psf[.gz] GOTHIC.jhf SANSSERIF.jhf SMALL.jhf TRIPLEX.jhf
//
// A .jhf glyph line is a 5-character id, a 3-character count of coordinate pairs and then
// that many pairs of characters, each an offset from 'R': first the left and right bounds
// of the advance, then the stroke points, where " R" lifts the pen. The files hold the
// printable ASCII characters 32..126 in order (a longer file's extra glyphs are ignored).
//
// The PC bytes outside 32..126 have no Hershey glyph. The accented letters of the PC
// character set draw their base letter (the accent left off), so that a name typed with
// them stays readable; every other byte (control bytes, 127, symbols, line and block
// characters) draws nothing and advances as a blank.
//
// Two signs are adjusted for running text: the files' '+' and '-' are the mathematical
// signs, as wide as a capital M. '+' is drawn at two thirds of its size and '-' at half its
// width, so that it reads as a hyphen ("--", "clear-headed").
//
// The console font must hold 256 glyphs 8 dots wide and at least 8 high in PC character
// order; the top 8 rows are taken (the PC's 8 x 9 console font uses its ninth row only to
// carry the line and block characters down to the next row). When the font has a Unicode
// table, a few characters are checked against it to make sure of the order.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/pc_letters.h"

namespace {

constexpr int kCharCount = 256;
constexpr int kFirstChar = 32;
constexpr int kLastChar = 126;
constexpr int kPenUp = -128;

struct Point {
  int x = 0;
  int y = 0;
};

struct SourceGlyph {
  int left = 0;
  int right = 0;
  std::vector<Point> points;  // x == kPenUp lifts the pen
};

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what);
}

int Coordinate(char c) {
  return static_cast<int>(static_cast<unsigned char>(c)) - 'R';
}

std::vector<SourceGlyph> ReadJhf(const std::string& path) {
  std::ifstream in(path);
  if (!in) Fail("cannot open " + path);
  std::vector<SourceGlyph> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.size() < 10) Fail(path + ": short glyph line: " + line);
    const int pairs = std::stoi(line.substr(5, 3));
    std::string data = line.substr(8);
    // Some copies of the data wrap long glyphs over several lines.
    while (static_cast<int>(data.size()) < 2 * pairs && std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      data += line;
    }
    if (static_cast<int>(data.size()) < 2 * pairs) Fail(path + ": glyph data cut short");
    SourceGlyph glyph;
    glyph.left = Coordinate(data[0]);
    glyph.right = Coordinate(data[1]);
    for (int i = 1; i < pairs; ++i) {
      const char cx = data[static_cast<std::size_t>(2 * i)];
      const char cy = data[static_cast<std::size_t>(2 * i + 1)];
      if (cx == ' ' && cy == 'R') {
        glyph.points.push_back({kPenUp, 0});
      } else {
        glyph.points.push_back({Coordinate(cx), Coordinate(cy)});
      }
    }
    glyphs.push_back(std::move(glyph));
  }
  if (glyphs.size() < kLastChar - kFirstChar + 1) Fail(path + ": fewer than 95 glyphs");
  glyphs.resize(kLastChar - kFirstChar + 1);
  return glyphs;
}

// Scales a glyph about its origin by num/den (x always, y when both_axes), rounding to the
// nearest unit, halves away from zero.
void ScaleGlyph(SourceGlyph& glyph, int num, int den, bool both_axes) {
  auto scale = [num, den](int v) {
    const int scaled = v * num * 2 / den;
    return scaled >= 0 ? (scaled + 1) / 2 : -((-scaled + 1) / 2);
  };
  glyph.left = scale(glyph.left);
  glyph.right = scale(glyph.right);
  for (Point& p : glyph.points) {
    if (p.x == kPenUp) continue;
    p.x = scale(p.x);
    if (both_axes) p.y = scale(p.y);
  }
}

void Adjust(std::vector<SourceGlyph>& glyphs) {
  ScaleGlyph(glyphs['+' - kFirstChar], 2, 3, true);
  ScaleGlyph(glyphs['-' - kFirstChar], 1, 2, false);
  // A glyph whose bounds leave no advance (one such letter exists in the data) gets bounds
  // two units outside its strokes.
  for (SourceGlyph& glyph : glyphs) {
    if (glyph.left < glyph.right || glyph.points.empty()) continue;
    int min_x = 127, max_x = -127;
    for (const Point& p : glyph.points) {
      if (p.x == kPenUp) continue;
      min_x = std::min(min_x, p.x);
      max_x = std::max(max_x, p.x);
    }
    glyph.left = min_x - 2;
    glyph.right = max_x + 2;
  }
}

void CheckRange(const std::string& what, int v) {
  if (v < -127 || v > 127) Fail(what + ": coordinate out of range");
}

std::string EmitStrokedFont(const std::string& name, const std::string& path) {
  std::vector<SourceGlyph> glyphs = ReadJhf(path);
  Adjust(glyphs);

  int top = 127, bottom = -127;
  for (const SourceGlyph& glyph : glyphs) {
    for (const Point& p : glyph.points) {
      if (p.x == kPenUp) continue;
      CheckRange(path, p.x);
      CheckRange(path, p.y);
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y);
    }
  }
  int cap_top = 127, baseline = -127;
  for (const Point& p : glyphs['H' - kFirstChar].points) {
    if (p.x == kPenUp) continue;
    cap_top = std::min(cap_top, p.y);
    baseline = std::max(baseline, p.y);
  }

  // One unit of leading above the tallest glyph: capitals of a text placed on the top row
  // of a box then start inside it at the small sizes.
  --top;

  std::ostringstream points;
  std::array<std::array<int, 4>, kCharCount> table{};  // left, right, first, count
  int next = 0;
  for (int c = kFirstChar; c <= kLastChar; ++c) {
    const SourceGlyph& glyph = glyphs[static_cast<std::size_t>(c - kFirstChar)];
    const int count = static_cast<int>(glyph.points.size());
    table[static_cast<std::size_t>(c)] = {glyph.left, glyph.right, next, count};
    for (const Point& p : glyph.points) points << "{" << p.x << "," << p.y << "},";
    points << "\n";
    next += count;
  }
  const auto blank = table[' '];
  for (int c = 0; c < kCharCount; ++c) {
    if (c < kFirstChar || c > kLastChar) table[static_cast<std::size_t>(c)] = blank;
  }
  for (const auto& letter : orvanta::graphics::pc_letters::kBaseLetters) {
    table[static_cast<std::size_t>(letter.code)] = table[static_cast<std::size_t>(letter.base)];
  }

  std::ostringstream out;
  out << "constexpr Point k" << name << "Points[] = {\n" << points.str() << "};\n";
  out << "constexpr Glyph k" << name << "Glyphs[kCharCount] = {\n";
  for (int c = 0; c < kCharCount; ++c) {
    const auto& g = table[static_cast<std::size_t>(c)];
    out << "{" << g[0] << "," << g[1] << "," << g[2] << "," << g[3] << "},";
    if (c % 8 == 7) out << "\n";
  }
  out << "};\n";
  out << "}  // namespace\n";
  out << "const StrokedFont k" << name << " = {\"" << name << "\", " << top << ", " << cap_top
      << ", " << baseline << ", " << bottom << ", k" << name << "Glyphs, k" << name << "Points, "
      << next << "};\n";
  out << "namespace {\n";
  return out.str();
}

std::vector<std::uint8_t> ReadCompressedOrPlain(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) Fail("cannot open " + path);
  std::vector<std::uint8_t> data;
  std::array<std::uint8_t, 4096> buffer{};
  for (;;) {
    const int n = gzread(file, buffer.data(), static_cast<unsigned>(buffer.size()));
    if (n < 0) {
      gzclose(file);
      Fail("cannot read " + path);
    }
    if (n == 0) break;
    data.insert(data.end(), buffer.begin(), buffer.begin() + n);
  }
  gzclose(file);
  return data;
}

std::uint32_t Le32(const std::vector<std::uint8_t>& d, std::size_t at) {
  return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
         static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

// Characters whose place in the PC character set is checked against a font's Unicode table.
struct PcCharacter {
  int code;
  std::uint32_t unicode;
};
constexpr PcCharacter kOrderChecks[] = {
    {1, 0x263A},   {65, 0x0041},  {127, 0x2302}, {130, 0x00E9}, {176, 0x2591},
    {196, 0x2500}, {201, 0x2554}, {219, 0x2588}, {224, 0x03B1}, {254, 0x25A0},
};

// The glyph each Unicode character of a PSF version 1 table names (UCS-2 entries, each
// glyph's list ended by 0xFFFF; 0xFFFE starts sequences, which are skipped).
std::vector<std::pair<std::uint32_t, std::size_t>> Psf1Table(const std::vector<std::uint8_t>& d,
                                                             std::size_t at, std::size_t count) {
  std::vector<std::pair<std::uint32_t, std::size_t>> table;
  for (std::size_t glyph = 0; glyph < count && at + 1 < d.size(); ++glyph) {
    bool sequence = false;
    while (at + 1 < d.size()) {
      const std::uint32_t u = d[at] | static_cast<std::uint32_t>(d[at + 1]) << 8;
      at += 2;
      if (u == 0xFFFF) break;
      if (u == 0xFFFE) sequence = true;
      if (!sequence) table.emplace_back(u, glyph);
    }
  }
  return table;
}

// The PSF version 2 table: UTF-8 entries, 0xFF ends a glyph's list, 0xFE starts sequences.
std::vector<std::pair<std::uint32_t, std::size_t>> Psf2Table(const std::vector<std::uint8_t>& d,
                                                             std::size_t at, std::size_t count) {
  std::vector<std::pair<std::uint32_t, std::size_t>> table;
  for (std::size_t glyph = 0; glyph < count && at < d.size(); ++glyph) {
    bool sequence = false;
    while (at < d.size() && d[at] != 0xFF) {
      if (d[at] == 0xFE) {
        sequence = true;
        ++at;
        continue;
      }
      const std::uint8_t lead = d[at];
      const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
      std::uint32_t u = extra == 0 ? lead : lead & (0x3Fu >> extra);
      for (int i = 1; i <= extra && at + static_cast<std::size_t>(i) < d.size(); ++i) {
        u = u << 6 | (d[at + static_cast<std::size_t>(i)] & 0x3Fu);
      }
      at += static_cast<std::size_t>(extra) + 1;
      if (!sequence) table.emplace_back(u, glyph);
    }
    ++at;
  }
  return table;
}

// The first 256 glyphs of a console font 8 dots wide, PSF version 1 or 2, cut to 8 rows.
std::string EmitBitmapFont(const std::string& path) {
  const std::vector<std::uint8_t> d = ReadCompressedOrPlain(path);
  std::size_t offset = 0, glyph_bytes = 0, count = 0;
  unsigned width = 0, height = 0;
  std::vector<std::pair<std::uint32_t, std::size_t>> table;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) {
    offset = 4;
    count = (d[2] & 1) ? 512 : 256;
    width = 8;
    height = d[3];
    glyph_bytes = height;
    if (d[2] & 2) table = Psf1Table(d, offset + count * glyph_bytes, count);
  } else if (d.size() >= 32 && Le32(d, 0) == 0x864ab572u) {
    offset = Le32(d, 8);
    count = Le32(d, 16);
    glyph_bytes = Le32(d, 20);
    height = Le32(d, 24);
    width = Le32(d, 28);
    if (Le32(d, 12) & 1) table = Psf2Table(d, offset + count * glyph_bytes, count);
  } else {
    Fail(path + ": not a PSF console font");
  }
  if (width != 8 || height < 8 || glyph_bytes != height || count < kCharCount) {
    Fail(path + ": not a font of 256 characters 8 dots wide and at least 8 high");
  }
  if (d.size() < offset + kCharCount * glyph_bytes) Fail(path + ": glyph data cut short");
  if (!table.empty()) {
    for (const PcCharacter& check : kOrderChecks) {
      const auto named = std::find_if(table.begin(), table.end(), [&](const auto& entry) {
        return entry.first == check.unicode;
      });
      if (named == table.end() || named->second != static_cast<std::size_t>(check.code)) {
        Fail(path + ": not in PC character order (character " + std::to_string(check.code) + ")");
      }
    }
  }

  std::ostringstream out;
  out << "const std::array<BitmapGlyph, kCharCount> kBitmap8x8 = {{\n";
  char hex[8];
  for (std::size_t c = 0; c < kCharCount; ++c) {
    out << "{{";
    for (std::size_t row = 0; row < 8; ++row) {
      std::snprintf(hex, sizeof hex, "0x%02X", d[offset + c * glyph_bytes + row]);
      out << hex << (row < 7 ? "," : "");
    }
    out << "}},";
    if (c % 4 == 3) out << "\n";
  }
  out << "}};\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: hershey_to_cpp OUTPUT.cpp CONSOLE.psf[.gz] GOTHIC.jhf SANSSERIF.jhf "
                 "SMALL.jhf TRIPLEX.jhf\n";
    return 2;
  }
  try {
    std::ostringstream out;
    out << "// Generated at build time by tools/hershey_to_cpp.cpp from\n";
    for (int i = 2; i < argc; ++i) out << "//   " << argv[i] << "\n";
    out << "// Do not edit.\n";
    out << "#include \"platform/graphics/font_data.h\"\n\n";
    out << "namespace orvanta::graphics::font_data {\nnamespace {\n";
    const char* names[] = {"Gothic", "SansSerif", "Small", "Triplex"};
    for (int i = 0; i < 4; ++i) out << EmitStrokedFont(names[i], argv[3 + i]);
    out << "}  // namespace\n\n";
    out << EmitBitmapFont(argv[2]);
    out << "\n}  // namespace orvanta::graphics::font_data\n";

    const std::string path = argv[1];
    const std::string temporary = path + ".tmp";
    {
      std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
      file << out.str();
      if (!file) Fail("cannot write " + temporary);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) Fail("cannot write " + path);
  } catch (const std::exception& e) {
    std::cerr << "hershey_to_cpp: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
