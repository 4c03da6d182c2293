// The prompt an object in the world shows over itself, as the objects see it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

// The prompt over a usable object. The HUD draws prompts and sits above the
// objects, so it hands them in through makeObjectPrompt; without the hook an
// object has no prompt.
class ObjectPrompt {
 public:
  virtual ~ObjectPrompt() = default;
  virtual void draw(float fadeAlpha, std::int32_t type, std::int32_t player, std::int32_t variant,
                    std::int32_t limit, float x, float y) = 0;
  // The text's box (left, top, width in units) and its place; a prompt
  // without text ignores them.
  virtual void setBox(double /*x*/, double /*y*/, std::int32_t /*widthUnits*/) {}
  virtual void setPosition(float /*x*/, float /*y*/) {}
};
// `style1` picks the label style 1 (else 2).
inline std::unique_ptr<ObjectPrompt> (*makeObjectPrompt)(float baseHeight, bool style1,
                                                         const std::u16string* text, float x,
                                                         float y) = nullptr;
