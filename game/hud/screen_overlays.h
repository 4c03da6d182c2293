// The small screen pieces: the screen fade, the text backing, the welcome
// panel of the main menu, the lore category table and the co-op partner's
// signal indicators.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/render/mesh.h"
#include "game/render/text_font.h"

class Texture;

// A black quad over the whole screen whose opacity eases towards a target.
class ScreenFade {
 public:
  // Stores the size, builds the quad 10 pixels beyond every edge and asks
  // for "img/black.dds".
  static void init(int width, int height);
  // Moves the level towards the target (a rise takes 250 ms, a fall runs at
  // 4 a second; immediate jumps) and draws the quad at that opacity.
  static void draw(float target, bool immediate);

  static inline int screenWidth = 0, screenHeight = 0;
  static inline bool flash = false;  // the next draw is tinted
  static inline float level = 0;
  static inline std::unique_ptr<Mesh> quad;
  static inline std::shared_ptr<Texture> black;
  static inline int draws = 0;
};

// Darkens a screen rectangle (5 pixels beyond it) so that a text over it
// stays readable.
class TextBacking {
 public:
  static void layout();
  static void draw(double x, double y, std::int32_t width, std::int32_t height);
  static void release();

  static inline std::unique_ptr<Mesh> quad;
  static inline std::shared_ptr<Texture> black;
  static inline int screenWidth = 0, screenHeight = 0;
};

// The main menu's welcome text with the countdown to the next update, and
// the game's version in the bottom right corner.
class WelcomePanel {
 public:
  static constexpr std::int64_t kTarget = 1619035200;  // 2021-04-21 20:00:00 UTC
  static void layout();
  static void draw();
  // Start-up: every field back to zero.
  static void clear() {
    screenWidth = screenHeight = 0;
    messageRect = versionRect = {};
  }
  // The message as the draw formats it, for a number of seconds left.
  static std::u16string message(std::int64_t secondsLeft);

  static inline int screenWidth = 0, screenHeight = 0;
  static inline TextBox messageRect, versionRect;
  // Seconds since 1970; the wall clock unless a test sets it.
  static inline std::function<std::int64_t()> now;
};

// The visibility of texts during the frame loop's screen transition: 1, down
// to 0 by 500 ms, 0 until 1000 ms, back to 1 by 1500 ms.
float transitionFade();

// The lore pages' eight categories: an icon and a heading each.
struct LoreCategories {
  std::array<std::shared_ptr<Texture>, 8> loreCategoryIcons;
  std::array<std::u16string, 8> loreCategoryNames;
};
inline LoreCategories loreCategories;
void loadLoreCategories();

// Signals a co-op partner placed in the world: an arrow and an icon over the
// point, or at the screen's edge pointing towards it, for 3 seconds.
class SignalDisplay {
 public:
  struct Signal {
    std::int32_t kind = 0;
    float x = 0, y = 0;
    double time = 0;
  };
  static constexpr double kLifetime = 3000;
  static void layout();
  static void buildQuads(int screenHeight);
  static void add(float x, float y, unsigned kind);
  static void draw();
  // Where a signal is drawn: screen fractions from the left and the top,
  // the arrow's angle in degrees and the opacity.
  struct Placement {
    float a = 0, b = 0, angle = 0, opacity = 0;
  };
  static Placement place(const Signal& s, double now);

  static inline std::vector<Signal> signals;
  static inline std::shared_ptr<Texture> arrow;
  static inline std::array<std::shared_ptr<Texture>, 8> icons;
  static inline std::unique_ptr<Mesh> arrowQuad, iconQuad;
  static inline int quadHeight = 0;
};
