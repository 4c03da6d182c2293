// The game window over SDL2: the window modes the game knows, display modes,
// focus, and the message pump with its quit and device-change notices.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace win32 {

struct Size {
  int width = 0;
  int height = 0;
  bool operator==(const Size&) const = default;
};

// Starts SDL's video; `headless` starts it on the dummy driver, in headless
// mode, as does a dummy driver named in SDL_VIDEODRIVER. False, with SDL's
// reason in `whyNot`, when it cannot start (no display to open): nothing
// falls back to running unseen.
bool startVideo(bool headless, std::string* whyNot = nullptr);
void stopVideo();

Size desktopSize();

inline constexpr int kPrimaryDisplay = 4;  // flag of the primary display device

struct DisplayDevice {
  std::string name;         // "\\.\DISPLAY1" style, 1-based
  std::string description;  // the driver's name for the display
  int flags = 0;
};
std::vector<DisplayDevice> displayDevices();
// Every setting of a display device, smallest first as the system lists
// them (the options take the last one as the largest); a resolution comes
// once per refresh rate and depth.
std::vector<Size> displaySettings(int device);
// The device's modes in that order: SDL reports them largest first.
std::vector<Size> smallestFirst(std::vector<Size> largestFirst);

// Window modes: 0 captioned window, 1 borderless window of the desktop's
// size, 2 and 3 exclusive full screen.
class Window {
 public:
  // Hides the cursor and creates the window, still hidden: it is shown once
  // something can draw on it. `outSize` gets the client size: the desktop
  // size in mode 1; in mode 0 the requested size when the framed window fits
  // the desktop, else the requested size less the frame. Null on failure,
  // and while the video is not started.
  static std::unique_ptr<Window> create(std::u16string_view title, Size size, int mode, Size& outSize);
  // The next `count` creations fail (tests of the start-up's retry).
  static void failNextCreations(int count);

  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Shows and raises the window and keeps the display awake.
  void show();

  // The steps of a mode change that can fail: the style, the first resize,
  // a later resize, reading the client area, reading the window's outer
  // size, and the repaint that ends it.
  enum class ModeStep { Style, Resize1, Resize2, ClientRect1, ClientRect2, Repaint };
  // Changes the window's mode and size; `outSize` gets the size as
  // create's does. Returns the steps that failed, in the order they ran;
  // a failed step does not stop the later ones.
  std::vector<ModeStep> setMode(Size size, int mode, Size& outSize);
  // The next mode change fails at these steps as well (tests).
  static void failNextModeSteps(std::vector<ModeStep> steps);
  void setTitle(std::u16string_view title);
  bool hasFocus() const;
  Size clientSize() const;
  SDL_Window* handle() const { return window_; }

 private:
  explicit Window(SDL_Window* w) : window_(w) {}
  SDL_Window* window_;
};

// Makes a termination request (SIGTERM) a quit request that the next pump
// takes, as a window's close is: the program ends through its own way out.
void catchTerminationSignal();

// Takes the waiting window messages. A quit or close request, or a
// termination request caught since the last pump, sets the quit flag for good; a game pad or joystick coming
// or going sets the device-change flag until taken.
class MessagePump {
 public:
  void pump();
  bool quitRequested() const { return quit_; }
  bool takeDevicesChanged();
  // Sees every event taken (the input devices read the mouse wheel here).
  void setEventHook(std::function<void(const SDL_Event&)> hook) { hook_ = std::move(hook); }

 private:
  bool quit_ = false;
  bool devicesChanged_ = false;
  std::function<void(const SDL_Event&)> hook_;
};

}  // namespace win32
