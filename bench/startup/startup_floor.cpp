// SPDX-License-Identifier: GPL-2.0-or-later
// The process floor: starts, writes one line through the C++ streams and ends, as a program
// of this build does at the least.
#include <iostream>

int main() {
  std::cout << "{}\n";
  return 0;
}
