// orvprep: the person file editor on the terminal, with the real files and speaker.
#include "editor/editor_program.h"
#include "platform/clock/system_clock.h"
#include "platform/dos/posix_files.h"
#include "platform/sdl/system_speaker.h"
#include "platform/terminal/text_terminal.h"

int main() {
  return orvanta::terminal::RunTextProgram([](orvanta::console::Console& console) {
    orvanta::dos::PosixFiles files;
    orvanta::clock::SystemClock clock;
    const auto speaker = orvanta::sdl::MakeSystemSpeaker(clock);
    orvanta::editor::RunEditor(console, *speaker, files);
  });
}
