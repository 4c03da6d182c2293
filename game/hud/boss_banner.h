// The banner that slides down when a level starts: the level number with the
// stage boss's name, the area below, in a portrait frame.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/render/mesh.h"
#include "game/render/text_font.h"

class Texture;

class BossBanner {
 public:
  // (Re)starts the banner for a stage number; 0 shows the empty frame.
  void show(int stageNumber);
  void layout(int width, int height);
  void draw(double now);
  // The banner's vertical slide at a time: 0 in place, 1 raised by half
  // the screen height.
  double raise(double now) const;

  float duration = 3000;
  // Ended before the clock starts: nothing shows until the first show.
  float startTime = -duration;
  static constexpr double slideTime = 500;
  std::u16string nameText, subtitleText;
  TextBox nameRect{}, subtitleRect{};
  std::int32_t screenHeight = 0, screenWidth = 0;
  std::int32_t stage = 0;
  std::unique_ptr<Mesh> frameMesh, portraitMesh;
};
inline BossBanner bossBanner;

// The frame and the stage portraits every banner draws, loaded once.
struct BossBannerTextures {
  // Drops the textures (exit, and between tests).
  void releaseTextures();

  std::shared_ptr<Texture> frameTexture;
  std::array<std::shared_ptr<Texture>, 18> portraits;
  bool texturesLoaded = false;
};
inline BossBannerTextures bossBannerTextures;
