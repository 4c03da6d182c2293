// The boss-made ice blocks.
#include <cmath>
#include <memory>

#include "game/core/game_globals.h"
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/mesh.h"
#include "game/render/render_helpers.h"

namespace {
// Shared by the blocks in this file; the flag below, not the pointer, decides whether a load is
// still due.
std::shared_ptr<Texture> iceTexture;
bool iceTextureLoaded = false;
}  // namespace

IceBlock::IceBlock(b2World* physics, float x, float y) {
  kind = 187;
  motionFlags = 1;
  storedX = spawnX = x;
  storedY = spawnY = y;
  world = physics;
  visible = true;
  // The appearing time is counted from here: advance and opacity both measure their 1000 clock
  // units from motionOrigin.
  motionOrigin = gameClocks.gameClock;
  if (physics) {
    body = makeObjectBody(physics, b2_kinematicBody, b2Vec2(x, y), this);
    b2PolygonShape box;
    // The position is the middle of the bottom edge, not the centre: a block at (5, 3) covers x 4
    // to 6 and y 3 to 5.
    const b2Vec2 corners[4] = {{-1, 2}, {-1, 0}, {1, 0}, {1, 2}};
    box.Set(corners, 4);
    box.m_radius = 0.01f;
    b2FixtureDef def;
    def.shape = &box;
    def.friction = 0.2f;
    def.restitution = 0;
    def.density = 1.0f;
    // It collides with nothing while it appears.
    addFixture(body, def, 1, 0x10, 0, 0);
    body->SetFixedRotation(true);
  }
  if (!iceTextureLoaded) {
    // Set before the load, so the file is asked for once, whatever comes of it.
    iceTextureLoaded = true;
    loadTexture(iceTexture, "img/Plat/iceTex.dds");
  }
  setup();
}

IceBlock::~IceBlock() = default;

void IceBlock::setup() {
  // The picture overhangs the 2 x 2 box on every side.
  constexpr float kEdge = 1.515625f, kTop = 2.515625f, kBottom = -0.515625f;
  const float xs[4] = {-kEdge, -kEdge, kEdge, kEdge}, ys[4] = {kTop, kBottom, kBottom, kTop};
  const float us[4] = {0.001f, 0.001f, 0.999f, 0.999f}, vs[4] = {0.999f, 0.001f, 0.001f, 0.999f};
  mesh = makeFlatQuad(xs, ys, us, vs, -1);
}

// Only the first fixture is refiltered, which is enough while the constructor makes just one. A
// block built without a world has no body and skips this.
void IceBlock::setMask(std::uint32_t mask) {
  if (body && body->GetFixtureList()) setFixtureFilter(body->GetFixtureList(), 0x10, mask, 0);
}

void IceBlock::advance(double clock) {
  // A step needs more than 1000 units: with an origin of 5000, clock 6000 still waits and 6001
  // acts. A solid or hidden block passes through unchanged.
  if (clock <= motionOrigin + 1000) return;
  if (iceState == kIceAppearing) {
    iceState = kIceSolid;
    motionOrigin = clock;
    setMask(0xFFFFFFFF);
  } else if (iceState == kIceVanishing) {
    iceState = kIceHidden;
    setMask(0);
  }
}

// The collision mask is left as it is, so a solid block still carries the player while it fades;
// advance clears the mask when the fade is over.
void IceBlock::startVanishing(double time) {
  iceState = kIceVanishing;
  motionOrigin = time;
}

void IceBlock::hide(double time) {
  iceState = kIceHidden;
  motionOrigin = time;
  setMask(0);
}

// The fades are squared: 500 units into appearing gives 0.5 * 0.5 = 0.25, and 250 units into
// vanishing gives 0.75 * 0.75 = 0.5625.
float IceBlock::opacity(double clock) const {
  const double t = std::fabs(clock - motionOrigin);
  if (t >= 1000) return 1;
  if (iceState == kIceAppearing) return static_cast<float>((t / 1000) * (t / 1000));
  if (iceState == kIceVanishing) return static_cast<float>((1 - t / 1000) * (1 - t / 1000));
  return 1;
}

void IceBlock::draw(double clock, int) {
  if (iceState == kIceHidden) return;
  lastOpacity = opacity(clock);
  if (alphaTestSwitch) setShaderBool("ATSHADER", true);
  setFadeAlpha(lastOpacity);
  setSamplerTexture(0, iceTexture);
  const b2Vec2 at = getPosition();
  setShaderMatrix("World", Matrix4::translation(at.x, at.y, 0).data());
  if (mesh) mesh->draw("", -1, 0);
  // The fade and the shader switch are shared render state, so both are put back or later draws
  // would inherit them.
  resetFadeAlpha();
  if (alphaTestSwitch) setShaderBool("ATSHADER", false);
}
