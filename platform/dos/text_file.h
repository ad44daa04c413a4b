// SPDX-License-Identifier: GPL-2.0-or-later
// Reading a file as text, line by line: a line ends at CR, CR LF or LF, and the text
// ends at the end of the file or at the first Ctrl-Z. Reads go through a buffer, and the
// position is that of the next character delivered, so a line's start can be noted
// and sought back to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/files.h"

namespace orvanta::dos {

inline constexpr std::uint8_t kEndOfTextChar = 26;  // Ctrl-Z

class TextReader {
 public:
  // Reads from file's current position; file must outlive the reader.
  explicit TextReader(OpenFile& file);

  // Byte offset of the next character a read delivers; does not block.
  std::int64_t Position() const { return buffer_start_ + static_cast<std::int64_t>(at_); }
  // Goes to a byte offset, dropping what was read ahead; may block on the disk.
  void Seek(std::int64_t byte_offset);
  // Whether the text has ended (end of file, or a Ctrl-Z is next); may block on the disk.
  bool AtEnd();
  // Reads the rest of the line and its line end; keeps the first max_chars characters
  // and skips the others. At the end of the text: the empty text. May block on the disk.
  std::string ReadLine(std::size_t max_chars = std::string::npos);

 private:
  // The next byte without taking it, or -1 at the end of the file.
  int Peek();

  OpenFile& file_;
  std::vector<std::uint8_t> buffer_;
  std::size_t at_ = 0;
  std::int64_t buffer_start_ = 0;
};

}  // namespace orvanta::dos
