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
  if (window_ != nullptr) {
    SetIcon();
    // The picture is made on the processor and written straight into the window's own
    // image (shared memory with the X server), so that a blink sends the X server only the
    // rows it changed; with software GL (a virtual display, a machine without drivers) a
    // surface emulated through GL would cost a full draw every frame. Where the system has
    // no such image (Wayland) SDL must provide one through its renderer, so the hint that
    // keeps the system's image is set only elsewhere (SDL decides once, at the first window).
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) != "wayland") {
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_GetWindowSurface(window_) == nullptr) {
      modules::TraceModules("no window surface: %s", SDL_GetError());
      Close();
      return false;
    }
  } else {
    return false;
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

void SdlWindow::ReadRefreshRate() {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0;
  pacer_.set_interval(FrameInterval(known ? mode.refresh_rate : 0));
}

void SdlWindow::Close() {
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  picture_current_ = false;
  pacer_.Reset();
}

void SdlWindow::Present(const graphics::Page& page, const graphics::Palette& palette) {
  // A page that has stood for a frame goes out before the next one replaces it.
  ShowDueFrame();
  // The same picture again (a page made active, a palette entry set to what it was) is
  // no new frame: a window left standing draws nothing. A blink changes the palette alone,
  // and the page is then neither copied nor compared again.
  const bool page_changed = page != *page_;
  if (page_changed || palette != palette_) {
    if (page_changed) {
      *page_ = page;
      page_changed_ = true;
    }
    palette_ = palette;
    pacer_.PageChanged(SteadyNow());
  }
  // The window stays responsive while the program draws and waits without reading keys.
  Pump();
}

void SdlWindow::PresentColours(const graphics::Page& /*page*/, const graphics::Palette& palette) {
  ShowDueFrame();
  if (palette != palette_) {
    palette_ = palette;
    pacer_.PageChanged(SteadyNow());
  }
  Pump();
}

void SdlWindow::ShowDueFrame() {
  if (window_ == nullptr || closed_by_user_) return;
  const auto start = SteadyNow();
  const FramePacer::Frame frame = pacer_.Due(start);
  if (frame == FramePacer::Frame::kNone) return;
  std::uint32_t changed_colours = 0;
  if (frame == FramePacer::Frame::kNewPage) {
    // A blink changes a palette entry alone: only the rows showing that colour are scaled
    // again, and only they go to the screen.
    if (picture_current_ && (!page_changed_ || *page_ == *shown_page_)) {
      for (std::size_t i = 0; i < palette_.size(); ++i) {
        if (palette_[i] != shown_palette_[i]) changed_colours |= 1u << i;
      }
    } else {
      *shown_page_ = *page_;
      picture_current_ = false;
    }
    page_changed_ = false;
    shown_palette_ = palette_;
  }
  Compose(changed_colours);
  const auto end = SteadyNow();
  pacer_.Shown(frame, end);
  ++stats_.frames;
  stats_.render_time += end - start;
  stats_.last_shown = end;
}

void SdlWindow::Compose(std::uint32_t changed_colours) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const SharpScale scale = SharpScaleFor(surface->w, surface->h);
  if (scale != picture_scale_) picture_current_ = false;
  const PixelRect& picture = scale.picture;
  if (picture.width_px <= 0 || picture.height_px <= 0) return;
  // The picture goes straight into a surface of 32-bit pixels with red, green and blue
  // where the scaler puts them (what X11 gives); any other kind of surface gets it through
  // a picture of its own, converted rectangle by rectangle.
  const bool direct = surface->format->format == SDL_PIXELFORMAT_RGB888 ||
                      surface->format->format == SDL_PIXELFORMAT_ARGB8888;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  std::uint32_t* target = nullptr;
  int target_pitch_px = picture.width_px;
  if (direct) {
    target_pitch_px = surface->pitch / static_cast<int>(sizeof(std::uint32_t));
    target = static_cast<std::uint32_t*>(surface->pixels) +
             static_cast<std::ptrdiff_t>(picture.y_px) * target_pitch_px + picture.x_px;
  } else {
    staging_.resize(static_cast<std::size_t>(picture.width_px) *
                    static_cast<std::size_t>(picture.height_px));
    target = staging_.data();
  }
  const auto staging_pitch = static_cast<std::size_t>(picture.width_px);
  // Converts the picture's rectangle r (picture coordinates) into the surface when it went
  // to the staging picture.
  auto deliver = [&](const SDL_Rect& r) {
    if (direct || r.w <= 0 || r.h <= 0) return;
    SDL_ConvertPixels(
        r.w, r.h, SDL_PIXELFORMAT_ARGB8888,
        staging_.data() + static_cast<std::size_t>(r.y) * staging_pitch +
            static_cast<std::size_t>(r.x),
        picture.width_px * static_cast<int>(sizeof(std::uint32_t)), surface->format->format,
        static_cast<std::uint8_t*>(surface->pixels) +
            static_cast<std::ptrdiff_t>(picture.y_px + r.y) * surface->pitch +
            static_cast<std::ptrdiff_t>(picture.x_px + r.x) * surface->format->BytesPerPixel,
        surface->pitch);
  };
  SharpScaler::Colours colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = Argb(shown_palette_[i]);
  std::vector<SDL_Rect> changed;
  if (!picture_current_) {
    // Black bars beside or above and below the picture, which covers the rest.
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    const std::array<SDL_Rect, 4> bars = {{
        {0, 0, surface->w, picture.y_px},
        {0, picture.y_px + picture.height_px, surface->w,
         surface->h - picture.y_px - picture.height_px},
        {0, picture.y_px, picture.x_px, picture.height_px},
        {picture.x_px + picture.width_px, picture.y_px,
         surface->w - picture.x_px - picture.width_px, picture.height_px},
    }};
    for (const SDL_Rect& bar : bars) {
      if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
    }
    scaler_.Prepare(scale);
    scaler_.Scale(*shown_page_, colours, target, target_pitch_px);
    deliver({0, 0, picture.width_px, picture.height_px});
    picture_scale_ = scale;
    picture_current_ = true;
    shown_row_colours_ = SharpScaler::ColoursOfRows(*shown_page_);
    blink_colours_ = 0;
  } else if (changed_colours != 0) {
    // Of the rows showing a changed colour, only the columns that show it.
    if (changed_colours != blink_colours_) {
      blink_parts_.clear();
      for (const SharpScaler::RowRun run :
           scaler_.RowsShowing(shown_row_colours_, changed_colours)) {
        const SharpScaler::ColumnRun columns =
            scaler_.ColumnsShowing(*shown_page_, changed_colours, run);
        if (columns.first < columns.end) blink_parts_.emplace_back(run, columns);
      }
      blink_colours_ = changed_colours;
    }
    for (const auto& [run, columns] : blink_parts_) {
      scaler_.ScaleRows(*shown_page_, colours, run, columns,
                        target + static_cast<std::ptrdiff_t>(run.first) * target_pitch_px,
                        target_pitch_px);
      const SDL_Rect rect{columns.first, run.first, columns.end - columns.first,
                          run.end - run.first};
      deliver(rect);
      changed.push_back({picture.x_px + rect.x, picture.y_px + rect.y, rect.w, rect.h});
    }
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // A blink sends only its rows; a new page or a repaint (the surface still holds the
  // picture) sends the whole window.
  if (!changed.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
  } else if (changed_colours == 0) {
    SDL_UpdateWindowSurface(window_);
  }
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
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          // The window's surface is made anew at its size: scale the picture again.
          picture_current_ = false;
          pacer_.RepaintNeeded(SteadyNow());
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          pacer_.RepaintNeeded(SteadyNow());
          break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          if (window_ != nullptr) ReadRefreshRate();
          break;
        default:
          break;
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
  // Waiting for a key, the program has finished what it shows.
  pacer_.Settled();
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
  pacer_.Settled();
  Pump();
  while (keys_.empty() && !closed_by_user_ && window_ != nullptr) WaitOneEvent(-1);
  if (keys_.empty()) return console::Key::Char(console::keys::kEsc);
  const console::Key key = keys_.front();
  keys_.pop_front();
  return key;
}

}  // namespace orvanta::sdl
