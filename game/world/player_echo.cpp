// The player's echo copies: the player's own code fills its list each frame,
// and its draw hands the list to the drawables that show it.
#include <algorithm>
#include <cstddef>

#include "game/render/sprite_drawable.h"
#include "game/world/player.h"

namespace {

// A drawable takes at most this many echo passes.
constexpr std::size_t kMaxEchoes = 32;

void setPasses(spineDraw::GameDrawable& d, const spineDraw::EchoPass* passes, int n) {
  if (auto* sprite = dynamic_cast<spineDraw::SpriteDrawable*>(&d)) {
    sprite->setDrawPasses(passes, n);
    return;
  }
  d.echoCount = n;
  if (passes) std::copy_n(passes, n, d.echoPasses.begin());
}

}  // namespace

// Running, jumping, falling, attacking and the dash and slide family: the
// animations whose movement the overlays echo with the body.
bool sPlayer::echoAnimation(int animation) {
  switch (animation) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 98: return true;
    default: return (animation >= 87 && animation <= 95) || (animation >= 121 && animation <= 123);
  }
}

void sPlayer::applyEchoPasses() {
  if (!drawable) return;
  const int n = static_cast<int>(std::min(echoPassList.size(), kMaxEchoes));
  setPasses(*drawable, echoPassList.data(), n);
  const bool overlaysEcho = echoAnimation(drawable->currentAnimation(0));
  for (auto& overlay : overlayDrawables)
    if (overlay) setPasses(*overlay, overlaysEcho ? echoPassList.data() : nullptr, overlaysEcho ? n : 0);
}
