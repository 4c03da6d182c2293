// Runs the editor's runtime: windowed from SDL, or headless with a stepped
// clock and scripted input, for the command line and for tests.
//
//   gm::room_add_instance<objInit>(0);
//   gm::Runner runner;           // headless
//   runner.start();              // room 0's instances are created
//   runner.keyPress(gm::vk_f4, 5);
//   runner.step(10);
//
// One runner exists at a time: it owns the runtime's state from its
// construction to its destruction, which ends the game if it still runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace gm {

// The picture of one frame, 0xAARRGGBB per pixel, rows from the top.
struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;
};

// Replaces how the finished frame's picture is taken; without one it is the
// application surface.
using FrameCapture = std::function<Pixels()>;
void setFrameCapture(FrameCapture capture);

class Runner {
 public:
  struct Options {
    bool headless = true;
    long frames = -1;        // run() stops after this many frames; -1 for no limit
    std::string screenshot;  // runProgram writes the last frame there as a PNG at exit
  };

  Runner() : Runner(Options{}) {}
  explicit Runner(Options options);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  bool headless() const { return window_ == nullptr; }

  // Enters room 0.
  void start();
  // Runs up to n frames; false once the program has ended.
  bool step(long n = 1);
  // The main loop: frames until the game ends or the frame limit is reached
  // (then the game ends). Returns the exit code.
  int run();

  long frame() const;  // frames run so far; the first frame is frame 1
  bool ended() const;
  int exitCode() const { return exitCode_; }
  // The message of the runtime error that ended the program, if one did.
  const std::string& error() const { return error_; }

  // Scripted input, applied at the start of frame `at` (0: the next frame).
  void keyDown(int vk, long at = 0);
  void keyUp(int vk, long at = 0);
  // Down at `at`, up one frame later.
  void keyPress(int vk, long at = 0);
  void typeText(std::string text, long at = 0);
  void mouseMove(double windowX, double windowY, long at = 0);
  void mouseDown(int button, long at = 0);
  void mouseUp(int button, long at = 0);
  void wheel(int steps, long at = 0);
  // The window's close button: the program ends as when a person clicks it.
  void closeWindow(long at = 0);
  // The answer to a later modal prompt.
  void answer(std::string text);

  // The picture of the last drawn frame (empty before the first).
  const Pixels& lastFrame() const { return lastFrame_; }

 private:
  struct Scripted {
    long at;
    std::function<void()> apply;
  };
  void schedule(long at, std::function<void()> apply);
  void pollWindow();
  static void windowClosed();
  void present();
  void fail(const std::string& message);

  Options options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;  // the application surface's picture for the window
  int textureWidth_ = 0, textureHeight_ = 0;
  bool sdlVideo_ = false;
  std::vector<Scripted> script_;
  Pixels lastFrame_;
  int exitCode_ = 0;
  bool failed_ = false;
  std::string error_;
};

// The program's command line: --headless, --frames N, --screenshot PATH (the
// last frame as a PNG, for tests), and the input script MORVICK_INPUT_SCRIPT
// names (input_script.h). Returns the exit code.
int runProgram(int argc, char** argv);

}  // namespace gm
