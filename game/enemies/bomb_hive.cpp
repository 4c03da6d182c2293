/*
 * Runs a fixed hive that holds one bomb for each player listed at its construction. Each frame act
 * takes every bomb a step through its phases, moves it by its own velocity without a physics body,
 * and returns one event code for the frame. draw reads the phase and phaseTime that act left
 * behind to work out shake, fall and fade. When the hive is killed, stopSound drops the bombs and
 * stores an event pair, which the sync methods pass on.
 */
#include "game/enemies/bomb_hive.h"
#include "game/core/text_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/math_util.h"
#include "game/enemies/break_wall.h"
#include "game/level/level_services.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/run/run_rules.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

namespace {
// Bombs steer for this point, one player height above the position, and stick to it.
b2Vec2 aimPoint(const sPlayer& p) { return p.getPosition() + b2Vec2(0, p.height); }
}  // namespace

BombHive::BombHive(float x, float y, Room* hiveRoom, std::int16_t level, ListView<sPlayer> players)
    : EnemyUnit(b2_kinematicBody, 43, x, y, 1, 1, {double(level)}, level), room(hiveRoom) {
  if (!room) logLine("Freeze hazard spawned without valid room");
  height = 4;
  kindValue = 1.0f;
  angle = 0;
  team = 6;
  attackPower = 0;
  setMaxHp(550, false);
  active = true;
  actionInterval = 1000;
  clearFixtures();
  const b2Vec2 corners[4] = {{-4.0f / 3, 4}, {-4.0f / 3, 0}, {4.0f / 3, 0}, {4.0f / 3, 4}};
  addObstacleFixtures(body, corners);
  drawable = copyFx(323);
  const int l = difficultyLevel(false);
  // Level 0 gives 0.5 * 10 = 5 and level 2 gives 7.5; from level 4 on the cap holds it at 10.
  damageMultipliers[151] = static_cast<float>(std::min(1.0, 0.125 * l + 0.5) * 10);
  // The list is read once, so a player who joins later gets no bomb. The bombs keep plain
  // pointers, so the players must outlive the hive's last act and draw.
  bombs.resize(players.size());
  for (std::size_t i = 0; i < players.size(); ++i) {
    bombs[i].player = players[i];
    bombs[i].drawable = copyFx(324);
  }
}

void BombHive::setup() {
  for (HiveBomb& b : bombs)
    if (b.drawable) {
      b.drawable->playAnimationIndex(1, false, 0);
      b.drawable->scaleX = b.drawable->scaleY = 2.0f;
    }
  animationIndex = 1;
  if (!drawable) return;
  playAnimation(1);
  drawable->scaleX = drawable->scaleY = 3.0f;
  const char* skins[] = {"A", "base"};
  drawable->setSkins(2, skins);
}

bool BombHive::eligible(const sPlayer& p, double clock) const {
  // Without the test of room itself, a hive with no room would match a player whose room is null
  // too.
  return room && p.room == room && p.inLevel && p.active && !p.dead && p.actionWindowOpen(clock);
}

int BombHive::act(float, float, double clock) {
  int code = 0;
  // Several bombs may change in one frame but act returns a single code, so the highest wins: a
  // launch (98) beside a tick (101) gives 101.
  const auto raise = [&](int c) { code = std::max(code, c); };
  const b2Vec2 hive = getPosition();
  const float step = static_cast<float>(gameClocks.frameStep);
  for (HiveBomb& b : bombs) {
    if (!b.player) continue;
    sPlayer& p = *b.player;
    // Height counts one and a half times.
    const b2Vec2 d(p.x() - hive.x, (p.y() - hive.y) * 1.5f);
    const float dist = d.Length();
    const bool near = eligible(p, clock);
    if (!b.launched) {
      // The reach is 15 units while the hive is unhurt and 25 once it has lost any hit points. The
      // weighting above makes a player 10 units up count as 15 away.
      if (near && (dist <= 15 || (hp < maxHp && dist <= 25))) {
        animationIndex = 2;
        if (drawable) playAnimation(2);
        b.launched = true;
        b.phaseTime = clock;
        if (b.drawable) b.drawable->playAnimationIndex(1, false, 0);
        b.x = hive.x;
        b.y = hive.y + height;
        b.vx = 0, b.vy = 40;
        b.phase = HiveBomb::kClimbing;
        // A bomb can be launched again after a drop or a burst, so the ticks of its last flight
        // must be forgotten.
        b.tick1 = b.tick2 = b.tick3 = false;
        raise(98);
      }
    } else if (!near || p.isStatus9Or10() || dist > 25) {
      // Leaving the range, the room or play recalls the bomb in any phase. The return below skips
      // its move for this frame and gives 103 in place of a code raised by an earlier bomb.
      b.launched = false;
      if (b.drawable) {
        b.drawable->playAnimationIndex(4, false, 0);
        b.drawable->setTimeScale(0.001f, 0);
      }
      b.phase = HiveBomb::kDropped;
      b.phaseTime = clock;
      // The other bombs wait for the next frame.
      return 103;
    } else {
      switch (b.phase) {
        case HiveBomb::kClimbing:
          if (clock > b.phaseTime + 500) {
            b.phase = HiveBomb::kHoming;
            b.phaseTime = clock;
            if (b.drawable) b.drawable->playAnimationIndex(1, false, 0);
            raise(99);
          } else {
            // The climb slows by a share that grows with the frame time: a 15 ms step leaves 95%
            // of the speed.
            b.vx *= 1 - step / 300, b.vy *= 1 - step / 300;
          }
          break;
        case HiveBomb::kHoming: {
          const b2Vec2 aim = aimPoint(p);
          b2Vec2 u = aim - b2Vec2(b.x, b.y);
          const float r = u.Length();
          // A bomb exactly on the aim point keeps a zero direction instead of dividing by zero.
          if (r > 0) u *= 1 / r;
          // Far bombs catch up: the speed grows with the distance past 10 units.
          const float speed = r > 10 ? r / 10 * 20 : 20;
          b.vx = u.x * speed, b.vy = u.y * speed;
          // The distance is taken to the player's position, not to the aim point the bomb steers
          // for.
          if (b2Distance(b2Vec2(b.x, b.y), p.getPosition()) <= 2.0f) {
            b.phase = HiveBomb::kClinging;
            b.phaseTime = clock;
            b.x = aim.x, b.y = aim.y;
            b.vx = b.vy = 0;
            raise(100);
            if (b.drawable) {
              b.drawable->playAnimationIndex(2, false, 0);
              b.drawable->setTimeScale(0.0012f, 0);
            }
          }
          break;
        }
        case HiveBomb::kClinging: {
          const b2Vec2 aim = aimPoint(p);
          b.x = aim.x, b.y = aim.y;
          const double e = clock - b.phaseTime;
          // Ticks come every 731.5 ms and the burst after four such spans, 2926 ms. The flags let
          // each tick sound once, although its condition stays true for the rest of the phase.
          if (e > 731.5 && !b.tick1) b.tick1 = true, raise(101);
          if (e > 1463 && !b.tick2) b.tick2 = true, raise(101);
          if (e > 2194.5 && !b.tick3) b.tick3 = true, raise(101);
          if (clock > b.phaseTime + 2926) {
            b.phase = HiveBomb::kBursting;
            if (b.drawable) b.drawable->playAnimationIndex(5, false, 0);
            b.phaseTime = clock;
            raise(102);
          }
          break;
        }
        case HiveBomb::kBursting: {
          const b2Vec2 aim = aimPoint(p);
          b.x = aim.x, b.y = aim.y;
          const bool ended = b.drawable && b.drawable->currentAnimation(0) == 86;
          // The time limit ends the burst even when the bomb has no drawable to report the end of
          // its animation.
          if (ended || clock > b.phaseTime + 731.5) {
            p.hiveFreezeMark = true;
            // The bomb counts as back in the hive, so it can be launched again on the next frame
            // if the player is still near.
            b.launched = false;
            b.phaseTime = 0;
            b.phase = HiveBomb::kSpent;
            raise(232);
            if (b.drawable) b.drawable->setTimeScale(0.001f, 0);
          }
          break;
        }
        default: break;
      }
    }
    // Velocities are per second and step is in milliseconds. This also runs for bombs that are not
    // launched, so a dropped one drifts on with its last speed; a clinging one has speed zero and
    // stays put.
    b.x += b.vx * step / 1000;
    b.y += b.vy * step / 1000;
  }
  return code;
}

void BombHive::draw(double clock, int) {
  if (drawable) {
    const char* skins[] = {"A", "base"};
    if (hp <= 420) skins[0] = "B";
    // The order matters: at 220 or less both tests hold, and the later one must win.
    if (hp <= 220) skins[0] = "C";
    drawable->setSkins(2, skins);
  }
  // Bombs are drawn before the hive, which therefore covers them as they leave. Unlike the hive,
  // they are not held back here when it is dead or inactive.
  for (HiveBomb& b : bombs) drawBomb(b, clock);
  if (drawable && active && !dead) {
    drawable->update(clock);
    const b2Vec2 at = getPosition();
    drawable->draw(at.x, at.y, true, false, false, 1, false, false, false, 0, 0);
  }
}

void BombHive::drawBomb(HiveBomb& b, double clock) {
  if (!b.drawable) return;
  spineDraw::GameDrawable& art = *b.drawable;
  const int animation = art.currentAnimation(0);
  if (animation == 1) art.setTimeScale(0.001f, 0);
  // A bomb that rests in the hive or has finished its burst is not drawn, while a dropped one
  // plays animation 4 and goes on to its fall below.
  if (!b.launched && (animation == 1 || animation == 86)) return;
  if (!b.player || !b.player->active || b.player->dead) {
    b.launched = false;
    art.playAnimationIndex(1, false, 0);
    return;
  }
  art.update(clock);
  float alpha = 1;
  if (art.currentAnimation(0) == 4) alpha = 1 - std::min(art.getProgress(0) * 4, 1.0f);
  // A shake that grows while the bomb clings and bursts.
  const auto shake = [](double t, float& ox, float& oy) {
    const int r1 = crt::rand(), r2 = crt::rand();
    ox = static_cast<float>((r2 % 101 - 50) / 50.0 * t);
    oy = static_cast<float>((r1 % 101 - 50) / 50.0 * t);
  };
  float ox = 0, oy = 0;
  switch (b.phase) {
    // The shake starts 2000 ms into the cling and reaches 926 / 4000 = 0.23 units when the burst
    // begins. The burst adds the same 926, so the shake grows on without a jump.
    case HiveBomb::kClinging: shake(std::max(0.0, (clock - b.phaseTime - 2000) / 4000), ox, oy); break;
    case HiveBomb::kBursting: shake(std::max(0.0, (clock - b.phaseTime + 926) / 4000), ox, oy); break;
    case HiveBomb::kDropped: {
      // A dropped bomb hangs for 500 ms, then falls and fades over 400: halfway, t = 0.5 puts it
      // 3.1 units down at half alpha, and at t = 1 it is gone.
      const double t = std::max(0.0, (clock - b.phaseTime - 500) / 400);
      oy = static_cast<float>(-12.5 * t * t);
      alpha = static_cast<float>(std::max(1 - t, 0.0));
      break;
    }
    case HiveBomb::kSpent: return;
    default: break;
  }
  // The animation is read again because the update above may have moved it on since the first
  // check.
  if (art.currentAnimation(0) == 86) return;
  art.draw(b.x + ox, b.y + oy, true, b.player->facing == MathUtil::kPi, false, alpha, false, false, false, 0,
           0);
}

void BombHive::stopSound() {
  for (HiveBomb& b : bombs) {
    if (!b.drawable) continue;
    // Bombs that were never launched are set to dropped as well.
    b.launched = false;
    b.drawable->playAnimationIndex(4, false, 0);
    b.phaseTime = gameClocks.gameClock;
    b.phase = HiveBomb::kDropped;
  }
  syncEventA = 2;
  syncEventB = 999;
}

std::string BombHive::syncFields() { return takeEventFields(syncEventA, syncEventB); }

void BombHive::applySyncFields(const std::vector<std::string>& fields) {
  syncEventA = fieldInt(fields[0].c_str());
  syncEventB = fieldInt(fields[1].c_str());
}
