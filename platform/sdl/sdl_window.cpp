#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "platform/sdl/sdl_keys.h"

namespace orvanta::sdl {

namespace {

constexpr const char* kTitle = "Orvanta";
constexpr int kWaitSliceMs = 50;

// A display is a desktop session's: X11, or Wayland. SDL's other drivers show nothing
// (offscreen, dummy) or take over the machine's own screen (KMSDRM), which a program
// started without a display must not do.
constexpr std::string_view kDesktopDrivers[] = {"x11", "wayland"};

bool DesktopDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  for (const std::string_view desktop : kDesktopDrivers) {
    if (desktop == driver) return SDL_GetNumVideoDisplays() > 0;
  }
  return false;
}

std::uint32_t Argb(int ega_value) {
  const graphics::Rgb rgb = graphics::EgaToRgb(ega_value);
  return 0xFF000000u | (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b;
}

}  // namespace

SdlWindow::SdlWindow()
    : pixels_(static_cast<std::size_t>(graphics::kWidthPx) * graphics::kHeightPx, Argb(0)) {}

SdlWindow::~SdlWindow() {
  Close();
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::DisplayAvailable() {
  if (!video_started_) {
    video_started_ = true;
    // The program's own terminal handling keeps Ctrl-C; SDL must not turn it into a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Without a Wayland session, asking Wayland only prints complaints.
    SDL_SetHint(SDL_HINT_VIDEODRIVER,
                std::getenv("WAYLAND_DISPLAY") == nullptr ? "x11" : "wayland,x11");
    video_usable_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && DesktopDisplay();
  }
  return video_usable_;
}

bool SdlWindow::Open() {
  if (window_ != nullptr) return true;
  if (!DisplayAvailable()) return false;
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kDefaultWidthPx, kDefaultHeightPx, SDL_WINDOW_RESIZABLE);
  if (window_ != nullptr) {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ != nullptr) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The logical size keeps 4:3 at any window size, with bars at the sides or top and bottom.
    SDL_RenderSetLogicalSize(renderer_, kDefaultWidthPx, kDefaultHeightPx);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 graphics::kWidthPx, graphics::kHeightPx);
  }
  if (texture_ == nullptr) {
    Close();
    return false;
  }
  closed_by_user_ = false;
  keys_.clear();
  SDL_StartTextInput();
  Render();
  return true;
}

void SdlWindow::Close() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void SdlWindow::Present(const graphics::Page& page, const graphics::Palette& palette) {
  std::uint32_t colours[graphics::kColourCount];
  for (int i = 0; i < graphics::kColourCount; ++i) {
    colours[i] = Argb(palette[static_cast<std::size_t>(i)]);
  }
  for (std::size_t i = 0; i < page.size(); ++i) pixels_[i] = colours[page[i] & 0x0F];
  if (texture_ != nullptr) {
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(),
                      graphics::kWidthPx * static_cast<int>(sizeof(std::uint32_t)));
  }
  Render();
  // The window stays responsive while the program draws and waits without reading keys.
  Pump();
}

void SdlWindow::Render() {
  if (renderer_ == nullptr || closed_by_user_) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlWindow::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_by_user_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        closed_by_user_ = true;
      } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                 event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Render();
      }
      break;
    case SDL_KEYDOWN:
      if (const auto key = KeyOfKeyDown(event.key.keysym.sym, event.key.keysym.mod)) {
        keys_.push_back(*key);
      }
      break;
    case SDL_TEXTINPUT:
      for (const console::Key key : KeysOfText(event.text.text)) keys_.push_back(key);
      break;
    default:
      break;
  }
  // A closed window goes at once; the program finds out at its next key read.
  if (closed_by_user_ && window_ != nullptr) SDL_HideWindow(window_);
}

void SdlWindow::Pump() {
  if (!video_usable_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) Handle(event);
}

bool SdlWindow::KeyWaiting() {
  Pump();
  return !keys_.empty() || closed_by_user_;
}

console::Key SdlWindow::WaitKey() {
  Pump();
  while (keys_.empty() && !closed_by_user_ && window_ != nullptr) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kWaitSliceMs) != 0) Handle(event);
  }
  if (keys_.empty()) return console::Key::Char(console::keys::kEsc);
  const console::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace orvanta::sdl
