// The start splash shown while start-up loads, and the loading screen shown
// between levels.
#pragma once
#include <memory>

#include "game/render/render_context.h"

class Texture;

class StartSplash {
 public:
  StartSplash(std::shared_ptr<Texture> image, std::shared_ptr<Texture> logo, int width, int height)
      : image(std::move(image)), logo(std::move(logo)), width(width), height(height) {}
  bool draw();

  std::shared_ptr<Texture> image, logo;
  int width, height;
};

inline std::unique_ptr<StartSplash> startSplash;

class LoadingScreen {
 public:
  static void init(int width, int height);
  // Starts the screen for the coming level.
  static void begin() {}
  static inline double lastRedraw = 0;
  static inline double frameInterval = 30;
  static inline int width = 0, height = 0;
};

// Draws the loading screen in place of the world.
void pumpLoadingScreen();
