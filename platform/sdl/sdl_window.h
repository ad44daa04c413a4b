// The chart window through SDL2: shows the visual page at 4:3 (the old monitor stretched
// its 350 lines to full height), titled "Orvanta", resizable and letterboxed, and turns
// its keys into the old codes. Closing the window ends the input for good: every later
// key read gives Esc, so the program ends the way Esc ends it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/console/keyboard.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/graphics_device.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace orvanta::sdl {

class SdlWindow final : public graphics::GraphicsDevice, public console::KeyboardDevice {
 public:
  static constexpr int kDefaultWidthPx = 640;
  static constexpr int kDefaultHeightPx = 480;

  SdlWindow();
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // A display counts when SDL's video starts (an X11 or Wayland display is reachable).
  bool DisplayAvailable() override;
  bool Open() override;
  void Present(const graphics::Page& page, const graphics::Palette& palette) override;
  void Close() override;

  // Key waiting and reading pump the window's events (expose, resize, close, keys).
  bool KeyWaiting() override;
  console::Key WaitKey() override;
  bool AtEndOfInput() override { return closed_by_user_ && keys_.empty(); }

  bool closed_by_user() const { return closed_by_user_; }

 private:
  void Pump();
  void Handle(const SDL_Event& event);
  void Render();

  bool video_started_ = false;
  bool video_usable_ = false;
  bool closed_by_user_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<std::uint32_t> pixels_;  // the visual page as ARGB, kept for re-presenting
  std::deque<console::Key> keys_;
};

// The chart's graphics on the window: the SDL device, the graphics library drawing on it,
// and the window's keys as the two-code stream. The window closes when this goes.
struct GraphicsWindow {
  SdlWindow window;
  graphics::Graphics graphics{window};
  console::Keyboard keyboard{window};
};

}  // namespace orvanta::sdl
