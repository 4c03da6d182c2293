// The speech bubble of a world object: a balloon above it whose text is
// revealed letter by letter, with the icon of the dismiss button once the
// whole text is out. Its owner draws it each frame.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/render/mesh.h"
#include "game/world/floating_text.h"

class Texture;

class SpeechBubble {
 public:
  explicit SpeechBubble(const std::u16string& text);
  ~SpeechBubble();
  SpeechBubble(const SpeechBubble&) = delete;
  SpeechBubble& operator=(const SpeechBubble&) = delete;

  // Starts over with the text from its first character.
  void setText(const std::u16string& text);
  // At the world point (x, y); nothing while invisible.
  void draw(float alpha, float x, float y);
  void buildQuads(bool bigBalloon);
  // The opacity a draw uses at a time: the fade-in over 200 ms after the
  // text was set, the fade-out over 500 ms once closing began.
  float opacityAt(double now, float alpha) const;

  bool typing() const { return visible && !closing && revealed < total; }
  bool waiting() const { return visible && !closing && revealed >= total; }

  // More characters than this take the big balloon.
  static constexpr std::int32_t kSmallLimit = 74;
  static constexpr float kSmallHeight = 4.4333344f, kBigHeight = 5.8059006f;

  std::unique_ptr<Mesh> bubbleQuad;
  FloatingText text;
  std::int32_t revealed = 0;
  std::int32_t total = 0;
  double lastReveal = 0;
  bool big = false;
  double shownAt = 0;
  bool visible = false;
  bool closing = false;
  double closedAt = 0;
  std::unique_ptr<Mesh> iconQuad;
};

// The two balloon textures, loaded once for the whole game.
void loadSpeechBubbleTextures();
struct SpeechBubbleArt {
  bool speechBubbleTexturesLoaded = false;
  std::shared_ptr<Texture> speechBubbleSmall, speechBubbleBig;
};
inline SpeechBubbleArt speechBubbleArt;
