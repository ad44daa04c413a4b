// SPDX-License-Identifier: GPL-2.0-or-later
#include "biorhythm/interpretations.h"

#include "biorhythm/rhythms.h"

namespace orvanta::chart {
namespace {

// Lines that several entries share: the opening of an entry with one critical rhythm
// (one per rhythm), the opening that two entries with a critical Physical and Emotional
// rhythm share, and the accident-prone sentence standing on a line of its own.
constexpr std::uint8_t kAccidentProneLine = 0;
constexpr std::uint8_t kPhysicalZeroLine = 1;
constexpr std::uint8_t kEmotionalZeroLine = 2;
// Worded "passes" where the two lines before it say "is passing": with that wording this line
// would be 69 characters long, one more than kInterpretationLineChars.
constexpr std::uint8_t kIntellectualZeroLine = 3;
constexpr std::uint8_t kPhysicalEmotionalZeroLine = 4;

// Distinct lines; the first five are shared by several entries.
constexpr std::array<InterpretationLine, 112> kLines = {{
    {"This is an accident-prone day.", 68},                                        // 0
    {"Your Physical rhythm is passing through zero today as it begins a", 68},     // 1
    {"Your Emotional rhythm is passing through zero today as it begins a", 68},    // 2
    {"Your Intellectual rhythm passes through zero today as it begins a", 68},     // 3
    {"Your Physical and Emotional rhythms are both passing through zero", 68},     // 4
    {"TRIPLE HIGH -- TODAY IS YOUR DAY!  Today is an outstanding period of", 68},  // 5
    {"your life: all three rhythms are in their positive phase at once.", 68},     // 6
    {"You should feel strong, cheerful and clear-headed. Seize the moment", 68},   // 7
    {"and go all out for whatever matters most to you today.", 68},                // 8
    {"new phase. Physically and emotionally this is a great day, full of", 68},    // 9
    {"energy and good spirits, but keep a close eye on your thinking:", 68},       // 10
    {"your judgement may be less reliable than it feels. Check the facts", 68},    // 11
    {"twice before you commit. This is an accident-prone day.", 68},               // 12
    {"Your Physical and Emotional rhythms are high while your Intellectual", 68},  // 13
    {"rhythm is low. Enjoy the positive emotions, energy and stamina that", 68},   // 14
    {"carry you through the day, but weigh every decision with the utmost", 68},   // 15
    {"caution and leave important choices for a clearer day if you can.", 68},     // 16
    {"new phase. A sense of well-being guides your actions and thinking,", 68},    // 17
    {"since body and mind are both in their high phase. Guard your", 68},          // 18
    {"emotions, though: you may feel weary and lethargic at times. Go", 68},       // 19
    {"gently with others and with yourself. This is an accident-prone day.", 68},  // 20
    {"Your Emotional and Intellectual rhythms are both passing through", 68},      // 21
    {"zero today as each begins a new phase. You may feel depressed in", 68},      // 22
    {"spirit and dull in thought, yet you have plenty of physical energy.", 68},   // 23
    {"Think before you act, and let that energy wait for a clear plan.", 68},      // 24
    {"new phase, and your Intellectual rhythm is low. The plus of your", 68},      // 25
    {"high Physical rhythm is offset by these two, so do not let your", 68},       // 26
    {"energy rush you. Think twice to avoid the pitfalls of the day.", 68},        // 27
    {"Take your time. This is an accident-prone day.", 68},                        // 28
    {"Your Physical and Intellectual rhythms are high today, but your", 68},       // 29
    {"Emotional rhythm is low. Do not let the emotional blues spoil the", 68},     // 30
    {"day: concentrate on physical and intellectual pursuits, where you", 68},     // 31
    {"are at your best, and be patient with your own moods.", 68},                 // 32
    {"new phase. Your Physical rhythm is high, so favour physical", 68},           // 33
    {"activities today. Take the critical intellect into account in every", 68},   // 34
    {"decision, and expect to feel low emotionally as well. Be kind to", 68},      // 35
    {"yourself. This is an accident-prone day.", 68},                              // 36
    {"Your Physical rhythm is high while your Emotional and Intellectual", 68},    // 37
    {"rhythms are low. All kinds of physical activity are possible and", 68},      // 38
    {"should go well, but watch your emotions around others and think", 68},       // 39
    {"twice before you decide anything important.", 68},                           // 40
    {"new phase. You may feel unsteady and tire quickly, but your positive", 68},  // 41
    {"emotional and intellectual condition makes up for much of it.", 68},         // 42
    {"Pace yourself and rest often. This is an accident-prone day.", 68},          // 43
    {"Your Physical and Intellectual rhythms are both passing through", 68},       // 44
    {"zero today as each begins a new phase. The critical mind adds to", 68},      // 45
    {"the critical physical disposition, so take special care. Let your", 68},     // 46
    {"favourable emotional disposition guide you through the day.", 68},           // 47
    {"Your positive emotions will go a long way to help you today: your", 68},     // 48
    {"Emotional rhythm is high and can carry you through, even though", 68},       // 49
    {"your Physical rhythm is passing through zero today as it begins a", 68},     // 50
    {"new phase. With your Intellectual rhythm low as well, you will need", 68},   // 51
    {"extra awareness to overcome the intellectual low in what you do.", 68},      // 52
    {"today as each begins a new phase. Take extra care in all your plans", 68},   // 53
    {"and deliberations; your Intellectual high favours clear thinking.", 68},     // 54
    {"All three rhythms are passing through zero today as each begins a", 68},     // 55
    {"new phase. Take things slow and easy and stay calm, whatever comes.", 68},   // 56
    {"Use extreme caution in all your actions and decisions, and rest", 68},       // 57
    {"whenever you can. This is an accident-prone day.", 68},                      // 58
    {"today as each begins a new phase, and your Intellectual rhythm is", 68},     // 59
    {"low. You may feel sluggish and slow to think; take special care to", 68},    // 60
    {"avoid trouble, and put off what can wait until another day.", 68},           // 61
    {"new phase, and your Emotional rhythm is low. Your intellect is on", 68},     // 62
    {"the plus side, but you may feel wiped out physically and depressed", 68},    // 63
    {"in spirit. Let your mind lead. This is an accident-prone day.", 68},         // 64
    {"Your Physical and Intellectual rhythms are passing through zero", 68},       // 65
    {"today as each begins a new phase, while your Emotional rhythm is", 68},      // 66
    {"low. You may feel physically spent, unsteady and down, and this can", 68},   // 67
    {"be a trying and exhausting day. Keep your plans small and allow", 68},       // 68
    {"yourself plenty of rest.", 68},                                              // 69
    {"This is an accident-prone day.", 67},  // 70, CMC's own copy
    {"new phase, while your Emotional and Intellectual rhythms are low.", 68},     // 71
    {"These lows deepen the drained physical feeling; take it easy.", 68},         // 72
    {"Your Physical rhythm is low, but your Emotional and Intellectual", 68},      // 73
    {"rhythms are high. Avoid demanding physical activities today, and", 68},      // 74
    {"enjoy other pursuits instead: your high emotions and sharp intellect", 68},  // 75
    {"make this a fine day for people, ideas and plans.", 68},                     // 76
    {"new phase, and your Physical rhythm is low. You may feel tired in", 68},     // 77
    {"body and not quite sure in your thinking, yet your Emotional rhythm", 68},   // 78
    {"is high, and that good mood can carry you through a good day.", 68},         // 79
    {"Take breaks and double-check what matters.", 68},                            // 80
    {"Your Physical and Intellectual rhythms are low today, while your", 68},      // 81
    {"Emotional rhythm is high. It is a below-par day for body and mind,", 68},    // 82
    {"so think twice before you make decisions, and turn your emotional", 68},     // 83
    {"high to creative work: writing, music, art, or time spent with the", 68},    // 84
    {"people you love.", 68},                                                      // 85
    {"new phase, and your Physical rhythm is low. Weariness and the blues", 68},   // 86
    {"may follow you today; let your Intellectual high lead your actions", 68},    // 87
    {"and trust your clear thinking more than your moods.", 68},                   // 88
    {"Be careful today and prepare well for everything you undertake.", 68},       // 89
    {"Both your Emotional and Intellectual rhythms are passing through", 68},      // 90
    {"zero as each begins a new phase, and your Physical rhythm is low.", 68},     // 91
    {"Use extra caution and preparedness in every decision and activity.", 68},    // 92
    {"Slow down. This is an accident-prone day.", 68},                             // 93
    {"new phase, while your Physical and Intellectual rhythms are low.", 68},      // 94
    {"You may feel physically tired and short of inspiration. Rest when", 68},     // 95
    {"you can and avoid hasty decisions; there is no need to rush.", 68},          // 96
    {"Let caution guide you in all you do, and save big tasks for later.", 68},    // 97
    {"Be gentle with yourself. This is an accident-prone day.", 68},               // 98
    {"Your Physical and Emotional rhythms are low, but your Intellectual", 68},    // 99
    {"rhythm is high. You may feel tired and a little down today, yet", 68},       // 100
    {"your mind is clear and works well: use it for reading, planning or", 68},    // 101
    {"study. A pleasant diversion will lift your spirits, too: a good", 68},       // 102
    {"book, a movie, or an evening with friends can make all the", 68},            // 103
    {"difference. Better days are never far away.", 68},                           // 104
    {"new phase, while your Physical and Emotional rhythms are low. Guard", 68},   // 105
    {"against errors of judgement from the critical intellect. Vitality", 68},     // 106
    {"is lacking, which makes this a good day to rest and recharge.", 68},         // 107
    {"With the Physical, Emotional, and Intellectual rhythms all in a low", 68},   // 108
    {"phase, this is a time for calm. You may feel tired, moody or slow,", 68},    // 109
    {"but it is only the triple low. Shake off your anxieties, take good", 68},    // 110
    {"care of yourself, and remember that better days are coming.", 68},           // 111
}};

// The index lists are shorter than the six slots in most entries, and the slots left out are
// filled with 0. That is a valid index, the accident-prone line, so nothing marks the end of a
// list except line_count: PPP has 4 lines, and reading its fifth slot would add an accident
// warning to the triple high. When a line is added to an entry or taken out, its count must change
// with it. Each block of nine must also hold the keys of one first letter, because
// FindInterpretation searches only that block.
constexpr std::array<InterpretationEntry, 27> kEntries = {{
    {"PPP", 4, {5, 6, 7, 8}},
    {"PPC", 5, {kIntellectualZeroLine, 9, 10, 11, 12}},
    {"PPM", 4, {13, 14, 15, 16}},
    {"PCP", 5, {kEmotionalZeroLine, 17, 18, 19, 20}},
    {"PCC", 5, {21, 22, 23, 24, kAccidentProneLine}},
    {"PCM", 5, {kEmotionalZeroLine, 25, 26, 27, 28}},
    {"PMP", 4, {29, 30, 31, 32}},
    {"PMC", 5, {kIntellectualZeroLine, 33, 34, 35, 36}},
    {"PMM", 4, {37, 38, 39, 40}},
    {"CPP", 4, {kPhysicalZeroLine, 41, 42, 43}},
    {"CPC", 5, {44, 45, 46, 47, kAccidentProneLine}},
    {"CPM", 6, {48, 49, 50, 51, 52, kAccidentProneLine}},
    {"CCP", 4, {kPhysicalEmotionalZeroLine, 53, 54, kAccidentProneLine}},
    {"CCC", 4, {55, 56, 57, 58}},
    {"CCM", 5, {kPhysicalEmotionalZeroLine, 59, 60, 61, kAccidentProneLine}},
    {"CMP", 4, {kPhysicalZeroLine, 62, 63, 64}},
    {"CMC", 6, {65, 66, 67, 68, 69, 70}},
    {"CMM", 4, {kPhysicalZeroLine, 71, 72, kAccidentProneLine}},
    {"MPP", 4, {73, 74, 75, 76}},
    {"MPC", 6, {kIntellectualZeroLine, 77, 78, 79, 80, kAccidentProneLine}},
    {"MPM", 5, {81, 82, 83, 84, 85}},
    {"MCP", 5, {kEmotionalZeroLine, 86, 87, 88, kAccidentProneLine}},
    {"MCC", 5, {89, 90, 91, 92, 93}},
    {"MCM", 6, {kEmotionalZeroLine, 94, 95, 96, 97, 98}},
    {"MMP", 6, {99, 100, 101, 102, 103, 104}},
    {"MMC", 5, {kIntellectualZeroLine, 105, 106, 107, kAccidentProneLine}},
    {"MMM", 4, {108, 109, 110, 111}},
}};

// A letter's position here is the number of its block in kEntries: P is 0, C is 1 and M is 2. If
// the two orders differed, the lookup would search the wrong nine entries and return null for a
// valid key.
constexpr std::string_view kLetterOrder = "PCM";

}  // namespace

// The view covers a constant table that lives as long as the program, so callers may keep it.
// Positions in it are the same numbers that line_indices holds.
std::span<const InterpretationLine> InterpretationLines() {
  return kLines;
}

// Callers walking line_indices themselves must stop at line_count, since the remaining slots hold
// 0 and not an end mark.
std::span<const InterpretationEntry> InterpretationEntries() {
  return kEntries;
}

// Narrows the search by the first letter and then compares whole keys. For "CMP" the letter C
// gives group 1, so entries 9 to 17 are tried and the match is at 15. A key with a wrong second or
// third letter, such as "PXP", passes the group test and comes back null after nine comparisons.
// Letters must be capitals. The pointer refers to the constant table, so it stays valid and is not
// to be freed.
const InterpretationEntry* FindInterpretation(std::string_view key) {
  // Also keeps key[0] below from reading an empty view.
  if (key.size() != 3) return nullptr;
  const std::size_t group = kLetterOrder.find(key[0]);
  if (group == std::string_view::npos) return nullptr;
  for (std::size_t i = group * 9; i < group * 9 + 9; ++i) {
    if (kEntries[i].key == key) return &kEntries[i];
  }
  return nullptr;
}

// Neither n nor the entry is checked: n must be from 0 to line_count - 1. A value of 4 on a
// four-line entry still finds a stored 0 and would return the accident-prone line, and 6 or more
// would read outside the array.
std::string_view EntryLineText(const InterpretationEntry& entry, int n) {
  return kLines[entry.line_indices[static_cast<std::size_t>(n)]].text;
}

// Builds the letters, looks up their entry and copies its lines into strings of their own, padded
// as they are held. The result therefore owns its text and can be changed or stored without
// touching the tables. DrawnPart and ReadingText later take the padding off again.
Interpretation SelectInterpretation(std::int16_t physical, std::int16_t emotional,
                                    std::int16_t intellectual) {
  Interpretation result;
  // The order is fixed by the table's keys: physical, emotional, intellectual. Swapping two of
  // them would still find an entry, but one for another day state.
  result.letters = {StateLetter(physical), StateLetter(emotional), StateLetter(intellectual)};
  // Letters come only from StateLetter, so every key has its entry.
  const InterpretationEntry& entry = *FindInterpretation(result.letters);
  result.line_count = entry.line_count;
  for (int n = 0; n < entry.line_count; ++n) {
    const InterpretationLine& line = kLines[entry.line_indices[static_cast<std::size_t>(n)]];
    std::string& held = result.lines[static_cast<std::size_t>(n)];
    held = line.text;
    if (held.size() < static_cast<std::size_t>(line.held_chars)) {
      held.resize(static_cast<std::size_t>(line.held_chars), ' ');
    }
  }
  // Runs over all six slots, not just line_count. The result is new, so the slots the entry did
  // not fill are still empty: a four-line entry gets its blank in lines[4] and lines[5], and a
  // six-line entry gets none.
  for (std::string& line : result.lines) {
    if (line.empty()) line.push_back(' ');
  }
  return result;
}

// Returns a view into the caller's characters, so it must not outlive them; passing a temporary
// string and keeping the result would leave it dangling. Blanks at the front are kept, and a line
// of nothing but blanks gives an empty view.
std::string_view DrawnPart(std::string_view line) {
  const std::size_t end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

std::string ReadingText(const Interpretation& interpretation) {
  std::string reading;
  // Stops at line_count, so the single blanks that SelectInterpretation puts into the unused slots
  // are not visited.
  for (int n = 0; n < interpretation.line_count; ++n) {
    const std::string_view drawn = DrawnPart(interpretation.lines[static_cast<std::size_t>(n)]);
    const std::size_t start = drawn.find_first_not_of(' ');
    // Skips a line with nothing to draw before the separator is added, so it leaves no double
    // space. It also keeps npos out of substr below, which would throw.
    if (start == std::string_view::npos) continue;
    // The separator goes in front of each part except the first, so the text neither begins nor
    // ends with a space. Joining this way restores the sentences that the tables break across
    // lines: "begins a" and "new phase." become "begins a new phase."
    if (!reading.empty()) reading += ' ';
    reading += drawn.substr(start);
  }
  return reading;
}

}  // namespace orvanta::chart
