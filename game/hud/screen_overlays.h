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
  void init(int width, int height);
  // Moves the level towards the target (a rise takes 250 ms, a fall runs at
  // 4 a second; immediate jumps) and draws the quad at that opacity.
  void draw(float target, bool immediate);

  int screenWidth = 0, screenHeight = 0;
  bool flash = false;  // the next draw is tinted
  float level = 0;
  std::unique_ptr<Mesh> quad;
  std::shared_ptr<Texture> black;
};
inline ScreenFade screenFade;

// Darkens a screen rectangle (5 pixels beyond it) so that a text over it
// stays readable.
class TextBacking {
 public:
  void layout();
  void draw(double x, double y, std::int32_t width, std::int32_t height);
  void release();

  std::unique_ptr<Mesh> quad;
  std::shared_ptr<Texture> black;
  int screenWidth = 0, screenHeight = 0;
};
inline TextBacking textBacking;

// The main menu's welcome text with the countdown to the next update, and
// the game's version in the bottom right corner.
class WelcomePanel {
 public:
  static constexpr std::int64_t kTarget = 1619035200;  // 2021-04-21 20:00:00 UTC
  void layout();
  void draw();
  // Start-up: every field back to zero.
  void clear() {
    screenWidth = screenHeight = 0;
    messageRect = versionRect = {};
  }
  // The message as the draw formats it, for a number of seconds left.
  std::u16string message(std::int64_t secondsLeft);

  int screenWidth = 0, screenHeight = 0;
  TextBox messageRect, versionRect;
};
inline WelcomePanel welcomePanel;
// The welcome panel's clock, apart so that the panel's own values stay
// constant-initialised (a std::function is not).
struct WelcomePanelClock {
  // Seconds since 1970; the wall clock unless a test sets it.
  std::function<std::int64_t()> now;
};
inline WelcomePanelClock welcomePanelClock;

// The visibility of texts during the frame loop's screen transition: 1, down
// to 0 by 500 ms, 0 until 1000 ms, back to 1 by 1500 ms.
float transitionFade();

// The lore pages' eight categories: an icon and a heading each.
struct LoreCategories {
  std::array<std::shared_ptr<Texture>, 8> loreCategoryIcons;
  const std::array<std::u16string, 8> loreCategoryNames{
      u"AUGS", u"CORE AUGS", u"REPROS", u"PROTOTYPES", u"PRIMARY WEAPONS", u"POWERS", u"ENEMIES", u"BOSSES"};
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
  void layout();
  void buildQuads(int screenHeight);
  void add(float x, float y, unsigned kind);
  void draw();
  // Where a signal is drawn: screen fractions from the left and the top,
  // the arrow's angle in degrees and the opacity.
  struct Placement {
    float a = 0, b = 0, angle = 0, opacity = 0;
  };
  Placement place(const Signal& s, double now);

  std::vector<Signal> signals;
  std::shared_ptr<Texture> arrow;
  std::array<std::shared_ptr<Texture>, 8> icons;
  std::unique_ptr<Mesh> arrowQuad, iconQuad;
  int quadHeight = 0;
};
inline SignalDisplay signalDisplay;
