// The player's own behaviour, called from the layers above it; the object
// model's part of sPlayer (its virtual functions, body and sounds) is made
// beside its declaration in game/world.
#include "game/world/player.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/sound_system.h"
#include "game/fx/fx.h"
#include "game/level/level_services.h"
#include "game/net/net_player_senders.h"
#include "game/net/net_session.h"
#include "game/net/net_world.h"
#include "game/player/player_services.h"
#include "game/player/player_tuning.h"
#include "game/render/fx_registry.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/world/floating_text.h"

namespace {
// The prototype drawable of each character (0-5), by FX id: the rows the
// level start keeps loaded for the characters in play (it frees the others,
// whose data a copy would still share).
constexpr int kCharacterFx[6] = {424, 438, 446, 447, 453, 452};

b2Vec2 bevelled[8];
int bevelledBox(float hw, float hh, float cy, float bevel) {
  const b2Vec2 points[8] = {{-hw + bevel, cy - hh}, {hw - bevel, cy - hh}, {hw, cy - hh + bevel},
                            {hw, cy + hh - bevel},  {hw - bevel, cy + hh}, {-hw + bevel, cy + hh},
                            {-hw, cy + hh - bevel}, {-hw, cy - hh + bevel}};
  for (int i = 0; i < 8; ++i) bevelled[i] = points[i];
  return 8;
}
}  // namespace

void buildPlayerBody(sPlayer& p) {
  b2Body* body = p.body;
  if (!body) return;
  if (body->GetWorld()->IsLocked()) {
    logLine("ERROR: player body rebuilt while the world steps");
    return;
  }
  for (b2Fixture* f = body->GetFixtureList(); f;) {
    b2Fixture* next = f->GetNext();
    destroyFixture(body, f);
    f = next;
  }
  const PlayerTuning& t = playerTuning;
  b2PolygonShape box;
  box.Set(bevelled, bevelledBox(t.halfWidth, t.halfHeight, 0, t.bevel));
  b2FixtureDef def;
  def.shape = &box;
  def.friction = 0;  // the step sets the speed; friction would only stick to walls
  def.density = 1;
  addFixture(body, def, kPlayerBodyFixture, 0x2, kPlayerSolidCategories);
  def.isSensor = true;
  addFixture(body, def, kPlayerSensorFixture, 0x2, 0xFFFFFFFF);
  addFixture(body, def, kPlayerPushFixture, 0x2, 0x10);
  b2PolygonShape feet;
  feet.SetAsBox(t.feetHalfWidth, t.feetHalfHeight, b2Vec2(0, -t.halfHeight), 0);
  def.shape = &feet;
  addFixture(body, def, kPlayerFeetFixture, 0x2, kPlayerSolidCategories);
  body->SetFixedRotation(true);
  body->SetGravityScale(t.gravityScale);
  body->SetBullet(true);
}

void sPlayer::setCharacter(int newCharacter, int place, int skipDefaults) {
  // The rebuild takes the character asked for; the character field is the
  // caller's to set.
  builtCharacter = newCharacter;
  pendingSwapCharacter = 6;
  // A rebuild starts the character afresh: no items, powers or bonuses,
  // full health and energy; character 4 keeps its weapons in eight slots.
  items.clear();
  deleteFamiliars(*this);  // they came with the items
  inventory.clear();
  itemCounts.clear();
  mapItem = false;  // it came with an item
  powerList.fill(0);
  statBonus.fill(0);
  bonusStats.fill(0);
  bonusCounter = 0;
  equipment.fill(0);
  slotItems.assign(newCharacter == 4 ? 8 : 1, 0);
  slotItems[0] = playerTuning.startWeapon;
  hp = maxHp = kPlayerBaseHealth;
  energy = maxEnergy = kPlayerBaseEnergy;
  shield = 0;
  buildPlayerBody(*this);
  rebuildDrawables();
  // Only character 1 has the air jump of its own; the others get theirs from items and auras.
  extraJumps = newCharacter == 1 ? 1 : 0;
  extraJumpsLeft = extraJumps;
  attackPower = kPlayerAttackPower;
  weaponSlots[0] = currentWeapon = playerTuning.startWeapon;
  facing = 3.14159265f;  // a rebuilt player faces right, the way levels run
  setAnimationState(kAnimIdle);
  if (place && playerStart.playerStartSet) {
    setPosition(playerStart.playerStartPoint);
    if (body) body->SetLinearVelocity(b2Vec2(0, 0));
  }
  if (!skipDefaults) giveStartingItems(*this, newCharacter);
}

void sPlayer::rebuildDrawables() {
  const int c = builtCharacter;
  drawable.reset();
  drawable = copyFx(c >= 0 && c < 6 ? kCharacterFx[c] : kCharacterFx[0]);
  // The new drawable plays nothing yet: the state the player is in starts on
  // it, else a player that stays in that state (standing where it was put)
  // is drawn with no frame at all.
  const int state = animationIndex;
  animationIndex = -1;
  setAnimationState(state);
}

namespace {
// The peer hears of the damage through the co-op world's copy of the player.
void reportFallDamage(sPlayer& p) {
  if (!netWorld) return;
  for (NetPlayer* np : netWorld->players())
    if (np && np->isLocal() && np->number() == p.index) {
      netWorld->sendPlayerDamage(*np);
      return;
    }
}

// The teleport beams are the player's own: bodiless, they follow it at eye
// height while they play, never mirrored. The beam in keeps the usual flags,
// the beam out none.
void spawnTeleportEffect(sPlayer& p, const char* name) {
  const int id = fxIdForSceneName(name);
  worldLists.effectsFront.emplace_back<FX>(nullptr, id == 3 ? 0 : 1, id, 0, &p, p.getPosition());
}
}  // namespace

void sPlayer::teleportIn(int withEffect) {
  visible = true;
  spawnTime = gameClocks.gameClock;
  if (withEffect) spawnTeleportEffect(*this, "teleportin");
}

void sPlayer::checkDelayedTeleportIn() {
  if (!delayedTeleportIn || !(gameClocks.gameClock > delayedTeleportTime + 3000)) return;
  delayedTeleportIn = false;
  delayedTeleportTime = 0;
  teleportIn(1);
}

void sPlayer::rescueFall() {
  if (!local || (status >= 11 && status <= 14)) return;
  // A fall costs one point, and one more for every eight levels, times the
  // co-op world's run modifier factor (1 without one).
  const std::int64_t factor = netWorld ? netWorld->skullFallFactor() : 1;
  const std::int64_t damage =
      1000 * static_cast<std::int64_t>(std::max(1, (currentLevel.levelNumber - 1) / 8 + 1)) * factor;
  const std::int64_t hpBefore = hp;
  if (gameClocks.gameClock >= lastHitTimeOf(-1) + playerTuning.hitInvulnerability) {
    applyHit(damage, true, true, false);
    setLastHitTime(0, gameClocks.gameClock);
    hitFacing = facing;
    const std::string number = std::to_string(shownDamage);
    addWorldFloatingText(x(), y() + textHeight, std::u16string(number.begin(), number.end()), 1, false, 0, 0,
                         0, 1, 1000);
    reportFallDamage(*this);
  }
  nameKillerIfHurt(hpBefore, hp, 221);  // 221 names the fall
  const b2Vec2 at = getPosition();
  startPull(at.x, at.y, returnPoint.x, returnPoint.y, false, 0);
  sendFall(index);
}

namespace {
// The leading used entries of the weapon list, at most the wheel's eight.
std::size_t usedWeapons(const std::array<std::int32_t, 11>& slots) {
  constexpr std::size_t kWheelWeapons = 8;
  std::size_t n = 0;
  while (n < kWheelWeapons && n < slots.size() && slots[n] != 0) ++n;
  return n;
}
}  // namespace

void sPlayer::nextWeapon() {
  const std::size_t n = usedWeapons(weaponSlots);
  if (n > 1)
    std::rotate(weaponSlots.begin(), weaponSlots.begin() + 1,
                weaponSlots.begin() + static_cast<std::ptrdiff_t>(n));
}

void sPlayer::previousWeapon() {
  const std::size_t n = usedWeapons(weaponSlots);
  if (n > 1)
    std::rotate(weaponSlots.begin(), weaponSlots.begin() + static_cast<std::ptrdiff_t>(n - 1),
                weaponSlots.begin() + static_cast<std::ptrdiff_t>(n));
}

void sPlayer::tickMeters(double frameStep) {
  for (std::size_t i = 0; i < meters.size(); ++i) {
    if (meters[i] <= 0) continue;
    meters[i] = std::max(0.0, meters[i] - meterRates[i] * frameStep / 1000);
    if (meters[i] == 0 && static_cast<int>(i) == kStatusMeter && status == 8) setStatus(0, 0);
  }
}

void sPlayer::playHurtSound() {
  // The characters' own hurt sounds come with their sound table; until then
  // only the sound the world update chose plays.
  if (hurtSound) queueSound(hurtSound);
}

void sPlayer::teleportOut(bool withOutAnimation) {
  spawnTeleportEffect(*this, "teleportout");
  visible = false;
  queueSound(343);
  // The player's step plays it once the time comes.
  if (withOutAnimation) outAnimationTime = gameClocks.gameClock + 400;
}

bool sPlayer::statusChanged() {
  // Every value the status line carries, in its order.
  const std::int64_t now[8] = {hp,
                               energy,
                               maxHp,
                               maxEnergy,
                               shield,
                               runCounters[4].value(),
                               runCounters[5].value(),
                               runCounters[2].value()};
  bool changed = resendStatus;
  resendStatus = false;
  for (int i = 0; i < 8; ++i) {
    changed = changed || now[i] != sentValues[i];
    sentValues[i] = now[i];
  }
  return changed;
}

void sPlayer::startCharacterSwap(int newCharacter, float px, float py) {
  pendingSwapCharacter = newCharacter;
  swapTime = gameClocks.gameClock + 933.33;
  swapPoint.Set(px, py);
}

bool sPlayer::isInBossPiece() const { return room && room->chunkId >= 389 && room->chunkId <= 406; }

bool sPlayer::isRunning() const {
  if (character == 1 && drawable) {
    const std::string name = drawable->currentAnimationName();
    if (!name.empty()) return name == "run";
  }
  return animationIndex == kAnimRun || animationIndex == 98;
}

void sPlayer::touchCloudAura(int auraId) {
  if (onGround) {
    rememberedAura = 0;
    return;
  }
  if (jumpHeld && auraId == rememberedAura) return;
  airJumpsGranted = 1;
  auraGrantTime = gameClocks.gameClock;
  rememberedAura = auraId;
}
