/*
 * Drives the engine frame by frame, in an SDL window or with no display. Each step passes window
 * events and scripted input to the input module, runs one engine frame, keeps the drawn picture
 * and shows it if there is a renderer. Exceptions caught from the engine go to fail, which records
 * the first one, sets the exit code and makes ended() true, so the loops stop. runProgram builds a
 * Runner from the command line, schedules scripted input, starts it, runs it and writes the
 * screenshot.
 */
#include "platform/gamemaker/runner.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <thread>

#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/bundled_sounds.h"
#include "platform/gamemaker/dialogs.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/external.h"
#include "platform/gamemaker/http.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/input_script.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/surface.h"
#include "platform/gamemaker/window.h"
#include "platform/gamemaker/zlib_extension.h"
#include "platform/raster/image.h"

namespace gm {

namespace {

// The application surface as the frame's picture.
void takeFrame(Pixels& out) {
  const raster::Image& image = graphics::frameImage();
  out.width = image.width();
  out.height = image.height();
  out.argb.resize(image.pixels().size());
  const raster::Pixel* src = image.data();
  for (std::size_t i = 0; i < out.argb.size(); ++i) {
    const raster::Pixel p = src[i];
    // Swaps the lowest and third bytes and keeps green and alpha: 0xFF0000C8 becomes 0xFFC80000.
    out.argb[i] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
  }
}

bool writeScreenshot(const Pixels& frame, const std::string& path) {
  if (frame.width <= 0 || frame.height <= 0) {
    std::cerr << "--screenshot: no frame was drawn\n";
    return false;
  }
  raster::Image image(frame.width, frame.height);
  raster::Pixel* dst = image.data();
  for (std::size_t i = 0; i < frame.argb.size(); ++i) {
    const std::uint32_t p = frame.argb[i];
    // The swap is its own inverse, so this restores the byte order that takeFrame read.
    dst[i] = (p & 0xFF00FF00u) | (p & 0xFFu) << 16 | (p >> 16 & 0xFFu);
  }
  std::string why;
  if (!raster::save_png(image, path, &why)) {
    std::cerr << "--screenshot: cannot write " << path << ": " << why << '\n';
    return false;
  }
  return true;
}

FrameCapture& capture() {
  static FrameCapture c;
  return c;
}

int mouseButtonOfSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return mb_left;
    case SDL_BUTTON_RIGHT: return mb_right;
    case SDL_BUTTON_MIDDLE: return mb_middle;
    default: return 0;
  }
}

// Without any display to talk to, SDL is not even asked.
bool displayAvailable() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* value = std::getenv(v);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace

// Replaces the way step obtains the picture, for the whole process; an empty function brings
// takeFrame back.
void setFrameCapture(FrameCapture c) { capture() = std::move(c); }

// The window comes first because its presence decides how the modules are reset. A headless
// request, no display, a failed SDL_Init and a failed window all end alike: window_ is null and no
// SDL video is held.
Runner::Runner(Options options) : options_(options) {
  if (!options_.headless && displayAvailable()) {
    // A display that cannot be opened means headless too.
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      sdlVideo_ = true;
      window_ = SDL_CreateWindow("Morvick", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                 SDL_WINDOW_SHOWN);
      if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        SDL_StartTextInput();
      }
    }
    if (!window_ && sdlVideo_) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      // Cleared so that the destructor does not quit the subsystem a second time.
      sdlVideo_ = false;
    }
  }
  bool windowed = window_ != nullptr;
  engine::reset(!windowed);
  input::reset(windowed);
  dialogs::reset(windowed);
  windowing::reset(window_);
  // The size is asked for only after windowing::reset has been given the new window.
  graphics::reset(static_cast<int>(window_get_width()), static_cast<int>(window_get_height()));
  external::reset();
  zlib_extension::reset();
  audio::reset(windowed);
  bundled::loadSounds();
  http::reset();
}

Runner::~Runner() {
  if (!failed_ && !engine::ended()) {
    // An exception must not leave a destructor, as that would terminate the program, so it is
    // reported through fail.
    try {
      engine::shutdown();
    } catch (const std::exception& e) {
      fail(e.what());
    }
  }
  engine::reset(true);
  // The modules are reset while the window still exists. After that the SDL objects go in reverse
  // order of dependence: texture, renderer, window, then video.
  windowing::reset(nullptr);
  graphics::reset(1, 1);
  input::reset(false);
  dialogs::reset(false);
  audio::reset(false);
  http::reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Runner::start() {
  try {
    engine::start();
  } catch (const std::exception& e) {
    fail(e.what());
  }
}

long Runner::frame() const { return engine::framesRun(); }

bool Runner::ended() const { return failed_ || engine::ended(); }

// Runs up to n frames, stopping early once the run has ended, and returns whether it can go on.
// Input has to be in place before engine::frame, so newFrame, window events, scripted input and
// updateMouse come first, in that order. An exception ends the step before the picture is taken.
bool Runner::step(long n) {
  for (long i = 0; i < n && !ended(); ++i) {
    long next = engine::framesRun() + 1;
    input::newFrame();
    if (window_) pollWindow();
    // Scripted input due by this frame, in the order it was given.
    if (!script_.empty()) {
      for (Scripted& s : script_) {
        if (s.at <= next) s.apply();
      }
      // Removed in a second pass, so that script_ does not change while it is being walked.
      std::erase_if(script_, [&](const Scripted& s) { return s.at <= next; });
    }
    input::updateMouse();
    if (draw_get_enable_drawevent()) graphics::beginFrame();
    try {
      http::poll();
      engine::frame();
      audio::advance(delta_time() / 1e6);
    } catch (const std::exception& e) {
      fail(e.what());
      break;
    }
    // A frame that draws nothing leaves lastFrame_ alone, so it holds the latest picture drawn.
    if (engine::frameDrawn()) {
      if (capture()) {
        lastFrame_ = capture()();
      } else {
        takeFrame(lastFrame_);
      }
      if (renderer_) present();
    }
  }
  return !ended();
}

int Runner::run() {
  using Clock = std::chrono::steady_clock;
  // A whole number of microseconds: 60 steps a second would give 16666.
  const auto period = std::chrono::microseconds(1000000 / kStepsPerSecond);
  auto next = Clock::now();
  while (!ended()) {
    // A negative limit means none. The limit is tested before the step, so 0 shuts the engine down
    // without running a frame here.
    if (options_.frames >= 0 && frame() >= options_.frames) {
      try {
        engine::shutdown();
      } catch (const std::exception& e) {
        fail(e.what());
      }
      break;
    }
    step(1);
    if (window_) {
      // Counting from the last deadline and not from now keeps small oversleeps from adding up.
      // When a frame is late, the deadline restarts at now, so lost time is not made up by a burst
      // of fast frames. Without a window there is no waiting at all.
      next += period;
      auto now = Clock::now();
      if (next > now) {
        std::this_thread::sleep_until(next);
      } else {
        next = now;
      }
    }
  }
  return exitCode_;
}

void Runner::present() {
  const int w = static_cast<int>(surface_get_width(application_surface));
  const int h = static_cast<int>(surface_get_height(application_surface));
  // The texture must match the surface's size, so it is made again only when that changes. If it
  // cannot be made, the window shows plain black.
  if (w != textureWidth_ || h != textureHeight_) {
    if (texture_) SDL_DestroyTexture(texture_);
    // Bytes r, g, b, a in memory, as the surfaces hold them.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    textureWidth_ = w;
    textureHeight_ = h;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_) {
    const raster::Image& frame = graphics::frameImage();
    SDL_UpdateTexture(texture_, nullptr, frame.data(), w * 4);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);  // scaled to the window
  }
  SDL_RenderPresent(renderer_);
}

void Runner::pollWindow() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: windowClosed(); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // A key without a matching code gives 0 and is ignored.
        if (int vk = input::vkFromSdlKey(ev.key.keysym.sym)) input::key(vk, ev.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT: input::text(ev.text.text); break;
      case SDL_MOUSEMOTION: input::mouseMove(ev.motion.x, ev.motion.y); break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        input::mouseButton(mouseButtonOfSdl(ev.button.button), ev.type == SDL_MOUSEBUTTONDOWN);
        break;
      case SDL_MOUSEWHEEL:
        // A flipped wheel reports the opposite sign, so it is negated to give both settings the
        // same direction.
        input::wheel(ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
        break;
      default: break;
    }
  }
}

// The program ends the ordinary way: every instance's game-end event runs
// first, so that work already asked for (a save under way) is finished there.
void Runner::windowClosed() { game_end(); }

// Takes the same path as a real close event, at a chosen frame.
void Runner::closeWindow(long at) {
  schedule(at, [] { windowClosed(); });
}

// Only the first error counts. failed_ is set before the handler runs, so a failure inside it
// cannot come back in here. A handler set by the program replaces the report; otherwise the
// message goes to a box over the window, or to the error stream when there is none.
void Runner::fail(const std::string& message) {
  if (failed_) return;
  failed_ = true;
  error_ = message;
  exitCode_ = 1;
  const Value& handler = engine::unhandledHandler();
  if (handler.isMethod()) {
    Value record = Value::newStruct();
    record.setMember("message", message);
    record.setMember("longMessage", "ERROR: " + message);
    record.setMember("script", "");
    record.setMember("stacktrace", Value::array());
    try {
      handler(record);
      // A handler that ends the game ends it the ordinary way.
      if (engine::endRequested()) {
        engine::shutdown();
        // Reached only if shutdown did not throw; otherwise the exit code stays 1.
        exitCode_ = 0;
      }
    } catch (const std::exception& e) {
      std::cerr << "ERROR in the unhandled-error handler: " << e.what() << '\n';
    }
    return;
  }
  std::string report = "ERROR: " + message;
  if (window_) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Morvick", report.c_str(), window_);
  } else {
    std::cerr << report << '\n';
  }
}

void Runner::schedule(long at, std::function<void()> apply) {
  // A frame that has already run cannot take input, so such an entry moves to the next: with
  // frame() at 10, an `at` of 0 or 10 becomes 11.
  script_.push_back({at <= frame() ? frame() + 1 : at, std::move(apply)});
}

void Runner::keyDown(int vk, long at) {
  schedule(at, [vk] { input::key(vk, true); });
}
void Runner::keyUp(int vk, long at) {
  schedule(at, [vk] { input::key(vk, false); });
}
void Runner::keyPress(int vk, long at) {
  // Settled here, before the two calls, because schedule would move a press for frame 0 and a
  // release for frame 1 both to frame 11 when frame() is 10. This way the key goes down in 11 and
  // up in 12.
  long down = at <= frame() ? frame() + 1 : at;
  keyDown(vk, down);
  keyUp(vk, down + 1);
}
void Runner::typeText(std::string text, long at) {
  schedule(at, [t = std::move(text)] { input::text(t); });
}
void Runner::mouseMove(double windowX, double windowY, long at) {
  schedule(at, [windowX, windowY] { input::mouseMove(windowX, windowY); });
}
void Runner::mouseDown(int button, long at) {
  schedule(at, [button] { input::mouseButton(button, true); });
}
void Runner::mouseUp(int button, long at) {
  schedule(at, [button] { input::mouseButton(button, false); });
}
void Runner::wheel(int steps, long at) {
  schedule(at, [steps] { input::wheel(steps); });
}
// Queued at once and not tied to a frame, unlike the input above.
void Runner::answer(std::string text) { dialogs::queueAnswer(std::move(text)); }

// Returns 2 for a bad argument or input script, 1 for a failed run or a screenshot that could not
// be written, and otherwise what run gives. An option that lacks its value is reported as an
// unknown argument.
int runProgram(int argc, char** argv) {
  Runner::Options options;
  options.headless = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      options.headless = true;
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      char* end = nullptr;
      errno = 0;
      long n = std::strtol(argv[++i], &end, 10);
      // errno catches a number out of range, end == argv[i] text without digits, and *end trailing
      // characters as in "10x".
      if (errno != 0 || end == argv[i] || *end != '\0' || n < 0) {
        std::cerr << argv[0] << ": --frames needs a number of frames, not \"" << argv[i] << "\"\n";
        return 2;
      }
      options.frames = n;
    } else if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      options.screenshot = argv[++i];
    } else {
      std::cerr << argv[0] << ": unknown argument " << argv[i] << '\n';
      return 2;
    }
  }
  Runner runner(options);
  std::string scriptError;
  // Done before start, so that input for the first frame is already waiting.
  if (!scheduleInputScriptFromEnvironment(runner, scriptError)) {
    std::cerr << argv[0] << ": MORVICK_INPUT_SCRIPT " << scriptError << '\n';
    return 2;
  }
  runner.start();
  int code = runner.run();
  // A failed write turns a code of 0 into 1 but does not replace the code of a run that had failed
  // already.
  if (!options.screenshot.empty() && !writeScreenshot(runner.lastFrame(), options.screenshot) && code == 0)
    code = 1;
  return code;
}

}  // namespace gm
