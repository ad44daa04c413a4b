// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "platform/modules/module_entry.h"
#include "platform/sdl/sdl_keys.h"
#include "window_icon.h"  // made at build time (tools/icon.cmake)

namespace orvanta::sdl {

namespace {

constexpr const char* kTitle = "Orvanta";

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

bool OffscreenDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::string_view(driver) == "offscreen";
}

std::uint32_t Argb(int ega_value) {
  const graphics::Rgb rgb = graphics::EgaToRgb(ega_value);
  return 0xFF000000u | (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b;
}

std::chrono::microseconds SteadyNow() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
}

// Milliseconds for SDL's waits: rounded down for a caller's limit (the caller sleeps the
// rest), up for a frame's due time (so the wait does not end just before it).
int MillisecondsDown(std::chrono::microseconds duration) {
  return static_cast<int>(std::clamp<std::int64_t>(duration.count() / 1000, 0, 1'000'000));
}
int MillisecondsUp(std::chrono::microseconds duration) {
  return static_cast<int>(std::clamp<std::int64_t>((duration.count() + 999) / 1000, 0, 1'000'000));
}

}  // namespace

SdlWindow::SdlWindow(VideoTarget target)
    : target_(target),
      page_(std::make_unique<graphics::Page>()),
      shown_page_(std::make_unique<graphics::Page>()),
      pacer_(FrameInterval(0)) {
  page_->fill(0);
}

SdlWindow::~SdlWindow() {
  Close();
  if (video_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::DisplayAvailable() {
  if (!video_started_) {
    video_started_ = true;
    // The program's own terminal handling keeps Ctrl-C; SDL must not turn it into a quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The window's class is the desktop entry's StartupWMClass (X11) and its name (Wayland),
    // so that a dock shows the window under the entry. This SDL reads them from the
    // environment only; a class the user set stays.
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", ORVANTA_APP_ID, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", ORVANTA_APP_ID, 0);
    if (target_ == VideoTarget::kOffscreen) {
      SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
      video_usable_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && OffscreenDisplay();
      return video_usable_;
    }
    // Without a Wayland session, asking Wayland only prints complaints.
    SDL_SetHint(SDL_HINT_VIDEODRIVER,
                std::getenv("WAYLAND_DISPLAY") == nullptr ? "x11" : "wayland,x11");
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    video_usable_ = started && DesktopDisplay();
    if (!started) {
      modules::TraceModules("no video: %s", SDL_GetError());
    } else if (!video_usable_) {
      modules::TraceModules("video driver %s shows no desktop display",
                            SDL_GetCurrentVideoDriver());
    }
  }
  return video_usable_;
}

void SdlWindow::SetIcon() {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(kWindowIconRgba), kWindowIconSidePx, kWindowIconSidePx, 32,
      kWindowIconSidePx * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

bool SdlWindow::Open() {
  if (window_ != nullptr) return true;
  if (!DisplayAvailable()) return false;
  SDL_Rect usable{};
  const WindowSize size = SDL_GetDisplayUsableBounds(0, &usable) == 0
                              ? DefaultWindowSize(usable.w, usable.h)
                              : DefaultWindowSize(0, 0);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width_px,
                             size.height_px, SDL_WINDOW_RESIZABLE);
  // Frames are paced here; presenting must never wait for the vertical blank.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  if (window_ != nullptr) {
    SetIcon();
    // The picture is made on the processor, so a graphics card adds nothing but one more
    // copy, and with software GL (a virtual display, a machine without drivers) every
    // frame would cost a full draw through it. The software renderer puts the picture
    // into the window's own shared-memory image instead. Its window surface must be the
    // system's, not one that SDL emulates through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  }
  if (renderer_ == nullptr) {
    Close();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    max_texture_width_px_ = info.max_texture_width;
    max_texture_height_px_ = info.max_texture_height;
  }
  ReadRefreshRate();
  closed_by_user_ = false;
  keys_.clear();
  stats_ = {};
  SDL_StartTextInput();
  // The window appears with what was last handed over (black at first), at once.
  *shown_page_ = *page_;
  shown_palette_ = palette_;
  Compose();
  pacer_.Shown(FramePacer::Frame::kNewPage, SteadyNow());
  return true;
}

void SdlWindow::DestroyTexture() {
  if (picture_texture_ != nullptr) SDL_DestroyTexture(picture_texture_);
  picture_texture_ = nullptr;
  texture_scale_ = {};
  texture_current_ = false;
}

void SdlWindow::ReadRefreshRate() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
  pacer_.set_interval(FrameInterval(known ? mode.refresh_rate : 0));
}

void SdlWindow::Close() {
  DestroyTexture();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  pacer_.Reset();
}

void SdlWindow::Present(const graphics::Page& page, const graphics::Palette& palette) {
  // A page that has stood for a frame goes out before the next one replaces it.
  ShowDueFrame();
  // The same picture again (a page made active, a palette entry set to what it was) is
  // no new frame: a window left standing draws nothing.
  if (page != *page_ || palette != palette_) {
    *page_ = page;
    palette_ = palette;
    pacer_.PageChanged(SteadyNow());
  }
  // The window stays responsive while the program draws and waits without reading keys.
  Pump();
}

void SdlWindow::ShowDueFrame() {
  if (renderer_ == nullptr || closed_by_user_) return;
  const auto start = SteadyNow();
  const FramePacer::Frame frame = pacer_.Due(start);
  if (frame == FramePacer::Frame::kNone) return;
  std::uint32_t changed_colours = 0;
  if (frame == FramePacer::Frame::kNewPage) {
    // A blink changes a palette entry alone: only the rows showing that colour are scaled
    // again, and only they go to the texture.
    if (texture_current_ && *page_ == *shown_page_) {
      for (std::size_t i = 0; i < palette_.size(); ++i) {
        if (palette_[i] != shown_palette_[i]) changed_colours |= 1u << i;
      }
    } else {
      *shown_page_ = *page_;
      texture_current_ = false;
    }
    shown_palette_ = palette_;
  }
  Compose(changed_colours);
  const auto end = SteadyNow();
  pacer_.Shown(frame, end);
  ++stats_.frames;
  stats_.render_time += end - start;
}

void SdlWindow::Compose(std::uint32_t changed_colours) {
  int output_width_px = 0;
  int output_height_px = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width_px, &output_height_px);
  const SharpScale scale = SharpScaleFor(output_width_px, output_height_px);
  // A picture beyond the renderer's texture size is scaled for the largest that fits, and
  // the renderer stretches that.
  SharpScale texture_scale = scale;
  if ((max_texture_width_px_ > 0 && scale.picture.width_px > max_texture_width_px_) ||
      (max_texture_height_px_ > 0 && scale.picture.height_px > max_texture_height_px_)) {
    texture_scale = SharpScaleFor(std::min(scale.picture.width_px, max_texture_width_px_),
                                  std::min(scale.picture.height_px, max_texture_height_px_));
  }
  // The texture is the picture alone: where it goes in the window does not matter to it.
  texture_scale.picture.x_px = 0;
  texture_scale.picture.y_px = 0;
  const int width_px = texture_scale.picture.width_px;
  const int height_px = texture_scale.picture.height_px;
  if (picture_texture_ == nullptr || texture_scale != texture_scale_) {
    DestroyTexture();
    if (width_px > 0 && height_px > 0) {
      picture_texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, width_px, height_px);
    }
    if (picture_texture_ != nullptr) {
      // Opaque copies, one to one (smooth only where the renderer must still stretch).
      SDL_SetTextureBlendMode(picture_texture_, SDL_BLENDMODE_NONE);
      const bool one_to_one = width_px == scale.picture.width_px;
      SDL_SetTextureScaleMode(picture_texture_,
                              one_to_one ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
      texture_scale_ = texture_scale;
    }
  }
  SharpScaler::Colours colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = Argb(shown_palette_[i]);
  void* pixels = nullptr;
  int pitch = 0;
  if (picture_texture_ != nullptr && !texture_current_ &&
      SDL_LockTexture(picture_texture_, nullptr, &pixels, &pitch) == 0) {
    scaler_.Prepare(texture_scale);
    scaler_.Scale(*shown_page_, colours, static_cast<std::uint32_t*>(pixels),
                  pitch / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(picture_texture_);
    texture_current_ = true;
    shown_row_colours_ = SharpScaler::ColoursOfRows(*shown_page_);
  } else if (picture_texture_ != nullptr && changed_colours != 0) {
    for (const SharpScaler::RowRun run : scaler_.RowsShowing(shown_row_colours_, changed_colours)) {
      const SDL_Rect rows{0, run.first, width_px, run.end - run.first};
      if (SDL_LockTexture(picture_texture_, &rows, &pixels, &pitch) != 0) {
        texture_current_ = false;  // the next frame scales it all
        break;
      }
      scaler_.ScaleRows(*shown_page_, colours, run, static_cast<std::uint32_t*>(pixels),
                        pitch / static_cast<int>(sizeof(std::uint32_t)));
      SDL_UnlockTexture(picture_texture_);
    }
  }
  const SDL_Rect picture{scale.picture.x_px, scale.picture.y_px, scale.picture.width_px,
                         scale.picture.height_px};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (texture_current_) {
    // Black bars beside or above and below the picture; the picture covers the rest, so
    // the output is not cleared first.
    const std::array<SDL_Rect, 4> bars = {{
        {0, 0, output_width_px, picture.y},
        {0, picture.y + picture.h, output_width_px, output_height_px - picture.y - picture.h},
        {0, picture.y, picture.x, picture.h},
        {picture.x + picture.w, picture.y, output_width_px - picture.x - picture.w, picture.h},
    }};
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
    }
    SDL_RenderCopy(renderer_, picture_texture_, nullptr, &picture);
  } else {
    SDL_RenderClear(renderer_);
  }
  SDL_RenderPresent(renderer_);
}

void SdlWindow::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_by_user_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed_by_user_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          pacer_.RepaintNeeded(SteadyNow());
          break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          if (window_ != nullptr) ReadRefreshRate();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The texture is gone with the device: make it again.
      DestroyTexture();
      pacer_.RepaintNeeded(SteadyNow());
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
  ShowDueFrame();
}

void SdlWindow::WaitOneEvent(int timeout_ms) {
  if (Showing()) {
    if (const auto due = pacer_.NextDue()) {
      const int due_ms = MillisecondsUp(*due - SteadyNow());
      timeout_ms = timeout_ms < 0 ? due_ms : std::min(timeout_ms, due_ms);
    }
  }
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, timeout_ms) != 0) Handle(event);
  Pump();
}

void SdlWindow::WaitEvents(std::chrono::microseconds max_wait) {
  if (!video_usable_) return;
  Pump();
  WaitOneEvent(MillisecondsDown(max_wait));
}

void SdlWindow::SetWindowSize(int width_px, int height_px) {
  if (window_ == nullptr) return;
  SDL_SetWindowSize(window_, width_px, height_px);
  pacer_.RepaintNeeded(SteadyNow());
}

bool SdlWindow::KeyWaiting() {
  Pump();
  return !keys_.empty() || closed_by_user_;
}

bool SdlWindow::WaitForKey(clock::Clock& clock, std::chrono::microseconds timeout) {
  if (!video_usable_ || window_ == nullptr) {
    clock.Sleep(timeout);
    return KeyWaiting();
  }
  const auto deadline = SteadyNow() + timeout;
  Pump();
  while (keys_.empty() && !closed_by_user_) {
    const auto left = deadline - SteadyNow();
    if (left.count() <= 0) break;
    // Rounded up, so that a step without a key lasts its whole time.
    WaitOneEvent(MillisecondsUp(left));
  }
  return !keys_.empty() || closed_by_user_;
}

console::Key SdlWindow::WaitKey() {
  Pump();
  while (keys_.empty() && !closed_by_user_ && window_ != nullptr) WaitOneEvent(-1);
  if (keys_.empty()) return console::Key::Char(console::keys::kEsc);
  const console::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace orvanta::sdl
