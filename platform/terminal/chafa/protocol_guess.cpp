// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/terminal/chafa/protocol_guess.h"

#include <chafa.h>

#include <array>

namespace orvanta::terminal {

namespace {

// Answers two opposite questions from libchafa's terminal database through one table: which
// picture protocols the terminal of a given environment speaks, and which terminal entry speaks a
// given protocol. Both decide by whether the terminal info has the sequence that starts a picture
// in the protocol. Each info that the database gives is a reference to be dropped: the guess drops
// its own, while the lookup passes a matching one on to its caller.
struct ProtocolSequence {
  PictureProtocol protocol;
  ChafaTermSeq begin;  // the sequence that starts a picture in that protocol
  // The environment of a terminal that the database knows to speak it.
  std::array<const char*, 2> speaker_environment;
};
// The order of the rows is the order of GuessProtocols' result, so the preferred protocol stays
// first. The null closes each environment, as these arrays are passed to the database as a whole
// envp.
constexpr std::array<ProtocolSequence, 3> kProtocolSequences = {{
    {PictureProtocol::kKitty,
     CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1,
     {"TERM=xterm-kitty", nullptr}},
    {PictureProtocol::kIterm,
     CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE,
     {"TERM_PROGRAM=iTerm.app", nullptr}},
    {PictureProtocol::kSixel, CHAFA_TERM_SEQ_BEGIN_SIXELS, {"TERM=mlterm", nullptr}},
}};

}  // namespace

std::vector<PictureProtocol> GuessProtocols(const char* const* envp) {
  // The database reads the array only.
  ChafaTermInfo* info =
      chafa_term_db_detect(chafa_term_db_get_default(), const_cast<gchar**>(envp));
  std::vector<PictureProtocol> protocols;
  if (info == nullptr) return protocols;
  for (const ProtocolSequence& entry : kProtocolSequences) {
    if (chafa_term_info_have_seq(info, entry.begin)) protocols.push_back(entry.protocol);
  }
  chafa_term_info_unref(info);
  return protocols;
}

ChafaTermInfo* TermInfoSpeaking(PictureProtocol protocol) {
  for (const ProtocolSequence& entry : kProtocolSequences) {
    if (entry.protocol != protocol) continue;
    ChafaTermInfo* info = chafa_term_db_detect(
        chafa_term_db_get_default(), const_cast<gchar**>(entry.speaker_environment.data()));
    // The sequence is checked even for an environment picked for it, so a caller gets null and not
    // an info that cannot start its picture.
    if (info != nullptr && chafa_term_info_have_seq(info, entry.begin)) return info;
    if (info != nullptr) chafa_term_info_unref(info);
  }
  return nullptr;
}

}  // namespace orvanta::terminal
