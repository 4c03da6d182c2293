// The choice ball: the reward table of a miniboss fight.
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/objects/object_services.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/player.h"

ChoiceBall::ChoiceBall() : Machine(180, 34) { makeSprites(); }

ChoiceBall::ChoiceBall(b2World* world, std::int32_t flagWord, std::vector<b2Vec2> outline)
    : Machine(world, flagWord, 34, false, std::move(outline)) {
  if (drawable) drawable->playAnimation(idleName, false);
  makeSprites();
}

ChoiceBall::~ChoiceBall() = default;

// Adds three sprites, and a failed copy still takes its slot. The slot number is what close
// compares with the chosen offer, so dropping empty ones would shift the choice.
void ChoiceBall::makeSprites() {
  for (int i = 0; i < 3; ++i) {
    auto sprite = copyFx(462);
    if (sprite) sprite->playAnimation("open", false);
    optionSprites.push_back(std::move(sprite));
  }
}

// Records each player index once, in order of first use. A ball that is not visible takes nobody.
void ChoiceBall::use(sPlayer* player) {
  if (!player || !visible) return;
  if (std::find(takers.begin(), takers.end(), player->index) == takers.end()) takers.push_back(player->index);
}

// Slot numbers start at 0: with chosen 1 the middle sprite plays "chosenclose" and the outer two
// "close". A number that matches no slot, such as -1, gives every sprite "close".
void ChoiceBall::close(int chosen) {
  closed = true;
  closeTime = gameClocks.gameClock;
  for (std::size_t k = 0; k < optionSprites.size(); ++k)
    if (optionSprites[k])
      optionSprites[k]->playAnimation(static_cast<int>(k) == chosen ? "chosenclose" : "close", false);
}

void ChoiceBall::draw(double clock, int) {
  if (!visible || outlinePoints.size() < 3) return;
  const b2Vec2 a = anchor + b2Vec2(2, 1.5f);
  spineDraw::quadBatching.drawLayer = 3;
  if (drawable) {
    drawable->update(clock);
    drawable->draw(a.x, a.y, false, false, false, labelState != kLabelOpen ? 0.5f : 1.0f, false, true, false,
                   0, -1);
  }
  // Offsets from the ball's own drawing point, with the middle sprite 0.4 lower than its
  // neighbours. For an anchor at (10, 5) that point is (12, 6.5) and the sprites stand at (11.35,
  // 7.8), (12, 7.4) and (12.65, 7.8).
  static constexpr float kOffsets[3][2] = {{-0.65f, 1.3f}, {0, 0.9f}, {0.65f, 1.3f}};
  for (std::size_t k = 0; k < optionSprites.size() && k < 3; ++k) {
    if (!optionSprites[k]) continue;
    optionSprites[k]->update(clock);
    optionSprites[k]->draw(a.x + kOffsets[k][0], a.y + kOffsets[k][1], false, false, false, 1.0f, false, true,
                           false, 0, -1);
  }
  spineDraw::quadBatching.drawLayer = 0;
}
