// SPDX-License-Identifier: GPL-2.0-or-later
// The file fault table: a whole program run on in-memory files, run once cleanly to learn
// its file operations, then once for every operation and every fault, the fault striking
// that operation. Each run must end with the run-time error report and its number (a file
// removed under the program: 2, or the normal end when nothing looks for it again), close
// every file, and leave each person record as it was before or as the clean run wrote it
// there, never a mix and never half a record.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/memory_files.h"

namespace orvanta::testing {

struct FaultRunResult {
  int exit_code = 0;
  std::string output;  // what the program wrote for the user to read
};

inline bool SameNameAnyCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

inline const char* OperationName(FileOperation operation) {
  constexpr const char* kNames[] = {"exists", "open", "create", "size",  "position",
                                    "seek",   "read", "write",  "flush", "close"};
  return kNames[static_cast<int>(operation)];
}

using Record = std::vector<std::uint8_t>;
inline constexpr std::size_t kRecordBytes = 36;

// Each 36-byte record of after is one that its place held: the one before the run, or one
// the clean run wrote there.
inline void ExpectWholeRecordsOfTheirPlace(const std::vector<std::vector<Record>>& allowed,
                                           const std::vector<std::uint8_t>& after) {
  ASSERT_EQ(after.size() % kRecordBytes, 0u) << "a part of a record was left in the file";
  for (std::size_t at = 0; at < after.size(); at += kRecordBytes) {
    const std::size_t index = at / kRecordBytes;
    const Record now(after.begin() + static_cast<std::ptrdiff_t>(at),
                     after.begin() + static_cast<std::ptrdiff_t>(at + kRecordBytes));
    const bool known =
        index < allowed.size() &&
        std::find(allowed[index].begin(), allowed[index].end(), now) != allowed[index].end();
    EXPECT_TRUE(known) << "record " << index + 1 << " is neither its old nor a new one";
  }
}

// The records each place may hold: the ones before the run and the ones the run wrote.
inline std::vector<std::vector<Record>> RecordsOfEachPlace(const std::vector<std::uint8_t>& before,
                                                           const MemoryFiles& clean_run) {
  std::vector<std::vector<Record>> allowed;
  const auto add = [&](std::size_t index, Record record) {
    if (allowed.size() <= index) allowed.resize(index + 1);
    allowed[index].push_back(std::move(record));
  };
  for (std::size_t at = 0; at + kRecordBytes <= before.size(); at += kRecordBytes) {
    add(at / kRecordBytes, Record(before.begin() + static_cast<std::ptrdiff_t>(at),
                                  before.begin() + static_cast<std::ptrdiff_t>(at + kRecordBytes)));
  }
  for (const auto& [position, bytes] : clean_run.writes()) {
    EXPECT_TRUE(position % static_cast<std::int64_t>(kRecordBytes) == 0 &&
                bytes.size() == kRecordBytes)
        << "a write of other than one whole record";
    add(static_cast<std::size_t>(position) / kRecordBytes, bytes);
  }
  return allowed;
}

struct FaultTableFiles {
  std::string person_file;                   // written by the run (records kept whole), or ""
  std::vector<std::string> read_only_files;  // never changed by the run
  int missing_exit_code = 0;  // the program's own ending when it finds no file at all
};

// prepare: puts the files of the run's start in place. run: runs the program on them.
// Returns the number of faulty runs made.
inline int RunFileFaultTable(const std::function<void(MemoryFiles&)>& prepare,
                             const std::function<FaultRunResult(MemoryFiles&)>& run,
                             const FaultTableFiles& table_files) {
  MemoryFiles reference;
  prepare(reference);
  const std::string& file_name = table_files.person_file;
  const std::vector<std::uint8_t> before =
      reference.FileBytes(file_name).value_or(std::vector<std::uint8_t>{});
  std::vector<std::optional<std::vector<std::uint8_t>>> read_only_before;
  for (const auto& name : table_files.read_only_files)
    read_only_before.push_back(reference.FileBytes(name));
  const FaultRunResult clean_run = run(reference);
  EXPECT_EQ(clean_run.exit_code, 0) << clean_run.output;
  const auto allowed = RecordsOfEachPlace(before, reference);
  const auto operations = reference.operations();
  EXPECT_FALSE(operations.empty());

  int runs = 0;
  for (std::size_t n = 1; n <= operations.size(); ++n) {
    const auto& [operation, operated_on] = operations[n - 1];
    for (const FileFault fault : {FileFault::kFail, FileFault::kRemoved}) {
      // An existence check is a search; it cannot fail, only find the file gone.
      if (fault == FileFault::kFail && operation == FileOperation::kExists) continue;
      SCOPED_TRACE("operation " + std::to_string(n) + " (" + OperationName(operation) + " of " +
                   operated_on + ") " +
                   (fault == FileFault::kFail ? "fails" : "finds the file removed"));
      MemoryFiles files;
      prepare(files);
      files.InjectFault(static_cast<int>(n), fault);
      const FaultRunResult result = run(files);
      ++runs;
      EXPECT_EQ(files.open_now(), 0) << "a file was left open";
      for (std::size_t i = 0; i < table_files.read_only_files.size(); ++i) {
        const std::string& name = table_files.read_only_files[i];
        if (fault == FileFault::kRemoved && SameNameAnyCase(name, operated_on)) continue;
        EXPECT_EQ(files.FileBytes(name), read_only_before[i]) << name << " changed";
      }
      const auto after = file_name.empty() ? std::nullopt : files.FileBytes(file_name);
      if (fault == FileFault::kFail) {
        const int error = FaultError(operation);
        EXPECT_EQ(result.exit_code, error);
        const std::string report = "Runtime error " + std::to_string(error);
        EXPECT_NE(result.output.find(report), std::string::npos) << result.output;
        EXPECT_NE(result.output.find(operated_on), std::string::npos) << result.output;
        if (after) {
          ExpectWholeRecordsOfTheirPlace(allowed, *after);
        } else if (!file_name.empty()) {
          EXPECT_TRUE(before.empty()) << "the file is gone";
        }
      } else {
        EXPECT_TRUE(result.exit_code == 0 || result.exit_code == 2 ||
                    result.exit_code == table_files.missing_exit_code)
            << result.exit_code;
        if (result.exit_code == 2) {
          EXPECT_NE(result.output.find("Runtime error 2"), std::string::npos) << result.output;
        }
        // A file made anew after the removal holds whole records.
        if (after) {
          EXPECT_EQ(after->size() % kRecordBytes, 0u);
        }
      }
      if (::testing::Test::HasFatalFailure()) return runs;
    }
  }
  return runs;
}

}  // namespace orvanta::testing
