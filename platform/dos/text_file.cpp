// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/dos/text_file.h"

#include <algorithm>
#include <span>

namespace orvanta::dos {

namespace {
// Peek refills the buffer once it is used up, and AtEnd and ReadLine see the file only through it;
// buffer_start_ plus at_ stays the next character's offset.
constexpr std::int64_t kBufferBytes = 8192;
constexpr int kCr = 13;
constexpr int kLf = 10;
}  // namespace

TextReader::TextReader(OpenFile& file) : file_(file), buffer_start_(file.Position()) {}

void TextReader::Seek(std::int64_t byte_offset) {
  file_.Seek(byte_offset);
  buffer_.clear();
  at_ = 0;
  buffer_start_ = byte_offset;
}

int TextReader::Peek() {
  if (at_ == buffer_.size()) {
    // Counts the spent bytes before they are dropped: after a full buffer begun at 0, the next
    // starts at 8192.
    buffer_start_ += static_cast<std::int64_t>(buffer_.size());
    buffer_.clear();
    at_ = 0;
    const std::int64_t left = file_.Size() - buffer_start_;
    if (left <= 0) return -1;
    buffer_.resize(static_cast<std::size_t>(std::min(left, kBufferBytes)));
    file_.Read(std::span(buffer_));
  }
  return buffer_[at_];
}

bool TextReader::AtEnd() {
  const int next = Peek();
  return next < 0 || next == kEndOfTextChar;
}

std::string TextReader::ReadLine(std::size_t max_chars) {
  std::string line;
  for (;;) {
    const int ch = Peek();
    if (ch < 0 || ch == kEndOfTextChar) return line;
    ++at_;
    if (ch == kLf) return line;
    if (ch == kCr) {
      // This Peek may refill the buffer, so a CR LF split across two buffers still ends one line.
      if (Peek() == kLf) ++at_;
      return line;
    }
    if (line.size() < max_chars) line.push_back(static_cast<char>(ch));
  }
}

}  // namespace orvanta::dos
