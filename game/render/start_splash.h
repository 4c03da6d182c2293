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
  void (*draw)(double time) = nullptr;
};

class LoadingScreen {
 public:
  static void init(int width, int height);
  // The coming level is about to be built.
  static void begin(const LoadingStart& start = {});
  static void setRunners(const spineDraw::GameDrawable* a, const spineDraw::GameDrawable* b);
  static void setCounter(bool show, int count);
  static void draw(double t);
  static void beginFinish();
  static bool isFinished();
  // Frees the runners and the meshes (at shutdown).
  static void release();

  static inline int width = 0, height = 0;
  static inline int titleX = 0, titleY = 0, titleWidth = 0, titleHeight = 0;
  static inline int counterX = 0, counterY = 0, counterWidth = 0, counterHeight = 0;
  static inline std::array<std::shared_ptr<Texture>, 5> textures;
  static inline bool texturesLoaded = false;
  static inline std::array<std::unique_ptr<Mesh>, 5> meshes;
  static inline int characterIndex = 0;
  static inline std::array<int, 3> loadingColour{255, 255, 255};
  static inline double startTime = 0, lastDrawTime = 0, animationClock = 0, endTime = 0;
  static inline double fadeInTime = 500, fadeOutTime = 500;
  static inline bool started = false, finishing = true, justBegun = false;
  static inline std::unique_ptr<spineDraw::GameDrawable> runnerA, runnerB;
  static inline float beamWobble = 0;
  static inline std::u16string counterText;
  static inline bool showCounter = false;
  static inline int count = 0;
  static inline double frameInterval = 30, lastRedraw = 0;
  static inline bool redrawSuppressed = false;
  // Shown by the marquee (the text tables give it).
  static inline std::u16string loadingText = u"LOADING";
  // The options' loading-fade byte: no fade in or out.
  static inline bool noFade = false;
  static inline int frames = 0;  // loading frames drawn
  // The debug overlay, drawn last (the program's top gives it).
  static inline void (*drawOverlay)() = nullptr;
  // The tip shown while loading (the menus own the tips and give these).
  static inline LoadingTipHooks tips;
};

// Draws one loading frame when one is due.
void pumpLoadingScreen();
// The clock the loading screen runs on, in whole milliseconds.
double loadingClockMs();
