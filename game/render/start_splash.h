// The start splash shown while start-up loads, and the loading screen shown
// while a level is built (and on the loading pages).
#pragma once
#include <array>
#include <memory>
#include <string>

#include "game/render/drawable.h"

class Texture;

class StartSplash {
 public:
  StartSplash(std::shared_ptr<Texture> image, std::shared_ptr<Texture> logo, int width, int height);
  ~StartSplash();
  // False (after the fatal exit's log line) when a quad cannot be drawn.
  bool draw();

  std::shared_ptr<Texture> image, logo;
  int width, height;
  std::unique_ptr<Mesh> imageQuad, logoQuad;
  float textX = 0, textY = 0, textWidth = 0, textHeight = 0;
};

inline std::unique_ptr<StartSplash> startSplash;

// What the loading screen is begun with: the runners' prototypes, the first
// player's character, whether a level is loaded, and the counter.
struct LoadingStart {
  const spineDraw::GameDrawable* runnerA = nullptr;
  const spineDraw::GameDrawable* runnerB = nullptr;
  int character = 0;
  bool levelLoaded = false;
  bool showCounter = false;
  int count = 0;
};

// What the loading screen does with its tip.
struct LoadingTipHooks {
  void (*layout)(int width, int height) = nullptr;
  void (*restart)(double now) = nullptr;  // a new loading screen: a new tip
  // A new loading screen after a finished one: the tip forgets the screen it
  // was laid out for, and lays itself out again when it next draws.
  void (*clear)() = nullptr;
  void (*draw)(double time) = nullptr;
};

class LoadingScreen {
 public:
  void init(int width, int height);
  // The coming level is about to be built.
  void begin(const LoadingStart& start = {});
  void setRunners(const spineDraw::GameDrawable* a, const spineDraw::GameDrawable* b);
  void setCounter(bool show, int count);
  void draw(double t);
  void beginFinish();
  bool isFinished();
  // Frees the runners and the meshes (at shutdown).
  void release();

  int width = 0, height = 0;
  int titleX = 0, titleY = 0, titleWidth = 0, titleHeight = 0;
  int counterX = 0, counterY = 0, counterWidth = 0, counterHeight = 0;
  std::array<std::shared_ptr<Texture>, 5> textures;
  bool texturesLoaded = false;
  std::array<std::unique_ptr<Mesh>, 5> meshes;
  int characterIndex = 0;
  std::array<int, 3> loadingColour{255, 255, 255};
  double startTime = 0, lastDrawTime = 0, animationClock = 0, endTime = 0;
  double fadeInTime = 500, fadeOutTime = 500;
  bool started = false, finishing = true, justBegun = false;
  std::unique_ptr<spineDraw::GameDrawable> runnerA, runnerB;
  float beamWobble = 0;
  std::u16string counterText;
  bool showCounter = false;
  int count = 0;
  double frameInterval = 30, lastRedraw = 0;
  bool redrawSuppressed = false;  // while a scene builds its room; menu commands lift it
  // Shown by the marquee (the text tables give it).
  std::u16string loadingText = u"LOADING";
  // The debug overlay, drawn last (the program's top gives it).
  void (*drawOverlay)() = nullptr;
  // The tip shown while loading (the menus own the tips and give these).
  LoadingTipHooks tips;
};
inline LoadingScreen loadingScreen;

// Draws one loading frame when one is due.
void pumpLoadingScreen();
// The clock the loading screen runs on, in whole milliseconds.
double loadingClockMs();
