/*
 * Runs a beam that switches on and off between two emitters, and blocks or releases whatever it
 * collides with in step. The constructor turns the outline into a fixture, a direction and a
 * length, and then setup puts the cycle at its start. From there tick moves between the two states
 * by the game clock, changing animations, sounds and the body's mask together, while draw repeats
 * three beam pieces along the length. Both do nothing while the switch is off.
 */
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/objects/platforms.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/world/world_lists.h"

LaserPlatform::LaserPlatform(std::int32_t spawnFlags, SpawnEntry entry) : spawn(std::move(entry)) {
  kind = 136;
  world = physicsWorld;
  // The body stays at the origin because the platform's place is already in the fixture's points
  // through the added offset.
  body = makeObjectBody(world, b2_kinematicBody, b2Vec2(0, 0), this);
  addOutlineFixture(body, spawn, spawnOrigin(spawn) + spawnShift(spawn) + b2Vec2(-1, 1), 1, 0.01f, false, 1,
                    0x10, 0xFFFFFFFF, 0);
  float minX = 999999, minY = 999999, maxX = -999999, maxY = -999999;
  for (const TilePoint& p : spawn.outline) {
    minX = std::min(minX, p.x), minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
  }
  drawOffset.Set(minX - 1 + 0.5f, minY);
  const float w = maxX - minX, h = maxY - minY;
  // Only a taller outline is vertical: 1 by 6 gives a vertical beam of length 6, while a square
  // one lies flat.
  orientation = h > w ? 90 : 0;
  length = vertical() ? h : w;
  if (vertical()) drawOffset.y += 1;
  offTime = spawn.period2;
  onTime = spawn.period;
  startDelay = spawn.value;
  takeChannel(*this, spawn.channel);
  visible = true;
  motionFlags = spawnFlags;
  direction = vertical() ? b2Vec2(0, 1) : b2Vec2(1, 0);
  drawable = copyFx(159);
  endEmitter = copyFx(159);
  for (spineDraw::GameDrawable* d : {drawable.get(), endEmitter.get()})
    if (d) d->secondBatch = true;
  playEmitterState("off");
  segments.clear();
  // The pieces are first end, middle and last end, in that order; setBeamState names them by index
  // and draw expects exactly three.
  for (int i = 0; i < 3; ++i) {
    segments.push_back(copyFx(159));
    if (segments.back()) segments.back()->secondBatch = true;
  }
  setBeamState(false, true);
  setup();
  // A vertical beam is moved two units right, and this must come before farEnd, which is measured
  // from the position.
  if (vertical() && body) body->SetTransform(body->GetPosition() + b2Vec2(2, 0), 0);
  // The first cell sits at the start itself, so a length of 5 puts the far emitter 4 units along.
  farEnd = getPosition() + (length - 1) * direction;
}

void LaserPlatform::setup() {
  beamState = 0;
  playEmitterState("off");
  // Zero marks a cycle that has not begun; tick replaces it with a real time on its first active
  // run.
  phaseOrigin = 0;
  setBodyMask(body, 0);
  lingerPending = false;
}

void LaserPlatform::setBeamState(bool on, bool idle) {
  const char* first = vertical() ? "verticalbottom" : "left";
  const char* middle = vertical() ? "verticalmiddle" : "middle";
  const char* last = vertical() ? "verticaltop" : "right";
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const char* piece = i == 0 ? first : i + 1 == segments.size() ? last : middle;
    // The name is piece, state and an optional suffix, as in "leftoffidle" or "verticalmiddleon".
    playNamed(segments[i].get(), std::string(piece) + (on ? "on" : "off") + (idle ? "idle" : ""));
  }
  if (on) {
    queueSoundAt(537, drawOffset.x, drawOffset.y);
  } else {
    queueSoundAt(536, drawOffset.x, drawOffset.y);
    stopSound(attachedSound);
    attachedSound = 0;
  }
}

void LaserPlatform::playEmitterState(const std::string& s) {
  playNamed(drawable.get(), (vertical() ? "verticalspawnerbottom" : "spawnerleft") + s);
  playNamed(endEmitter.get(), (vertical() ? "verticalspawnertop" : "spawnerright") + s);
}

void LaserPlatform::tick() {
  if (!body || !switchActive) return;
  const double now = gameClocks.gameClock;
  if (beamState == 0) {
    // The delay counts once, in the first cycle: from now 10000 with a delay of 500 and an off
    // time of 2000, the beam comes on at 12500. Later off phases start from the moment of
    // switching.
    if (phaseOrigin == 0) phaseOrigin = startDelay + now;
    if (now >= phaseOrigin + offTime) {
      playEmitterState("on");
      setBeamState(true, false);
      setBodyMask(body, 0xFFFFFFFF);
      lingerPending = true;
      // Taken from the current clock, so a late tick shifts the following phases instead of
      // shortening them.
      phaseOrigin = now;
      beamState = 1;
    } else if (lingerPending && now >= phaseOrigin + kLingerTime) {
      // The beam stays solid for kLingerTime after it goes off. If the off time ends first, the
      // branch above wins and the mask is not cleared in between.
      setBodyMask(body, 0);
      lingerPending = false;
    }
  } else if (now >= phaseOrigin + onTime) {
    playEmitterState("off");
    setBeamState(false, false);
    phaseOrigin = now;
    beamState = 0;
  }
}

void LaserPlatform::draw(double clock, int) {
  if (!switchActive || !visible) return;
  spineDraw::quadBatching.drawLayer = 3;
  const b2Vec2 p = getPosition();
  const auto n = static_cast<int>(segments.size());
  for (int i = 0; static_cast<float>(i) < length && n == 3; ++i) {
    const bool last = static_cast<float>(i) == length - 1;
    // For a length of 5 the pieces run 0, 1, 1, 1, 2. At length 1 the first piece wins over the
    // last.
    const int which = i == 0 ? 0 : last ? 2 : 1;
    spineDraw::GameDrawable* d = segments[static_cast<std::size_t>(which)].get();
    if (!d) continue;
    // The middle piece is drawn several times but advanced only at i == 1, so its animation does
    // not run faster on longer beams.
    if (which != 1 || i == 1) d->update(clock);
    const b2Vec2 at = p + drawOffset + static_cast<float>(i) * direction;
    d->draw(at.x, at.y, false, false, false, 1.0f, false, true, false, 0, 0);
  }
  if (drawable) {
    drawable->update(clock);
    const b2Vec2 at = p + drawOffset;
    drawable->draw(at.x, at.y, false, false, false, 1.0f, false, true, false, 0, 0);
  }
  if (endEmitter) {
    endEmitter->update(clock);
    const b2Vec2 at = farEnd + drawOffset;
    endEmitter->draw(at.x, at.y, false, false, false, 1.0f, false, true, false, 0, 0);
  }
  spineDraw::quadBatching.drawLayer = 0;
}
