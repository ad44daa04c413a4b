// SPDX-License-Identifier: GPL-2.0-or-later
// Base64 (RFC 4648, padded), as the terminals' picture protocols carry their data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvanta::terminal {

// Replaces out with the base64 text of the size bytes at bytes.
void Base64(const std::uint8_t* bytes, std::size_t size, std::string& out);

}  // namespace orvanta::terminal
