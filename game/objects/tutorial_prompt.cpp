// Tutorial prompts: the button of an action pulsing above a point, a "+"
// marker, or the tutorial pop-up picture.
#include <cmath>
#include <memory>

#include "game/core/log.h"
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"
#include "game/world/floating_text.h"

namespace {
std::shared_ptr<Texture> popupTexture;
// Set before the first load is tried, so the picture is loaded at most once and a failed load is
// not repeated; all pop-up prompts share popupTexture.
bool popupLoaded = false;

// The picture upright: its top row (v = 0) along the square's top.
std::unique_ptr<Mesh> squareMesh(const float s[4]) {
  // s holds left, right, bottom and top; the corners run top left, bottom left, bottom right, top
  // right, and the texture coordinates follow the same order.
  const float xs[4] = {s[0], s[0], s[1], s[1]}, ys[4] = {s[3], s[2], s[2], s[3]};
  const float us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 1, 0};
  return makeFlatQuad(xs, ys, us, vs, 0);
}

int actionOf(std::int32_t type) {
  switch (type) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 3: return 9;
    case 7: return 4;
    case 8: return 6;
    // Types 6 and 9 are the plus prompts, which draw shows without looking at action.
    case 6:
    case 9: return 10;
    default: return 5;
  }
}

void drawOrExit(Mesh& quad) {
  if (quad.draw("", -1, 0)) return;
  logLine("ERROR: tutorial prompt draw failed.  exiting :(");
  fatalExit();
}
}  // namespace

TutorialPrompt::TutorialPrompt(float x, float y, std::int32_t type) {
  kind = 203;
  floatValue50 = 9999;
  storedX = spawnX = x;
  storedY = spawnY = y;
  action = actionOf(type);
  plusMode = type == 6 || type == 9;
  popupMode = type == 10;
  if (plusMode) {
    plusText = std::make_unique<FloatingText>(x, y + 3.25f, 1000.0f, u"+", 0, 0);
    plusText->red = 0xFF, plusText->green = 0x00, plusText->blue = 0xFF;
  }
  if (popupMode) {
    if (!popupLoaded) {
      popupLoaded = true;
      loadTexture(popupTexture, "img/UI/menu_d/tutorialpopup_1.png");
    }
    square[0] = -3, square[1] = 3, square[2] = -1.5f, square[3] = 1.5f;
  } else {
    square[0] = -1, square[1] = 1, square[2] = -1, square[3] = 1;
  }
  // Plus prompts need the mesh as well, though they never draw it: draw returns at once when there
  // is none.
  mesh = squareMesh(square);
}

TutorialPrompt::~TutorialPrompt() = default;

float TutorialPrompt::pulse(double clock) {
  return static_cast<float>(std::fabs(std::fmod(clock, 1000.0) - 500) / 500 * 0.1);
}

void TutorialPrompt::draw(double clock, int) {
  if (!mesh) return;
  const b2Vec2 at = getPosition();
  if (plusMode) {
    if (plusText) plusText->draw(0, -1, clock);
    return;
  }
  if (popupMode) {
    setSamplerTexture(0, popupTexture);
    setShaderMatrix("World", Matrix4::translation(at.x, at.y + 3, 0).data());
    drawOrExit(*mesh);
    return;
  }
  setSamplerTexture(0, buttonIconTable ? buttonIconTable(action) : nullptr);
  // A dark outline first, then the button itself, faintly pulsing.
  setColorTint(0, 0, 0, 1, 2);
  // Scaled about its own centre before it is moved, the 2-unit square grows to 2.4, so 0.2 shows
  // on each side of the button drawn over it.
  const Matrix4 outline =
      Matrix4::multiply(Matrix4::scaling(1.2f, 1.2f, 1), Matrix4::translation(at.x, at.y + 3, 0));
  setShaderMatrix("World", outline.data());
  drawOrExit(*mesh);
  setColorTint(1, 1, 1, pulse(clock), 2);
  setShaderMatrix("World", Matrix4::translation(at.x, at.y + 3, 0).data());
  drawOrExit(*mesh);
  resetColorTint();
}
