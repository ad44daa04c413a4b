// SPDX-License-Identifier: GPL-2.0-or-later
// The accented letters of the PC character set and the base letter each font draws for
// them (the accent left off), so that a name typed with them stays readable. Shared by the
// font converter and the pixel font.
#pragma once

#include <optional>

namespace orvanta::graphics::pc_letters {

struct BaseLetter {
  int code;
  char base;
};
inline constexpr BaseLetter kBaseLetters[] = {
    {128, 'C'}, {129, 'u'}, {130, 'e'}, {131, 'a'}, {132, 'a'}, {133, 'a'}, {134, 'a'}, {135, 'c'},
    {136, 'e'}, {137, 'e'}, {138, 'e'}, {139, 'i'}, {140, 'i'}, {141, 'i'}, {142, 'A'}, {143, 'A'},
    {144, 'E'}, {147, 'o'}, {148, 'o'}, {149, 'o'}, {150, 'u'}, {151, 'u'}, {152, 'y'}, {153, 'O'},
    {154, 'U'}, {160, 'a'}, {161, 'i'}, {162, 'o'}, {163, 'u'}, {164, 'n'}, {165, 'N'},
};

// The base letter of an accented PC letter; nothing for every other byte.
constexpr std::optional<char> BaseLetterOf(int code) {
  for (const BaseLetter& letter : kBaseLetters) {
    if (letter.code == code) return letter.base;
  }
  return std::nullopt;
}

}  // namespace orvanta::graphics::pc_letters
