// A short wide text shown at a world position (a damage number, say) that
// rises and fades; a plain record copied into the lists that hold it. Beside
// it the unit health bar's mesh.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

class Mesh;
class TextFont;

struct FloatingText {
  FloatingText() = default;
  // At (x, y) for `duration` ms from now (style 1 doubles it); style 0 keeps
  // x exact and never fades, other styles jitter x by up to half a unit. The
  // style picks the font too (1, 3 and 4 their own, others the usual one).
  FloatingText(float x, float y, float duration, std::u16string text, unsigned colourKind, int style);
  void setBox(double bx, double by, std::int32_t w, std::int32_t h);
  // Draws at most `limit` characters (all for a negative limit).
  void draw(int ignored, int limit, double now) const;
  // After its end time, unless it may not expire.
  bool isExpired(double now) const { return now > endTime && mayExpire; }
  // The opacity factor at a time: 1 at creation, 0 at the end.
  float fadeAt(double now) const;

  std::u16string text;
  double endTime = 0, startTime = 0, duration = 0;
  std::int16_t red = 0, green = 0, blue = 0;
  std::int32_t fade = 0;
  float x = 0, y = 0;
  std::int32_t fontKind = 2;
  bool placed = false;
  // Clear for texts that stay until their owner removes them: they are drawn
  // at full opacity and do not move.
  bool mayExpire = true;
  double boxX = 0, boxY = 0;
  std::int32_t boxWidth = 0, boxHeight = 0;
};
// Multiplies the opacity of every floating text.
inline float floatingTextOpacity = 1.0f;
// Destroys the text an owner holds (its string with it) and empties the holder.
inline void deleteWideStringRecord(std::unique_ptr<FloatingText>& text) { text.reset(); }

// The health bar quad of a unit: y is the unit's height, hp its maximum.
// The first call loads the three bar textures.
std::unique_ptr<Mesh>& createUnitHealthBar(std::unique_ptr<Mesh>& holder, float y, float hp, bool boss);
inline bool healthBarTexturesLoaded = false;

// The text kinds that change what a merged amount shows; other kinds only
// take part in matching.
inline constexpr int kTextKindMoney = 2;
inline constexpr int kTextKindHealth = 3;
inline constexpr int kTextKindEnergy = 4;

// A floating text in the world list unless floating texts are off.
void addWorldFloatingText(const std::u16string& text, float x, float y, double duration);
// Adds to the world's floating texts unless damage numbers are hidden; a
// mergeable amount joins a text of the same source, sub-key and kind.
void addWorldFloatingText(float x, float y, const std::u16string& text, unsigned colourKind, bool mergeable,
                          std::int32_t amount, std::int32_t sourceKey, std::int32_t sourceSubKey,
                          std::int32_t textKind, double duration);
