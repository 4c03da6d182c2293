// Test drawable that records what a unit asks of its art: the animations
// played on each track, the skins applied, the time scale, the root's turn,
// where and how it was last drawn, and the batch layer and colour shift of
// each draw.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/render/draw_state.h"
#include "game/render/drawable.h"

namespace enemy_testing {

class RecordingDrawable : public spineDraw::GameDrawable {
 public:
  std::unique_ptr<GameDrawable> clone() const override { return std::make_unique<RecordingDrawable>(*this); }
  bool playAnimationIndex(int number, bool, unsigned track) override {
    if (track < tracks.size()) tracks[track] = number;
    played.push_back(number);
    return true;
  }
  bool playAnimation(std::string name, bool) override {
    current = std::move(name);
    return true;
  }
  std::string currentAnimationName() override { return current; }
  int currentAnimation(unsigned track) override { return track < tracks.size() ? tracks[track] : 0; }
  void setSkin(const char* name) override { skins.emplace_back(name ? name : ""); }
  void setSkins(int count, const char* const* names) override {
    std::string joined;
    for (int i = 0; i < count; ++i) joined += (i ? "+" : "") + std::string(names[i] ? names[i] : "");
    skins.push_back(joined);
  }
  void setTimeScale(float factor, unsigned) override { timeScale = factor; }
  void setRootRotation(float degrees) override { rootRotation = degrees; }
  float getProgress(unsigned) override { return progress; }
  bool update(double) override {
    ++updates;
    return false;
  }
  spineDraw::Vec2 draw(float x, float y, bool, bool flipX, bool, float alpha, bool, bool, bool, float,
                       int) override {
    ++draws;
    layers.push_back(spineDraw::quadBatching.drawLayer);
    shiftRed.push_back(drawState.colorMode == DrawState::kColorShift ? drawState.shiftMatrix[0] : 1.0f);
    drawnAt = {x, y};
    drawnAlpha = alpha;
    drawnMirrored = flipX;
    return {};
  }
  std::string lastSkin() const { return skins.empty() ? std::string() : skins.back(); }

  std::array<int, 4> tracks{};
  std::vector<int> played;
  // Per draw: the sprite batch layer and the red factor of the colour shift (1 without one).
  std::vector<int> layers;
  std::vector<float> shiftRed;
  std::string current;
  std::vector<std::string> skins;
  float timeScale = 0, progress = 0;
  float rootRotation = 0;  // degrees
  int updates = 0, draws = 0;
  spineDraw::Vec2 drawnAt{};
  float drawnAlpha = 0;
  bool drawnMirrored = false;
};

// Notes the turn each draw is asked for (the drawables take it in radians).
class TurnRecorder : public RecordingDrawable {
 public:
  spineDraw::Vec2 draw(float x, float y, bool placed, bool flipX, bool flipY, float alpha, bool additiveFirst,
                       bool batch, bool rotate, float angle, int slotFilter) override {
    turned.push_back(rotate);
    angles.push_back(angle);
    return RecordingDrawable::draw(x, y, placed, flipX, flipY, alpha, additiveFirst, batch, rotate, angle,
                                   slotFilter);
  }
  std::vector<bool> turned;
  std::vector<float> angles;
};

// Puts a recorder in place of the unit's art.
template <class U>
RecordingDrawable* recordArt(U& unit) {
  auto art = std::make_unique<RecordingDrawable>();
  RecordingDrawable* raw = art.get();
  unit.drawable = std::move(art);
  return raw;
}

}  // namespace enemy_testing
