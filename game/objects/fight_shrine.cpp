// The fight shrine: an arena of three waves of its room's own enemies.
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/fx/shatter_effect.h"
#include "game/level/level_services.h"
#include "game/objects/object_services.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/render_state.h"
#include "game/saves/campaign.h"
#include "game/world/world_lists.h"
#include "platform/win32/crt.h"

namespace {
// The shards join the frame's new effects, which the world moves in front
// with the others (a burst is local: it sends no line).
void shatter(int kind, b2Vec2 at, float vy) {
  auto effect = std::make_unique<ShatterEffect>();
  effect->spawnPieces(kind, at.x, at.y, 0, vy);
  newEffects.push_back(std::move(effect));
}
}  // namespace

FightShrine::FightShrine(std::uint32_t flagWord, int machineKind, const SpawnEntry& entry)
    : Machine(physicsWorld, static_cast<std::int32_t>(flagWord), machineKind, false, entry) {
  if (drawable) drawable->playAnimation("idle", false);
}

FightShrine::~FightShrine() = default;

// Moves the room's spawns into the shrine's own list, so they come only with its waves; ids 68 to
// 90 stay with the room, while 67 or 91 is taken. The entries of a later call go in front of the
// earlier ones, in their own order.
void FightShrine::captureSpawns(std::vector<EnemySpawn>* entries) {
  if (!entries || entries->empty()) return;
  std::vector<EnemySpawn> taken;
  std::erase_if(*entries, [&](const EnemySpawn& e) {
    if (e.enemyId >= 68 && e.enemyId <= 90) return false;
    taken.push_back(e);
    return true;
  });
  captured.insert(captured.begin(), taken.begin(), taken.end());
}

// Only arms the shrine and shuts the room's combat gates; the waves themselves are released by
// checkWave.
void FightShrine::use(sPlayer*) {
  active = true;
  if (room) setRoomCombatGates(*room, true);
}

b2Vec2 FightShrine::promptPoint() const {
  if (outlinePoints.size() < 2) return getPosition();
  return outlinePoints[1] + b2Vec2(1.5f, 2);
}

// Counting down from 3, the first crack leaves 2 with "crack1" and one burst, the second leaves 1
// with "crack1" and two bursts, and the third leaves 0 with "crack2" and two bursts.
void FightShrine::crack() {
  if (wavesLeft == 0) return;
  --wavesLeft;
  crackTime = gameClocks.gameClock;
  if (drawable) drawable->playAnimation(wavesLeft > 0 ? "crack1" : "crack2", false);
  const b2Vec2 p = promptPoint();
  shatter(19, p, -10);
  if (wavesLeft <= 1) shatter(19, p, -20);
}

bool FightShrine::roomClear() const { return room && room->isClearOfEnemies(); }

bool FightShrine::checkWave() {
  if (!room || !active || wavesLeft <= 0 || used) return false;
  // A wave follows 500 ms after the last crack if the room is clear, or after 30000 ms even if
  // enemies remain, so one that cannot be reached does not hold up the fight.
  const bool due =
      (roomClear() && gameClocks.gameClock > crackTime + 500) || gameClocks.gameClock > crackTime + 30000;
  if (!due) return false;
  crack();
  // Copied, not moved, because the same captured list serves every wave.
  room->waveSpawns = captured;
  return true;
}

bool FightShrine::complete() {
  if (!active || wavesLeft != 0 || used) return false;
  if (!roomClear() && !(gameClocks.gameClock > crackTime + 30000)) return false;
  // From here on both checkWave and complete refuse, so the gates open and the shards fly once.
  used = true;
  if (room) setRoomCombatGates(*room, false);
  if (drawable) drawable->playAnimation("destroyed", false);
  const b2Vec2 p = promptPoint();
  shatter(19, p, -20);
  shatter(20, p + b2Vec2(1, 1), -15);
  shatter(20, p + b2Vec2(-1, 1), -15);
  return true;
}

void FightShrine::destroyRemote() {
  if (room) setRoomCombatGates(*room, false);
  if (drawable) drawable->playAnimation("destroyed", false);
}

void FightShrine::addReward(std::vector<int>* list) const {
  if (list && !campaign.levelBit1(currentLevel.levelNumber)) list->push_back(rewardCode);
}

void FightShrine::drawOffer() {
  if (wavesLeft < 3) return;
  inRange = playerAt != -1;
  if (playerAt != -1 && outlinePoints.size() >= 3)
    drawLabel(anchor.x, outlinePoints[0].y - 1, 0, 1, 0.9f, playerAtCharacter);
  // Cleared after each drawing, so the label shows only while playerAt is set anew for every
  // frame.
  playerAt = -1;
}

void FightShrine::draw(double clock, int) {
  if ((!visible && currentLevel.levelNumber > 0) || !drawable || outlinePoints.size() < 3) return;
  float dx = 0;
  // The shrine shakes for a second after a crack. The offset reaches 0.05 either way at first and
  // shrinks evenly: after 500 ms a is 0.5 and the limit 0.025.
  if (clock < crackTime + 1000) {
    const double a = 1 - (clock - crackTime) / 1000;
    dx = static_cast<float>((crt::rand() % 201 - 100) / 2000.0 * a);
  }
  spineDraw::quadBatching.drawLayer = 3;
  drawable->update(clock);
  drawable->draw(anchor.x + dx, anchor.y + 2, false, false, false, labelState != kLabelOpen ? 0.5f : 1.0f,
                 false, true, false, 0, -1);
  spineDraw::quadBatching.drawLayer = 0;
  resetColorShift();
  resetColorTint();
}
