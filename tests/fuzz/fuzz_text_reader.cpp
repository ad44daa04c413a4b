// SPDX-License-Identifier: GPL-2.0-or-later
// Any bytes as a document: the text reader's lines, the viewer's line index, every indexed
// line read again from its start, and the pager paging through it with every key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console/run_program.h"
#include "platform/dos/text_file.h"
#include "platform/testing/memory_files.h"
#include "platform/testing/text_rig.h"
#include "viewer/document_pager.h"

namespace {

namespace viewer = orvanta::viewer;
namespace keys = orvanta::console::keys;
using orvanta::console::Key;

constexpr const char* kName = "README.TXT";

void CheckIndex(orvanta::testing::MemoryFiles& files, std::size_t size) {
  const auto file = files.OpenReadOnly(kName);
  orvanta::dos::TextReader reader(*file);
  const std::vector<std::int32_t> index = viewer::IndexLines(reader);
  for (std::size_t i = 0; i < index.size(); ++i) {
    if (index[i] < 0 || static_cast<std::size_t>(index[i]) > size) std::abort();
    if (i > 0 && index[i] <= index[i - 1]) std::abort();  // every line takes a byte at least
  }
  // Each line again from its noted start, as the pager reads its pages.
  for (std::size_t i = 0; i < index.size(); ++i) {
    reader.Seek(index[i]);
    const std::string line = reader.ReadLine(viewer::kShownLineChars);
    if (line.size() > viewer::kShownLineChars) std::abort();
    if (line.find_first_of("\r\n") != std::string::npos) std::abort();
    if (i + 1 < index.size() && reader.Position() != index[i + 1]) std::abort();
  }
  file->Close();
}

void Page(orvanta::testing::MemoryFiles& files) {
  orvanta::testing::TextRig rig;
  for (const std::uint8_t scan : {keys::kEnd, keys::kPgUp, keys::kUp, keys::kDown, keys::kPgDn,
                                  keys::kPgDn, keys::kHome, keys::kPgDn, keys::kUp}) {
    rig.keys.Press(Key::Extended(scan));
  }
  rig.keys.Press(Key::Char(keys::kEsc));
  const int code = orvanta::console::RunProgram(
      rig.console, [&] { viewer::RunPager(rig.console, rig.clock, files, kName); });
  if (code != 0 || files.open_now() != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvanta::testing::MemoryFiles files;
  files.SetFile(kName, std::vector<std::uint8_t>(data, data + size));
  CheckIndex(files, size);
  Page(files);
  return 0;
}
