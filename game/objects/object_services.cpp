#include "game/objects/object_services.h"

#include <algorithm>

#include "game/core/game_globals.h"
#include "game/level/level_services.h"
#include "game/objects/room_objects.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"

void buildProjectileDirections(void*) {}
void buildMachineDropTables() {}

Machine::Machine(b2World* physics, std::int32_t flagWord, int kindNumber, bool fromPeer,
                 std::vector<b2Vec2> outline)
    : typeId(180), machineKind(kindNumber == 2 ? 1 : kindNumber) {
  remote = fromPeer;
  kind = 180;
  state = 0;
  visible = true;
  motionFlags = flagWord;
  world = physics;
  outlinePoints = std::move(outline);
  for (const b2Vec2& p : outlinePoints) width = std::max(width, p.x);
  if (outlinePoints.size() >= 3)
    anchor.Set((outlinePoints[1].x + outlinePoints[2].x) / 2, outlinePoints[1].y);
  if (!world || outlinePoints.size() < 3) return;
  b2BodyDef def;
  def.type = b2_staticBody;
  body = world->CreateBody(&def);
  b2PolygonShape shape;
  const int n = static_cast<int>(std::min<std::size_t>(outlinePoints.size(), b2_maxPolygonVertices));
  shape.Set(outlinePoints.data(), n);
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.friction = 0.2f;
  fixture.density = 1.0f;
  fixture.isSensor = true;
  addFixture(body, fixture, -1, 0x2000, 0xFFFFFFFF, 0);
  body->SetGravityScale(0);
  body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(static_cast<sObj*>(this));
}

void Machine::use(sPlayer* player) {
  user = player;
  ++attempts;
  const bool sure = machineKind == 14 || machineKind == 63 || (machineKind >= 16 && machineKind <= 19);
  if (!sure) return;
  used = true;
  if (machineKind == 63 && player) {
    const b2Vec2 at = getPosition();
    addWorldFloatingText(textByKey("maker_votesent"), at.x, at.y + height, 2000);
  }
}

MinibossGate::MinibossGate(std::uint32_t flags, std::vector<b2Vec2> points)
    : flagWord(flags), outline(std::move(points)) {
  kind = 177;
  minibossGates.push_back(this);
}

MinibossGate::~MinibossGate() { std::erase(minibossGates, this); }

int Machine::stageCount() const { return std::clamp(stages, 1, gameMode == 5 ? 10 : 3); }

bool FightShrine::checkWave() {
  if (!std::exchange(waveEnded, false)) return false;
  if (room) room->waveSpawns = spawns;
  return true;
}

FaithBlock::FaithBlock(std::uint32_t flags, const SpawnEntry& source) : entry(source), flagWord(flags) {
  kind = 130;
  startPoint = outlineCentre(entry);
  storedX = startPoint.x, storedY = startPoint.y;
}
