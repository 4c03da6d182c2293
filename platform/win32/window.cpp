#include "platform/win32/window.h"

#include <SDL.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <mutex>
#include <string>
#include <utility>

#include "platform/win32/crt.h"
#include "platform/win32/message_box.h"
#include "platform/win32/processes.h"

namespace win32 {

namespace {
// Set by the signal handler, read by the pump: the only thing a handler may touch.
volatile std::sig_atomic_t terminationRequested = 0;
void onTerminationSignal(int) { terminationRequested = 1; }
}  // namespace

void catchTerminationSignal() {
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
}

bool startVideo(bool wantHeadless, std::string* whyNot) {
  // The frame comes drawn: the window surface goes straight to the display. Left to itself, SDL may back
  // that surface with an OpenGL renderer, which on a display without a graphics card starts a software
  // rasteriser's threads in the process and costs a texture upload and a draw every frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (wantHeadless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    setHeadless(true);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    // No display: the window that the start-up then asks for cannot be made, and the start-up ends
    // on that with its own message rather than running on unseen.
    if (whyNot) *whyNot = SDL_GetError();
    return false;
  }
  // A driver that shows nothing runs headless when it was named (--headless, SDL_VIDEODRIVER); SDL
  // also settles on one by itself when it finds no display, and that is no display to play on.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "dummy" || driver == "offscreen") {
    const char* named = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!named || std::string_view(named).find(driver) == std::string_view::npos) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      if (whyNot) *whyNot = "no X or Wayland display found";
      return false;
    }
    setHeadless(true);
  }
  return true;
}

void stopVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS); }

Size desktopSize() {
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return {mode.w, mode.h};
}

std::vector<DisplayDevice> displayDevices() {
  std::vector<DisplayDevice> out;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetDisplayName(i);
    out.push_back({"\\\\.\\DISPLAY" + std::to_string(i + 1), name ? name : "", i == 0 ? kPrimaryDisplay : 0});
  }
  return out;
}

std::vector<Size> displaySettings(int device) {
  std::vector<Size> out;
  const int count = SDL_GetNumDisplayModes(device);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode{};
    if (SDL_GetDisplayMode(device, i, &mode) == 0 && mode.w > 0 && mode.h > 0)
      out.push_back({mode.w, mode.h});
  }
  return smallestFirst(std::move(out));
}

std::vector<Size> smallestFirst(std::vector<Size> largestFirst) {
  // Stable, so the refresh rates of one size keep their order among themselves.
  std::stable_sort(largestFirst.begin(), largestFirst.end(), [](const Size& a, const Size& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  return largestFirst;
}

namespace {

std::atomic<int> failingCreations{0};

SDL_Rect usableBounds() {
  SDL_Rect r{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &r) != 0) {
    const Size d = desktopSize();
    r = {0, 0, d.width, d.height};
  }
  return r;
}

std::mutex failingStepsLock;
std::vector<Window::ModeStep> failingSteps;

std::vector<Window::ModeStep> takeFailingSteps() {
  std::lock_guard lock(failingStepsLock);
  return std::exchange(failingSteps, {});
}

// The frame's width and height; a driver that draws no frame has none.
Size frameSize(SDL_Window* w) {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(w, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
  return {left + right, top + bottom};
}

}  // namespace

void Window::failNextCreations(int count) { failingCreations.store(count); }

void Window::failNextModeSteps(std::vector<ModeStep> steps) {
  std::lock_guard lock(failingStepsLock);
  failingSteps = std::move(steps);
}

std::unique_ptr<Window> Window::create(std::u16string_view title, Size size, int mode, Size& outSize) {
  outSize = size;
  if (failingCreations.load() > 0) {
    failingCreations.fetch_sub(1);
    return nullptr;
  }
  // SDL would start its video here by itself, on a driver that shows nothing when there is no display.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return nullptr;
  SDL_ShowCursor(SDL_DISABLE);
  Uint32 flags = SDL_WINDOW_HIDDEN;
  Size create = size;
  if (mode == 1) {
    flags |= SDL_WINDOW_BORDERLESS;
    create = desktopSize();
  } else if (mode == 2 || mode == 3) {
    flags |= SDL_WINDOW_FULLSCREEN;
  }
  const std::string utf8 = crt::narrow(title);
  SDL_Window* w = SDL_CreateWindow(utf8.c_str(), 0, 0, create.width, create.height, flags);
  if (!w) return nullptr;
  std::unique_ptr<Window> window(new Window(w));
  if (mode == 0) {
    // The client area of the requested size when the framed window fits the
    // desktop, else the requested outer size with the frame taken off it.
    const Size frame = frameSize(w);
    const SDL_Rect desk = usableBounds();
    if (size.width + frame.width <= desk.w && size.height + frame.height <= desk.h) {
      SDL_SetWindowSize(w, size.width, size.height);
    } else {
      outSize = {size.width - frame.width, size.height - frame.height};
      SDL_SetWindowSize(w, outSize.width, outSize.height);
    }
  }
  if (mode == 1) outSize = window->clientSize();
  return window;
}

void Window::show() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  SDL_DisableScreenSaver();
}

Window::~Window() { SDL_DestroyWindow(window_); }

std::vector<Window::ModeStep> Window::setMode(Size size, int mode, Size& outSize) {
  outSize = size;
  const std::vector<ModeStep> forced = takeFailingSteps();
  std::vector<ModeStep> failed;
  auto step = [&](ModeStep s, bool ok) {
    if (!ok || std::find(forced.begin(), forced.end(), s) != forced.end()) failed.push_back(s);
  };
  const bool exclusive = mode == 2 || mode == 3;
  // The style: a framed window in mode 0, a bare one otherwise; the
  // exclusive modes take the full screen with it.
  const bool styled = SDL_SetWindowFullscreen(window_, exclusive ? SDL_WINDOW_FULLSCREEN : 0) == 0;
  if (!exclusive) SDL_SetWindowBordered(window_, mode == 0 ? SDL_TRUE : SDL_FALSE);
  step(ModeStep::Style, styled);
  SDL_SetWindowSize(window_, size.width, size.height);
  step(ModeStep::Resize1, true);
  if (mode == 0 || mode == 1) {
    // The client area and the outer size give the frame around it.
    step(ModeStep::ClientRect1, true);
    const Size frame = frameSize(window_);
    step(ModeStep::ClientRect2, true);
    const SDL_Rect desk = usableBounds();
    const bool fits = size.width + frame.width <= desk.w && size.height + frame.height <= desk.h;
    if (mode == 0 && !fits) {
      // The outer size stays the requested one: the client area is what the
      // frame leaves of it.
      outSize = {size.width - frame.width, size.height - frame.height};
      SDL_SetWindowSize(window_, outSize.width, outSize.height);
    } else {
      // SDL sizes a window by its client area: the outer size for the
      // requested client area is the requested size itself.
      SDL_SetWindowSize(window_, size.width, size.height);
      step(ModeStep::Resize2, true);
    }
    if (mode == 1) {
      SDL_SetWindowSize(window_, size.width, size.height);
      step(ModeStep::Resize2, true);
    }
  }
  if (mode == 0) {
    SDL_RestoreWindow(window_);
  } else if (!exclusive) {
    SDL_MaximizeWindow(window_);
  }
  step(ModeStep::Repaint, true);
  return failed;
}

void Window::setTitle(std::u16string_view title) { SDL_SetWindowTitle(window_, crt::narrow(title).c_str()); }

bool Window::hasFocus() const { return SDL_GetKeyboardFocus() == window_; }

Size Window::clientSize() const {
  Size s;
  SDL_GetWindowSize(window_, &s.width, &s.height);
  return s;
}

void MessagePump::pump() {
  if (terminationRequested) quit_ = true;
  // A program the game started (the editor) that has ended is collected here, not left as a dead
  // entry in the process list until the game ends.
  reapStartedPrograms();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (hook_) hook_(e);
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_JOYDEVICEADDED:
      case SDL_JOYDEVICEREMOVED: devicesChanged_ = true; break;
      default: break;
    }
    // Like the system's pump, stop at a quit so that the game sees it now.
    if (quit_) break;
  }
}

bool MessagePump::takeDevicesChanged() {
  const bool changed = devicesChanged_;
  devicesChanged_ = false;
  return changed;
}

}  // namespace win32
