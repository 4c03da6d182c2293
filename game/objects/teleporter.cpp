// The teleporter pads: pairs by pair id, per-player cooldowns, switches.
#include <algorithm>

#include "game/core/game_globals.h"
#include "game/core/stage_records.h"
#include "game/objects/level_object.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/drawable.h"
#include "game/render/fx_registry.h"
#include "game/render/render_state.h"
#include "game/world/world_lists.h"

namespace {
// The masks differ only in bit 0x2, which a hidden pad leaves out. The constructor and onSwitch
// both ask here, so switching a hidden pad on never gives it that bit.
std::uint32_t padMask(bool hidden) { return hidden ? 0x11u : 0x13u; }
}  // namespace

// The first pad of a pair waits in waitingTeleporters; the second finds it by pair id, takes it
// off the list and links both ways. With 0x20000 in its flags a pad can join one that waits but
// never waits itself.
Teleporter::Teleporter(std::uint32_t flags, std::int32_t pair, int fx, int flipMode, const SpawnEntry& source)
    : LevelPiece(flags, source, 175), pairId(pair), fxId(fx), flip(flipMode) {
  facingFlag = flip == 1 || flip == 3;
  flippedY = flip == 2 || flip == 3;
  visible = !(flags & 0x40000);
  hidden = entry.value > 0;
  const b2Vec2 shift = spawnOrigin(entry) + spawnShift(entry);
  storedX = spawnX = shift.x;
  storedY = spawnY = shift.y;
  b2PolygonShape shape;
  if (entry.isObject && physicsWorld && outlinePolygon(entry, shift, 1.0f, shape, shape.m_radius)) {
    // The body sits at the world origin, so fixture corners are world coordinates; that is why
    // shift is added to each outline point below.
    body = makeObjectBody(physicsWorld, b2_staticBody, b2Vec2(0, 0), this);
    body->SetGravityScale(1);
    world = physicsWorld;
    b2Vec2 c(0, 0);
    const std::size_t n = std::min<std::size_t>(entry.outline.size(), b2_maxPolygonVertices);
    for (std::size_t i = 0; i < n; ++i) c += b2Vec2(entry.outline[i].x, entry.outline[i].y) + shift;
    c *= 1.0f / static_cast<float>(n);
    b2FixtureDef def;
    def.friction = 0.2f;
    def.density = 1;
    def.isSensor = true;
    def.shape = &shape;
    addFixture(body, def, 1, 0x200, padMask(hidden), 0);
    const b2Vec2 octagon[8] = {{c.x - 4, c.y - 5}, {c.x - 5, c.y - 4}, {c.x - 5, c.y + 4},
                               {c.x - 4, c.y + 5}, {c.x + 4, c.y + 5}, {c.x + 5, c.y + 4},
                               {c.x + 5, c.y - 4}, {c.x + 4, c.y - 5}};
    b2PolygonShape around;
    around.Set(octagon, 8);
    def.shape = &around;
    addFixture(body, def, 3, 0x200, padMask(hidden), 0);
  }
  const auto waiting = std::find_if(waitingTeleporters.begin(), waitingTeleporters.end(),
                                    [&](const Teleporter* t) { return t->pairId == pairId; });
  if (waiting != waitingTeleporters.end()) {
    // The reference is taken before the erase, which invalidates the iterator; the pad itself
    // lives on, as the list holds plain pointers.
    Teleporter& other = **waiting;
    waitingTeleporters.erase(waiting);
    if (other.entry.outline.size() >= 2)
      arrival.Set(other.entry.outline[0].x + 1, other.entry.outline[1].y + 0.5f);
    if (entry.outline.size() >= 2) other.arrival.Set(entry.outline[0].x + 1, entry.outline[1].y + 0.5f);
    partner = &other;
    other.partner = this;
  } else if (!(flags & 0x20000)) {
    waitingTeleporters.push_back(this);
  }
  Teleporter::setup();
}

Teleporter::~Teleporter() {
  // The list and the partner hold plain pointers, so both must forget this pad here or a later pad
  // could link to freed memory.
  std::erase(waitingTeleporters, this);
  if (partner && partner->partner == this) partner->partner = nullptr;
}

void Teleporter::setup() {
  drawable = copyFx(fxId);
  if (drawable) {
    drawable->playAnimationIndex(1, false, 0);
    drawable->scaleX = drawable->scaleY = 6;
  }
  // Channel 0 never equals a non-zero switchChannel, so a pad with a channel is switched off here
  // or, if the groups differ, left as it is.
  onSwitch(0);
  if (drawable) drawable->offsetX = drawable->offsetY = 0;
}

void Teleporter::touch(std::int32_t playerId) { touches.push_back({playerId, gameClocks.gameClock}); }

bool Teleporter::isCoolingDown(std::int32_t playerId) const {
  return std::any_of(cooldowns.begin(), cooldowns.end(),
                     [&](const Stamp& s) { return s.playerId == playerId; });
}

void Teleporter::step() {
  if (!switchActive) return;
  for (const Stamp& t : touches) {
    // A first touch blocks the player for 1000 ms, later ones until at least 250 ms after the
    // touch: touched at 5000 the stamp is 6000, a touch at 5500 leaves it, one at 5900 moves it to
    // 6150. Staying on the pad thus keeps it cooling down.
    auto c = std::find_if(cooldowns.begin(), cooldowns.end(),
                          [&](const Stamp& s) { return s.playerId == t.playerId; });
    if (c == cooldowns.end())
      cooldowns.push_back({t.playerId, t.time + 1000});
    else
      c->time = std::max(c->time, t.time + 250);
  }
  // isCoolingDown only asks whether a stamp exists, so a cooldown ends when this line removes it.
  std::erase_if(cooldowns, [](const Stamp& s) { return s.time < gameClocks.gameClock; });
  touches.clear();
}

// Returns 0 when the channel does not concern this pad, 1 when it was switched off and 2 when it
// was switched on.
int Teleporter::onSwitch(int channel) {
  if (switchChannel == 0 ||
      groupsDiffer(static_cast<unsigned>(switchChannel), static_cast<unsigned>(channel)))
    return 0;
  const bool on = channel == switchChannel;
  switchActive = on ? 1 : 0;
  setBodyMask(body, on ? padMask(hidden) : 0);
  if (on)
    wakeBody(body);
  else
    sleepBody(body);
  return on ? 2 : 1;
}

void Teleporter::draw(double clock, int) {
  if (!visible || !switchActive || hidden) return;
  const bool stage7 = currentStageId() == 7;
  if (stage7) setColorShift(4);
  const int current = drawable ? drawable->currentAnimation(0) : 0;
  if (playerAt >= 0 && !open) {
    if (drawable && current == 1) {
      drawable->playAnimationIndex(2, false, 0);
      if (partner && partner->drawable) partner->drawable->playAnimationIndex(2, false, 0);
    }
  } else if (playerAt < 0 && open) {
    if (drawable && (current == 2 || current == 3)) {
      drawable->playAnimationIndex(4, false, 0);
      if (partner && partner->drawable) partner->drawable->playAnimationIndex(4, false, 0);
    }
  }
  open = playerAt >= 0;
  // Cleared after each drawn frame, so playerAt must be set again before the next draw or the pad
  // closes.
  playerAt = -1;
  if (drawable && entry.outline.size() >= 3) {
    const auto& p = entry.outline;
    const bool ended = drawable->update(clock);
    if (fxId == 23) setColorShift(1);
    drawable->draw((p[1].x + p[2].x) / 2, (p[0].y + p[1].y) / 2 + 1, false, facingFlag, flippedY, 1.0f, false,
                   false, false, 0, -1);
    if (ended) markDead(clock);
  }
  // Neither shift may reach the next object's draw.
  if (stage7 || fxId == 23) resetColorShift();
}
