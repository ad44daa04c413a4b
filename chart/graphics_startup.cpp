// SPDX-License-Identifier: GPL-2.0-or-later
#include "chart/graphics_startup.h"

#include <string>
#include <vector>

#include "platform/core/program_exit.h"

namespace orvanta::chart {

namespace {

// Written when the font of the same place in the registration order fails.
constexpr const char* kFontNames[] = {"Gothic", "SansSerif", "Small", "Triplex"};

// Where no display is found: what still works.
constexpr const char* kWithoutGraphics =
    "--report (the chart as text) and --png FILE (a picture) work without graphics.";

constexpr int kExitFailure = 1;
// No chart was shown: a script or a desktop launcher must be able to tell. 1, as the other
// start-up failures, since 2 is a usage error and higher codes are run-time errors.
constexpr int kExitWrongAdapter = 1;

[[noreturn]] void EndWith(graphics::Graphics& graphics, int exit_code,
                          std::vector<std::string> lines) {
  graphics.Close();
  EndProgramWith(exit_code, std::move(lines));
}

[[noreturn]] void RegistrationFailed(graphics::Graphics& graphics, const char* name) {
  EndWith(graphics, kExitFailure,
          {std::string(name) + ":" + graphics::Graphics::ErrorText(graphics.GraphicsResult())});
}

}  // namespace

void StartGraphics(graphics::Graphics& graphics, const GraphicsStartupData& data) {
  if (graphics.RegisterLinkedDriver(data.driver) < 0) RegistrationFailed(graphics, "EGA/VGA");
  for (std::size_t i = 0; i < data.fonts.size(); ++i) {
    if (graphics.RegisterLinkedFont(data.fonts[i]) < 0) RegistrationFailed(graphics, kFontNames[i]);
  }

  int driver = graphics::kDetect;
  int mode = 0;
  graphics.Initialise(driver, mode, "");
  if (driver != graphics::kEga && driver != graphics::kVga) {
    EndWith(graphics, kExitWrongAdapter,
            {"OV22EGA.EXE requires either a VGA or EGA graphics driver...", kWithoutGraphics});
  }

  graphics.SetMode(data.mode);
  const int result = graphics.GraphicsResult();
  if (result != graphics::error::kOk) {
    EndWith(graphics, kExitFailure,
            {"Graphics init error: " + graphics::Graphics::ErrorText(result)});
  }

  graphics.SetActivePage(0);
  graphics.ClearActivePage();
  graphics.SetActivePage(1);
  graphics.ClearActivePage();
}

}  // namespace orvanta::chart
