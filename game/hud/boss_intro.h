// The screen-wide overlay that introduces a boss the first time it shows up
// in a level: gradient and motion lines, a panel and a highlight stripe, the
// boss's sprite sliding in and its name and title typed with a jitter. It
// runs on the real clock so nothing that slows the game slows it.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "game/render/drawable.h"
#include "game/render/mesh.h"

class Texture;

class BossIntroOverlay {
 public:
  // Takes the screen size, clears the flags and builds the layers; the
  // textures load on the first call.
  void layout();
  // Prepares the overlay (sprites and texts) for a boss unit kind.
  void start(int type);
  // The world update's switch-on when a boss is present; false when it has
  // run already in this level or runs now.
  bool switchOn(int theme);
  void updateLayers(double now);
  void draw(double now);
  bool drawIfActive();
  // The peer skipped the intro: true only the first time.
  bool markSkipped() { return !std::exchange(skipRequested, true); }
  // The level's world is cleared; leaving to the menu also drops the sprite.
  void clearForLevel();
  void release();

  // The overlay's time since it was switched on.
  double elapsed() const { return introClock - introStart; }
  // The sound of the switch-on by theme number.
  int startSound(int theme) { return theme == 11 ? 444 : theme == 1 ? 371 : theme == 10 ? 464 : 258; }

  bool active = false;
  bool shownThisLevel = false;
  bool skipRequested = false;
  bool exiting = false;
  double exitTime = 0;
  float introStart = 0;
  double introClock = 0;
  std::int32_t screenWidth = 0, screenHeight = 0;
  std::int32_t nameTextId = 0, subtitleTextId = 0;
  std::unique_ptr<spineDraw::GameDrawable> bossDrawable, eyesDrawable, panelFx;
  std::array<std::unique_ptr<Mesh>, 5> layers;
  std::array<std::shared_ptr<Texture>, 5> textures;
  std::shared_ptr<Texture> black;
  bool texturesLoaded = false;
};
inline BossIntroOverlay bossIntroOverlay;
