// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/interpretations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "biorhythm/rhythms.h"

namespace orvanta::chart {
namespace {

// Checks the table of interpretation texts and the selector that picks from it. An entry has a key
// of three letters, P, C or M for the physical, emotional and intellectual rhythm in that order,
// and a list of indices into a pool of stored lines that entries can share. The tests compare the
// table with the keys and line counts written out here, check the wording that critical days must
// carry and which lines are shared, then follow SelectInterpretation from three rhythm values to
// six padded lines. The last test walks a full cycle of day counts to show that every key can be
// reached.
constexpr std::string_view kAccidentSentence = "This is an accident-prone day.";
// Keys whose last line is the accident sentence alone. The other nine keys with a C end with it at
// the tail of a longer line.
const std::set<std::string_view> kOwnLineAccident = {"PCC", "CPC", "CPM", "CCP", "CCM",
                                                     "CMC", "CMM", "MPC", "MCP", "MMC"};
// Written out by hand so that a line lost from or added to the table shows up. The counts add up
// to 11 * 4 + 11 * 5 + 5 * 6 = 129 lines.
const std::map<std::string_view, int> kLineCounts = {
    {"PPP", 4}, {"PPC", 5}, {"PPM", 4}, {"PCP", 5}, {"PCC", 5}, {"PCM", 5}, {"PMP", 4},
    {"PMC", 5}, {"PMM", 4}, {"CPP", 4}, {"CPC", 5}, {"CPM", 6}, {"CCP", 4}, {"CCC", 4},
    {"CCM", 5}, {"CMP", 4}, {"CMC", 6}, {"CMM", 4}, {"MPP", 4}, {"MPC", 6}, {"MPM", 5},
    {"MCP", 5}, {"MCC", 5}, {"MCM", 6}, {"MMP", 6}, {"MMC", 5}, {"MMM", 4}};

// The key must be in the table, since the pointer from FindInterpretation is dereferenced
// unchecked. n counts from 0.
std::string_view Line(std::string_view key, int n) {
  return EntryLineText(*FindInterpretation(key), n);
}
std::string_view LastLine(std::string_view key) {
  return Line(key, FindInterpretation(key)->line_count - 1);
}
// Number of rhythms at zero in the key, from 0 for PPM to 3 for CCC.
int Critical(std::string_view key) {
  return static_cast<int>(std::count(key.begin(), key.end(), 'C'));
}

TEST(InterpretationsTest, KeysInOrderWithTheirLineCounts) {
  const auto entries = InterpretationEntries();
  ASSERT_EQ(entries.size(), kEntryCount);
  const std::string_view order = "PCM";
  int fours = 0, fives = 0, sixes = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Reads i as a three-digit number in base 3 with the digits P, C, M: i = 5 gives 0, 1, 2 and
    // so PCM. The first letter changes slowest.
    const std::string key = {order[i / 9], order[i / 3 % 3], order[i % 3]};
    EXPECT_EQ(entries[i].key, key);
    EXPECT_EQ(entries[i].line_count, kLineCounts.at(key)) << key;
    // Compares addresses: the lookup must return the table's own entry, not a copy.
    EXPECT_EQ(FindInterpretation(key), &entries[i]);
    fours += entries[i].line_count == 4;
    fives += entries[i].line_count == 5;
    sixes += entries[i].line_count == 6;
  }
  EXPECT_EQ(fours, 11);
  EXPECT_EQ(fives, 11);
  EXPECT_EQ(sixes, 5);
  // An unknown letter and a key that is too short both give a null pointer.
  EXPECT_EQ(FindInterpretation("PPX"), nullptr);
  EXPECT_EQ(FindInterpretation("PP"), nullptr);
}

TEST(InterpretationsTest, LinesFitThePanelAndAreStoredOnce) {
  const auto lines = InterpretationLines();
  // The held width belongs to the identity of a line, because the accident sentence is stored
  // twice with different widths.
  std::set<std::pair<std::string_view, int>> distinct;
  for (const InterpretationLine& line : lines) {
    EXPECT_LE(line.text.size(), kInterpretationLineChars) << line.text;
    // The text is stored without its trailing blanks, and held_chars is the length it is padded
    // back to when it is selected.
    EXPECT_TRUE(line.held_chars == 67 || line.held_chars == 68) << line.text;
    EXPECT_FALSE(line.text.empty());
    EXPECT_EQ(DrawnPart(line.text), line.text) << "stored with trailing blanks: " << line.text;
    distinct.insert({line.text, line.held_chars});
  }
  EXPECT_EQ(distinct.size(), lines.size());
  // The entries refer to 129 lines, 17 more than are stored: the openers for one critical rhythm
  // save 2 + 3 + 3, the accident line used by nine entries saves 8, and the opener of CCP and CCM
  // saves 1.
  EXPECT_EQ(lines.size(), 112u);
  // Every stored line serves some entry.
  std::set<int> used;
  for (const InterpretationEntry& entry : InterpretationEntries()) {
    for (int n = 0; n < entry.line_count; ++n) used.insert(entry.line_indices[n]);
    // Unused places hold 0, which is also a valid line index, so only line_count tells where an
    // entry ends.
    for (int n = entry.line_count; n < 6; ++n) EXPECT_EQ(entry.line_indices[n], 0);
  }
  EXPECT_EQ(used.size(), lines.size());
}

TEST(InterpretationsTest, QuotedFirstLines) {
  EXPECT_EQ(Line("PPP", 0), "TRIPLE HIGH -- TODAY IS YOUR DAY!  Today is an outstanding period of");
  EXPECT_EQ(Line("CCC", 0), "All three rhythms are passing through zero today as each begins a");
  EXPECT_EQ(Line("MMM", 0), "With the Physical, Emotional, and Intellectual rhythms all in a low");
}

TEST(InterpretationsTest, OneCriticalRhythmOpensWithItsSharedLine) {
  // Eleven of the twelve keys with exactly one C; CPM words its opening differently and is checked
  // at the end of this test.
  const std::map<std::string_view, std::string_view> openers = {
      {"CPP", "Physical"},     {"CMP", "Physical"},     {"CMM", "Physical"},
      {"PCP", "Emotional"},    {"PCM", "Emotional"},    {"MCP", "Emotional"},
      {"MCM", "Emotional"},    {"PPC", "Intellectual"}, {"PMC", "Intellectual"},
      {"MPC", "Intellectual"}, {"MMC", "Intellectual"}};
  // Keeps the address of the text, so the comparison below tests that the stored line is the same
  // one, not merely that the words are equal.
  std::map<std::string_view, const char*> line_of_rhythm;
  for (const auto& [key, rhythm] : openers) {
    const InterpretationEntry& entry = *FindInterpretation(key);
    const std::string_view first = EntryLineText(entry, 0);
    EXPECT_TRUE(first.starts_with("Your " + std::string(rhythm) + " rhythm ")) << key;
    EXPECT_NE(first.find("through zero today as it begins a"), std::string_view::npos) << key;
    EXPECT_TRUE(Line(key, 1).starts_with("new phase")) << key;
    // One stored line per rhythm: the same index in each of its entries.
    const auto [it, inserted] = line_of_rhythm.emplace(rhythm, first.data());
    // emplace leaves the address from the first key in place, and later keys of the same rhythm
    // are compared with it.
    if (!inserted) {
      EXPECT_EQ(it->second, first.data()) << key;
    }
  }
  EXPECT_EQ(line_of_rhythm.size(), 3u);
  EXPECT_EQ(Line("CPP", 0), "Your Physical rhythm is passing through zero today as it begins a");
  // CPM opens with the emotions and states the crossing in its third and fourth lines.
  EXPECT_EQ(Line("CPM", 0).find("zero"), std::string_view::npos);
  EXPECT_NE(Line("CPM", 0).find("emotions"), std::string_view::npos);
  EXPECT_NE(Line("CPM", 2).find("Physical rhythm is passing through zero"), std::string_view::npos);
  EXPECT_TRUE(Line("CPM", 3).starts_with("new phase"));
}

TEST(InterpretationsTest, SeveralCriticalRhythmsSayItInTheFirstTwoLines) {
  for (const InterpretationEntry& entry : InterpretationEntries()) {
    if (Critical(entry.key) < 2) continue;
    const int first = entry.key == "MCC" ? 1 : 0;  // MCC opens with a warning instead
    // The two lines are joined with a blank because a phrase may run over the line break.
    const std::string opening = std::string(EntryLineText(entry, first)) + " " +
                                std::string(EntryLineText(entry, first + 1));
    EXPECT_NE(opening.find("passing through"), std::string::npos) << entry.key;
    EXPECT_NE(opening.find("zero"), std::string::npos) << entry.key;
    EXPECT_NE(opening.find("as each begins a new phase"), std::string::npos) << entry.key;
    static const std::string_view names[] = {"Physical", "Emotional", "Intellectual"};
    for (int rhythm = 0; rhythm < 3; ++rhythm) {
      // CCC is left out because its opening says "All three rhythms" instead of naming them.
      if (entry.key[rhythm] == 'C' && entry.key != "CCC") {
        EXPECT_NE(opening.find(names[rhythm]), std::string::npos) << entry.key;
      }
    }
  }
  EXPECT_EQ(FindInterpretation("CCP")->line_indices[0], FindInterpretation("CCM")->line_indices[0]);
  EXPECT_EQ(Line("MCC", 0).find("zero"), std::string_view::npos);
}

TEST(InterpretationsTest, AccidentProneSentence) {
  const auto lines = InterpretationLines();
  int own_line_index = -1;
  for (const InterpretationEntry& entry : InterpretationEntries()) {
    std::string whole;
    // Puts a blank after every line, the last one included, which is the 1 subtracted in the
    // position check below.
    for (int n = 0; n < entry.line_count; ++n) whole += std::string(EntryLineText(entry, n)) + " ";
    const bool has_critical = Critical(entry.key) > 0;
    // Searching without the first letter finds the word with a capital or a small a.
    EXPECT_EQ(whole.find("ccident") != std::string::npos, has_critical) << entry.key;
    if (!has_critical) continue;
    // find gives the first occurrence, so equality with the final position rules out both a
    // missing sentence and an earlier second one.
    EXPECT_EQ(whole.find(kAccidentSentence), whole.size() - kAccidentSentence.size() - 1)
        << entry.key << " must end with the sentence, once";
    const int last = entry.line_indices[static_cast<std::size_t>(entry.line_count - 1)];
    if (kOwnLineAccident.contains(entry.key)) {
      EXPECT_EQ(LastLine(entry.key), kAccidentSentence) << entry.key;
      if (entry.key == "CMC") {
        // CMC has its own copy of the sentence, held at 67 characters where the shared one has 68.
        EXPECT_NE(lines[last].held_chars, 68);
      } else {
        // The first such entry sets the index that the later ones must match.
        if (own_line_index < 0) own_line_index = last;
        EXPECT_EQ(last, own_line_index) << entry.key << " shares the one stored line";
      }
    } else {
      EXPECT_NE(LastLine(entry.key), kAccidentSentence) << entry.key;
      EXPECT_TRUE(LastLine(entry.key).ends_with(std::string(" ") + std::string(kAccidentSentence)))
          << entry.key;
    }
  }
  EXPECT_NE(FindInterpretation("CMC")->line_indices[5], own_line_index);
}

TEST(InterpretationsTest, SelectorFillsSixLines) {
  struct Case {
    std::int16_t p, e, i;
    std::string_view letters;
  };
  // Values from the full range, near zero and at it: only the sign picks the letter, so 1 and 100
  // both give P.
  for (const Case c : {Case{1, 1, 1, "PPP"},
                       {100, 14, -13, "PPM"},
                       {0, 0, 0, "CCC"},
                       {-1, 0, 1, "MCP"},
                       {0, 86, -100, "CPM"},
                       {-20, -14, -13, "MMM"},
                       {0, -14, 0, "CMC"},
                       {20, 0, 13, "PCP"}}) {
    const Interpretation result = SelectInterpretation(c.p, c.e, c.i);
    EXPECT_EQ(result.letters, c.letters);
    const InterpretationEntry& entry = *FindInterpretation(c.letters);
    EXPECT_EQ(result.line_count, entry.line_count);
    for (int n = 0; n < 6; ++n) {
      const std::string& line = result.lines[static_cast<std::size_t>(n)];
      if (n < entry.line_count) {
        const InterpretationLine& stored = InterpretationLines()[entry.line_indices[n]];
        // For the last line of CMC the 30 characters of the sentence come back padded to 67.
        EXPECT_EQ(line.size(), static_cast<std::size_t>(stored.held_chars)) << c.letters << n;
        EXPECT_EQ(DrawnPart(line), stored.text);
      } else {
        // Lines past the count hold one blank, not an empty string.
        EXPECT_EQ(line, " ") << c.letters << " line " << n + 1;
      }
    }
  }
}

// The three waves have coprime periods, so every key turns up within one full cycle.
TEST(InterpretationsTest, EveryKeyIsReachedFromSomeDayCount) {
  std::set<std::string> reached;
  // 21252 days, after which all three waves are back at their starting positions together.
  for (std::int32_t d = 0; d < 23 * 28 * 33; ++d) {
    const RhythmValues v = ComputeRhythmValues(d);
    reached.insert(SelectInterpretation(v.physical, v.emotional, v.intellectual).letters);
  }
  EXPECT_EQ(reached.size(), kEntryCount);
  for (const InterpretationEntry& entry : InterpretationEntries()) {
    EXPECT_TRUE(reached.contains(std::string(entry.key))) << entry.key;
  }
}

}  // namespace
}  // namespace orvanta::chart
