// The level's clock: a bonus, toxin or deadline clock drawn in a panel at
// the bottom left, or a hidden countdown.
#pragma once
#include <memory>
#include <string>

#include "game/render/mesh.h"
#include "game/render/text_font.h"

class Texture;

struct BonusTimerDisplay {
  enum Kind { kBonus = 0, kToxin = 1, kDeadline = 2, kNone = 3, kHidden = 4 };

  void layout(int width, int height);
  void start(double milliseconds, int kind);
  void tick(double step, bool finished);
  // The world update's question each frame: the clock ran out (toxin: once
  // each time, with 10000 ms added; deadline: every frame below 0).
  bool checkExpired();
  void draw(double step, bool finished);
  void setRemaining(int milliseconds);
  // The time text and its colour (red, green, blue) and alpha as the draw
  // shows them.
  std::u16string text() const;
  struct Look {
    int red = 255, green = 255, blue = 255, alpha = 255;
  };
  Look look() const;

  double remaining = 0;
  TextBox textRect;
  int screenWidth = 0, screenHeight = 0;
  int kind = 0;
  bool toxinExpired = false;
  bool decided = false;
  bool blinkOn = false;
  float blinkTimer = 0;
  bool success = false;
  std::shared_ptr<Texture> iconTexture, panelTexture;
  std::shared_ptr<Mesh> iconMesh, panelMesh;
  static inline bool texturesPending = true;
};
inline BonusTimerDisplay bonusTimerDisplay;
