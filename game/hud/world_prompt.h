// The prompt over a usable object in the world: the button glyphs of the
// actions that apply, pictures of what they do, the reroll count and an
// optional line of text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/render/mesh.h"
#include "game/world/floating_text.h"

class ObjectPrompt;

class WorldPrompt {
 public:
  // A text (an empty one counts) is given by a non-null pointer.
  void create(float baseHeight, bool style1, const std::u16string* text, float x, float y);
  // Over-long strings (256 characters and more) are ignored.
  void setText(const std::string& text);
  void setBox(double x, double y, std::int32_t widthUnits);
  // Where the text element is drawn in the world.
  void setPosition(float x, float y);
  void draw(float fadeAlpha, std::int32_t type, std::int32_t player, std::int32_t variant, std::int32_t limit,
            float x, float y);
  void drawSimple(float fadeAlpha, float x, float y, std::int32_t player, std::int32_t variant,
                  std::int32_t limit) {
    draw(fadeAlpha, 0, player, variant, limit, x, y);
  }

  std::unique_ptr<Mesh> quad;
  std::unique_ptr<FloatingText> text;
  // What the draws showed (for checks): the texture, where, and whether greyed.
  struct Drawn {
    const Texture* texture;
    float x, y;
    bool grey;
  };
};

// What every world prompt's draws showed, when recorded (for checks).
struct WorldPromptDraws {
  bool recordDraws = false;
  std::vector<WorldPrompt::Drawn> drawn;
  // The opacity of each recorded draw.
  std::vector<float> alphas;
};
inline WorldPromptDraws worldPromptDraws;

// A world prompt as the objects hold one (the hook makeObjectPrompt).
std::unique_ptr<ObjectPrompt> makeWorldObjectPrompt(float baseHeight, bool style1, const std::u16string* text,
                                                    float x, float y);
