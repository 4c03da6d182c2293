#include "game/world/world_object.h"

sObj::sObj(b2World* physics, b2BodyType type, float x, float y, float boxWidth, float boxHeight)
    : width(boxWidth), height(boxHeight), spawnX(x), spawnY(y), world(physics) {
  if (!world) {
    storedX = x, storedY = y;
    return;
  }
  b2BodyDef def;
  def.type = type;
  def.position.Set(x, y);
  def.allowSleep = false;
  def.awake = true;
  body = world->CreateBody(&def);
  b2PolygonShape box;
  box.SetAsBox(boxWidth / 2, boxHeight / 2);
  box.m_radius = 0.01f;
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.friction = 0.2f;
  fixture.restitution = 0;
  fixture.density = 1.0f;
  fixture.filter.categoryBits = 1;
  fixture.filter.maskBits = 0xFFFF;
  body->CreateFixture(&fixture);
  body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}

sObj::~sObj() {
  if (body && world) world->DestroyBody(body);
}

b2Vec2 sObj::getPosition() const { return body ? body->GetPosition() : b2Vec2(storedX, storedY); }

void sObj::setPosition(b2Vec2 p) {
  if (body) body->SetTransform(p, 0);
}
