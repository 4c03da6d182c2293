// The draw state of the effect file (colour mode, colour shift, tint, the
// technique flags), the text draws with shadow and outline layers, and the
// screen shake the frame render pass consumes.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct DrawState {
  static constexpr int kColorNormal = 0, kColorTint = 1, kColorShift = 2;
  int colorMode = kColorNormal;
  std::uint8_t colorShift = 0;
  std::array<float, 16> shiftMatrix{};
  std::array<float, 5> tint{};  // red, green, blue, alpha, saturation
  std::array<std::uint8_t, 5> tintPercent{};
  bool tintOn = false;
  bool extraEffect = false, additive = false, ftw = false, hb = false;
  float textYOffset = 0;
  double shiftFadeStart = 0;
};
inline DrawState drawState;
class RenderContext;
// What the current draws are for, and the technique they are drawn with.
struct DrawPassState {
  // What the drawables are drawn for: 0 none, 1 units, 2 unit overlays; and
  // whether a unit's hit flash is being drawn.
  std::uint8_t drawPhase = 0, flashActive = 0;
  // Set while a draw wants its batched sprites drawn with a technique of its
  // own (a lava surface); drawTechniqueName returns it then.
  std::string spriteTechniqueOverride;
};
inline DrawPassState drawPassState;

// While a unit's hit flash is drawn, clears the flash's "EnemyFlash" value for
// the draws of its lifetime (the parts of a unit that never flash) and puts
// the value back after.
class EnemyFlashPause {
 public:
  EnemyFlashPause();
  ~EnemyFlashPause();
  EnemyFlashPause(const EnemyFlashPause&) = delete;
  EnemyFlashPause& operator=(const EnemyFlashPause&) = delete;

 private:
  RenderContext* context_ = nullptr;
  float saved_[2] = {0, 0};
};

void setColorShift(int n);
// Uploads a matrix of the caller's own as the colour shift, unless a shift
// is already in force.
void setCustomColorShift(const std::array<float, 16>& matrix);
void setColorTint(float red, float green, float blue, float alpha, float saturation);
void resetColorTint();
std::string drawTechniqueName();

inline double pendingScreenShake = 0;
// Scaled by the options' shake scale; the frame render pass consumes it.
void addScreenShake(double amount);

class TextFont;
struct TextBox;
// Text colours are four bytes from the lowest: alpha, red, green, blue.
constexpr std::uint32_t textColour(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                   std::uint8_t alpha = 0xFF) {
  return std::uint32_t(alpha) | std::uint32_t(red) << 8 | std::uint32_t(green) << 16 |
         std::uint32_t(blue) << 24;
}
// The shadow font (an outlined one in the font slots) draws first, then the font.
void drawWText(std::u16string_view text, TextFont* font, TextFont* shadowFont, const TextBox& box, int flags,
               std::uint32_t colour, std::uint32_t shadowColour, bool worldSpace);
void drawText(const char* text, TextFont* font, TextFont* shadowFont, const TextBox& box, int flags,
              std::uint32_t colour, std::uint32_t shadowColour, bool worldSpace);
// The box moved down by the text y offset; the shadow takes the text's
// alpha, or none when its colour bytes are all 0.
void drawWTextShadowed(std::u16string_view text, TextFont* font, TextFont* shadowFont, const TextBox& box,
                       int flags, std::uint32_t colour, std::uint32_t shadowColour);
void drawTextShadowed(const char* text, TextFont* font, TextFont* shadowFont, const TextBox& box, int flags,
                      std::uint32_t colour, std::uint32_t shadowColour);
