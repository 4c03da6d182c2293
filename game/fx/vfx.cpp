/*
 * Queues timed shader effects and draws those whose time has come. The add methods write entries
 * into two fixed rings, one for general effects and one for shockwaves, with a start time on the
 * game clock. drawBatch then draws the live general effects, queues their sounds, collects
 * explosions in explosionLumps and registers the object for the distortion pass.
 * drawExplosionBatch and drawDistortion finish the frame from those lumps and the shockwave ring,
 * so drawBatch has to run before both.
 */
#include "game/fx/vfx.h"

#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/level_flow.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/sound_system.h"
#include "game/fx/screen_quad.h"
#include "game/render/live_mesh.h"
#include "game/render/render_context.h"
#include "game/render/render_helpers.h"
#include "game/render/render_state.h"
#include "platform/win32/crt.h"

namespace {
constexpr const char* kLumpPath = "img/VFX/ExplosionLumps.dds";

RenderContext* context() { return platform ? platform->getRenderContext() : nullptr; }

void bindLumps(const VFX& v) {
  setEffectTexture("lumpTexture1", v.lumpTexture1);
  setEffectTexture("lumpTexture2", v.lumpTexture2);
}

// Overwrites whatever the slot held, even an effect that is still live. A negative delay gives an
// effect that is already under way: at clock 10000 a delay of -400 starts it at 9600, so it is
// first drawn at age 400.
void queue(VfxEntry& e, int kind, float x, float y, double delay, int sound, float size) {
  e.kind = kind;
  e.start = static_cast<float>(gameClocks.gameClock + delay);
  e.size = size;
  e.x = x, e.y = y;
  e.random = static_cast<float>(crt::rand()) / 32767;
  e.sound = sound;
  e.started = false;
}
}  // namespace

std::string vfxTechniqueName(int kind) {
  switch (kind) {
    case 24: return "Distort_Shockwave";
    case 27: return "Distort_Explosion";
    case 28: return "Distort_ZapFlash";
    case 29: return "Distort_ZapLine";
    case 30: return "Distort_Smoke";
    case 31: return "Distort_Sparks";
    case 32: return "Distort_FireRing";
    case 33: return "Distort_SimpleRing";
    case 35: return "Distort_Charge";
    default: return {};
  }
}

VFX::VFX()
    : effects(std::make_unique<std::array<VfxEntry, kEffects>>()),
      rings(std::make_unique<std::array<VfxEntry, kRings>>()) {}

// The source is left without its two arrays, so nothing may be queued to it or drawn from it
// afterwards.
VFX& VFX::operator=(VFX&& o) noexcept {
  loaded = o.loaded;
  effects = std::move(o.effects);
  nextEffect = o.nextEffect;
  rings = std::move(o.rings);
  nextRing = o.nextRing;
  lumpTexture1 = std::move(o.lumpTexture1);
  lumpTexture2 = std::move(o.lumpTexture2);
  batchMesh = std::move(o.batchMesh);
  return *this;
}

void VFX::setup() {
  if (loaded) return;
  loadTexture(lumpTexture1, kLumpPath, nullptr, -1);
  loadTexture(lumpTexture2, kLumpPath, nullptr, -1);
  loaded = true;
}

void VFX::addDistortion(int kind, float x, float y, double delay, int sound, float size) {
  queue((*effects)[static_cast<std::size_t>(nextEffect)], kind, x, y, delay, sound, size);
  nextEffect = (nextEffect + 1) % static_cast<int>(kEffects);
}

void VFX::addShockwave(float x, float y, double delay, float size) {
  queue((*rings)[static_cast<std::size_t>(nextRing)], 24, x, y, delay, 0, size);
  nextRing = (nextRing + 1) % static_cast<int>(kRings);
}

void VFX::addSmoke(float x, float y, float size, double delay) { addDistortion(30, x, y, delay, 0, size); }

void VFX::addExplosion(int sound, float x, float y, float size, double delay) {
  addDistortion(27, x, y, delay, sound, size);
}

// The three parts follow one another: the flash at once, the blast about 126 ms later and the ring
// about 276 ms after the flash. Only the blast carries the sound.
void VFX::addBigExplosion(float x, float y, bool withRing, int sound, float size, double delay) {
  addDistortion(28, x, y, delay, 0, size * 1.2047244f);
  addDistortion(27, x, y, delay + 125.98425, sound, size);
  if (withRing) addShockwave(x, y, delay + 275.59055, size * 0.5f);
}

void VFX::drawBatch() {
  // Returning before the loop leaves entries unstarted, so an effect still alive when effects are
  // switched on again plays its sound then.
  if (options.effectsLevel == 0) return;
  bindLumps(*this);
  RenderContext* rc = context();
  for (std::size_t i = 0; i < kEffects; ++i) {
    // nextEffect is the slot to be overwritten next, so once the ring is full the walk goes from
    // the oldest entry to the newest.
    VfxEntry& e = (*effects)[(static_cast<std::size_t>(nextEffect) + i) % kEffects];
    double age = gameClocks.gameClock - e.start;
    // Doubling the age halves the life of this kind: the limit of 2000 is reached after 1000 ms of
    // game clock.
    if (e.kind == 35) age *= 2;
    const double lifetime = e.kind == 27 ? 1200 : 2000;
    if (age < 0 || age >= lifetime) continue;
    if (!e.started) {
      if (e.sound != 0) SoundQueue::push(SoundRequest(e.sound));
      e.started = true;
    }
    if (e.kind == 27) {
      explosionLumps.push_back({e.x, e.y, e.size, e.size, static_cast<float>(age), e.random});
      continue;
    }
    if (rc) {
      rc->setFloat("vfxElapsedTime", static_cast<float>(age));
      rc->setFloat("vfxRandom", e.random);
    }
    drawQuad(e.x, e.y, e.size, e.size, vfxTechniqueName(e.kind));
  }
  frameRender.distortionObjects.push_back(this);
}

void VFX::drawExplosionBatch() {
  if (explosionLumps.empty()) return;
  // Hides only the picture of the explosions, as drawBatch has already queued their sounds. From a
  // stage15Count of 2 in the rumble stage they are drawn despite the option.
  if (options.hideExplosions &&
      !(levelFlow.stage15Count >= 2 && currentLevel.levelStage == kLevelStageRumble))
    return;
  RenderContext* rc = context();
  if (!rc) return;
  // A mesh made by an earlier context cannot be drawn with this one and is replaced.
  if (!meshDraws(batchMesh.get())) batchMesh = rc->createMesh();
  const int n = static_cast<int>(explosionLumps.size());
  Vertex* v = batchMesh->lockVertices(4 * n, true);
  if (!v) return;
  // Four corners per explosion. The normal's x and y carry the random value and the age, so one
  // draw call can show explosions of different ages.
  for (const ExplosionLump& l : explosionLumps) {
    const float w = l.halfWidth, h = l.halfHeight;
    *v++ = {l.x - w, l.y - h, 0, l.random, l.age, 0, 0, 0};
    *v++ = {l.x - w, l.y + h, 0, l.random, l.age, 0, 0, 1};
    *v++ = {l.x + w, l.y + h, 0, l.random, l.age, 0, 1, 1};
    *v++ = {l.x + w, l.y - h, 0, l.random, l.age, 0, 1, 0};
  }
  batchMesh->unlockVertices();
  rc->setMatrix("World", Matrix4().data());
  bindLumps(*this);
  batchMesh->draw("Distort_Explosion_Batch", -1, 0);
}

void VFX::drawDistortion() {
  for (std::size_t i = 0; i < kRings; ++i) {
    const VfxEntry& r = (*rings)[(static_cast<std::size_t>(nextRing) + i) % kRings];
    const double age = gameClocks.gameClock - r.start;
    if (age < 0 || age >= 500) continue;
    // The ring grows with age from its queued size: at 200 ms the term adds about 15, and at the
    // end of its 500 ms about 50.
    const float side = r.size + static_cast<float>(std::pow(age * 0.03937007, 1.3149606));
    drawQuad(r.x, r.y, side, side, vfxTechniqueName(r.kind));
  }
}

void spawnExplosionFx(int sound, bool big, float size, double time, float x, float y, bool ring) {
  // queue adds the clock back, so the effect starts at the given time: at clock 10000 a time of
  // 10500 becomes a delay of 500. A time already past starts the effect part-way through its life.
  const double delay = time - gameClocks.gameClock;
  if (big)
    vfx.addBigExplosion(x, y, ring, sound, size, delay);
  else
    vfx.addDistortion(27, x, y, delay, sound, size);
}
