// The room's own per-frame steps of its level objects and the signals the
// level rules and the co-op peer send to them. Here rather than with the
// room record, since they dispatch on the objects' classes.
#include "game/levelgen/room_object_pass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/bosses/church_boss.h"
#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/unit_kinds.h"
#include "game/level/level_services.h"
#include "game/level/room_kinds.h"
#include "game/objects/blocks.h"
#include "game/objects/object_services.h"
#include "game/objects/platforms.h"
#include "game/objects/room_objects.h"
#include "game/render/drawable.h"
#include "game/world/world_object.h"

namespace {
// Gives null for a null object, for another kind, and for an object of the right kind whose class
// is not T, so callers need a single test.
template <class T>
T* as(sObj* o, int type) {
  return o && o->kind == type ? dynamic_cast<T*>(o) : nullptr;
}

void queueSoundOf(const sObj& o, int sound) {
  const b2Vec2 p = o.getPosition();
  queueSoundAt(sound, p.x, p.y);
}

// Box2D filters the contacts of the body's first fixture again.
void refilterFirstFixture(sObj& o) {
  // Refilter has existing contacts checked again and lets Box2D look for new pairs, but new
  // contacts appear at the next world step and not inside this call.
  b2Body* body = o.getBody();
  if (b2Fixture* f = body ? body->GetFixtureList() : nullptr) f->Refilter();
}

// The block's pending push runs before its step; a step that makes it
// solid plays its sound and leaves the push to the next pass, once the
// world has made the block's new contacts.
template <class Block>
void stepBlock(Block& block, bool& refilter, bool pushAllowed, float margin) {
  // When the push is not allowed the flag stays set, so the push is held back and not dropped.
  if (pushAllowed && refilter) {
    refilter = false;
    refilterFirstFixture(block);
    ejectPlayersFromObject(&block, nullptr, margin);
  }
  if (block.tick() == 1) {
    queueSoundOf(block, 203);
    refilter = true;
  }
}

void relayLauncherStep(std::vector<sObj*>& list, WindLauncher& launcher) {
  // The flag is cleared before anything is relayed, so one step is passed on once. A negative
  // channel belongs to no group and is relayed to nobody.
  if (!launcher.steppedOn) return;
  launcher.steppedOn = false;
  const std::int32_t g = launcher.strikeChannel;
  if (g < 0) return;
  for (sObj* o : list) {
    if (auto* other = as<WindLauncher>(o, 124)) {
      // Launchers are not compared by channel here: they get the channel and onStrike decides. The
      // launcher that was stepped on is in the list too and gets the call as well.
      other->onStrike(g, "step");
    } else if (auto* activator = as<StrikeActivator>(o, 121)) {
      // An activator that is playing something other than its idle animation is left alone, so a
      // hit animation is not cut short.
      if (activator->variant == 2 && activator->group == g && activator->animationNameContains("idle"))
        activator->playPrefixed("step");
    }
  }
}
}  // namespace

// Works from the contacts the world already holds. A body that has just changed therefore needs a
// world step before this call, or nobody is found to push.
void ejectPlayersFromObject(sObj* object, b2Fixture* only, float margin) {
  b2Body* body = object ? object->getBody() : nullptr;
  if (!body) return;
  const int type = object->kind;
  // Blocks that have just become solid push what overlaps them, touching or not.
  const bool overlapping = type == 120 || type == 185 || type == 186;
  const b2Vec2 o = object->getPosition();
  forBodyContacts(body, !overlapping, [&](b2Contact&, b2Fixture& mine, b2Fixture& theirs) {
    if (only && &mine != only) return;
    sObj* player = bodyObject(theirs.GetBody());
    // The player's fixture of kind 4 is the one that counts; contacts through its other fixtures
    // do not move it.
    if (!player || player->kind != kUnitPlayer || fixtureKind(&theirs) != 4) return;
    const b2Vec2 p = player->getPosition();
    if (type == 186) {
      // A dead player lies where it fell.
      if (!player->dead) player->setPosition(b2Vec2(p.x, std::max(p.y, o.y + margin)));
    } else if (margin >= 1) {
      // The width is used as the distance from centre to edge. With a block at x 10, width 1 and
      // margin 2, a player at 9.5 has l = 0.5 and r = 1.5 and goes to 9. A player whose nearer
      // edge is at least the margin away stays where it is. The height is raised to the block's y
      // if it was below, and is otherwise kept.
      const float w = object->width;
      const float l = std::fabs(o.x - w - p.x), r = std::fabs(o.x + w - p.x);
      if (l <= r && l < margin) {
        player->setPosition(b2Vec2(p.x - l, std::max(o.y, p.y)));
      } else if (l >= r && r < margin) {
        player->setPosition(b2Vec2(p.x + r, std::max(o.y, p.y)));
      }
    } else {
      player->setPosition(b2Vec2(p.x, std::max(p.y, o.y + margin)));
    }
  });
}

// Selector 1 walks objects[4], selector 2 objects[1] and any other value objects[0]. The tests and
// addObject count the lists from 1, so these are lists 5, 2 and 1.
void Room::objectPass(int selector) {
  std::vector<sObj*>& list = objects[selector == 1 ? 4 : selector == 2 ? 1 : 0];
  const bool firstList = selector == 0;
  // By index: a step may file new objects in the list.
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The pointer is read anew each round, since filing an object can move the vector's storage.
    // Empty places are skipped.
    sObj* o = list[i];
    if (!o) continue;
    switch (o->kind) {
      case 183:
        if (auto* p = dynamic_cast<LinearPlatform*>(o)) p->tick(this);
        break;
      case 134:
        if (auto* p = dynamic_cast<ArrowPlatform*>(o)) p->tick(this);
        break;
      case 136:
        if (auto* p = dynamic_cast<LaserPlatform*>(o)) p->tick();
        break;
      case 124:
        if (auto* w = dynamic_cast<WindLauncher*>(o)) {
          w->tick();
          relayLauncherStep(list, *w);
        }
        break;
      case 126:
        // Gear, log and pendulum platforms are stepped for selector 0 alone; in the other lists
        // they stand still.
        if (auto* p = firstList ? dynamic_cast<GearPlatform*>(o) : nullptr) p->tick();
        break;
      case 128:
        if (auto* p = firstList ? dynamic_cast<LogPlatform*>(o) : nullptr) {
          // The tick hands back the fixture to push through, or null when there is no push in this
          // frame.
          if (b2Fixture* f = p->tick()) ejectPlayersFromObject(p, f, 0.5f);
        }
        break;
      case 127:
        if (auto* p = firstList ? dynamic_cast<PendulumPlatform*>(o) : nullptr) p->tick();
        break;
      case 192:
        if (auto* p = dynamic_cast<WindPlat*>(o)) {
          const int result = p->tick();
          // Result 1 is the launch and 2 the landing. Only the landing lifts the players, by way
          // of the 0.5 margin.
          if (result == 1) {
            queueSoundOf(*p, 200);
          } else if (result == 2) {
            queueSoundOf(*p, 201);
            ejectPlayersFromObject(p, nullptr, 0.5f);
          }
        }
        break;
      case 193:
        if (auto* p = dynamic_cast<BoltPair*>(o)) p->tick();
        break;
      case 186:
        if (auto* p = dynamic_cast<PathBlock*>(o)) {
          // The order is that of stepBlock: last pass's push first, then the step. Here the margin
          // is fixed at 0.5, and kind 186 is pushed upwards whatever the margin.
          if (p->pushOutPending) {
            p->pushOutPending = false;
            refilterFirstFixture(*p);
            ejectPlayersFromObject(p, nullptr, 0.5f);
          }
          if (p->tick(this) == 1) {
            queueSoundOf(*p, 203);
            p->pushOutPending = true;
          }
        }
        break;
      case 120:
        // Half the height as margin also picks the direction: a block 2 high gives 1 and pushes
        // sideways, a block 1 high gives 0.5 and lifts. A vertical block, or one past its cycle
        // limit, pushes nobody.
        if (auto* p = dynamic_cast<StrikeBlock*>(o))
          stepBlock(*p, p->pushOutPending,
                    !p->vertical && (!p->cycleLimited || p->cycleCount <= p->cycleLimit), p->height / 2);
        break;
      case 130:
        // Kind 130 is not among the overlapping kinds in ejectPlayersFromObject, so its push
        // reaches touching players only.
        if (auto* p = dynamic_cast<FaithBlock*>(o)) stepBlock(*p, p->pushOutPending, true, p->height / 2);
        break;
      case 133:
        if (auto* p = dynamic_cast<Reflector*>(o); p && p->turnPending) p->turn();
        break;
      case 125:
        if (auto* p = dynamic_cast<Upwind*>(o)) p->update(gameClocks.gameClock);
        break;
      default: break;
    }
  }
}

void Room::stepDecorations() {
  // Platforms are reached through their track groups because a move needs the nodes of its own
  // group.
  for (auto& [id, group] : trackGroups)
    for (sObj* member : group.members)
      if (auto* p = as<TrackPlat>(member, 196)) p->move(gameClocks.gameClock, group.nodes);
}

void Room::stepKind175(float) {
  for (sObj* o : objects[0])
    if (auto* t = as<Teleporter>(o, 175)) t->step();
}

void Room::showSkullCount(unsigned activeSkulls) {
  // No skulls ask for animation 1, 1 to 3 for 10, 4 to 7 for 11, and 8 or more for 12.
  const int wanted = activeSkulls == 0 ? 1 : activeSkulls <= 3 ? 10 : activeSkulls <= 7 ? 11 : 12;
  for (sObj* o : objects[0]) {
    const auto* m = as<Machine>(o, 180);
    if (!m || m->machineKind != kMachineSkullShrine || !o->drawable) continue;
    const int current = o->drawable->currentAnimation(0);
    // Animation 1 is entered from 10 alone. With no active skulls a shrine showing 10 goes back to
    // 1, while one showing 11 or 12 keeps it.
    if (current == wanted || (wanted == 1 && current != 10)) continue;
    o->playAnimation(wanted);
  }
}

void Room::pulsePhaseBlocks(int value) {
  for (sObj* o : objects[4])
    if (o && o->kind == kObjPhaseBlock) o->onSwitch(value);
}

// Blocks get the group and decide for themselves, while launchers are compared here and merely
// flagged; they start when objectPass next ticks them. The activators of objects[4] are hit
// without a look at their group.
void Room::signalStrikeGroup(int group, bool alsoActivators) {
  for (sObj* o : objects[0]) {
    if (auto* block = as<StrikeBlock>(o, 120)) {
      block->onStrike(group, alsoActivators);
    } else if (auto* launcher = as<WindLauncher>(o, 124)) {
      if (launcher->strikeChannel == group) launcher->strikeTrigger = true;
    }
  }
  if (!alsoActivators) return;
  for (sObj* o : objects[4])
    if (auto* activator = as<StrikeActivator>(o, 121)) activator->hit();
}

// The index is the colour an activator turns to when hit, (index + 1) mod 3. For index 2,
// activators standing at 1 and 2 give 2 and 0: the first is hit, the second ends the call, and the
// blocks are not struck. The first hit is not taken back. With no activators in the list the
// blocks are struck at once.
void Room::relayActivatorStrike(int index) {
  for (sObj* o : objects[4]) {
    auto* activator = as<StrikeActivator>(o, 121);
    if (!activator) continue;
    // The peer's strike stands only while every activator agrees with it.
    if ((activator->index + 1) % 3 != index) return;
    activator->hit();
  }
  for (sObj* o : objects[0])
    if (auto* block = as<StrikeBlock>(o, 120)) block->onStrike(index, true);
}

void Room::cycleFaithBlocks(int step) {
  // Negative steps count as 0, since % would keep their sign: -4 gives group 1, and 2 gives group
  // 0.
  const int k = (std::max(step, 0) + 1) % 3;
  for (sObj* o : objects[0])
    if (auto* block = as<FaithBlock>(o, 130)) block->selectGroup(k);
}

void Room::setCombatGates(bool close) { setRoomCombatGates(*this, close); }

void Room::advanceBossWindows() {
  if (currentLevel.themeNumber != 6) return;
  // The glass window is the backdrop piece whose draw order population
  // raised to 1; the order then counts its break steps.
  for (sObj* o : objects[1]) {
    auto* d = as<IdleDoodad>(o, 16);
    // A draw order of 0 marks a piece that does not take part, so its count never starts.
    if (!d || !d->drawable || d->fxId != 123 || d->drawOrder == 0) continue;
    // The order is raised after both tests, so one call plays one stage: 1 plays the first
    // animation, 2 the second, and from 3 on the calls just count.
    if (d->drawOrder == 1) d->play(std::string("bossbgglasswindowcol"));
    if (d->drawOrder == 2) d->play(std::string("bossbgglasswindowbreakflash"));
    ++d->drawOrder;
  }
}

namespace {
// Initialising this constant is what stores the function in advanceArenaWindows, during static
// initialisation. The comma expression then gives true as the constant's value.
[[maybe_unused]] const bool churchAdvancesWindows = (
    advanceArenaWindows = [](Room& room) { room.advanceBossWindows(); }, true);
}  // namespace

void Room::deactivateClockDoodads() {
  if (currentLevel.themeNumber != 11) return;
  for (sObj* o : objects[1]) {
    auto* d = as<IdleDoodad>(o, 16);
    if (d && d->drawable && d->fxId == 121) d->play(std::string("deactive"));
  }
}

// The values go on in the order received: top item, middle item, bonus difference, bonus kind.
// Grid cells without a room are skipped.
void setProtoScreenOffers(std::int32_t b, std::int32_t a, std::int32_t d, std::int32_t c) {
  for (const RoomCell& cell : roomGrid) {
    Room* room = cell.room;
    if (!room || room->kind != kRoomPrototype) continue;
    for (sObj* o : room->objects[0])
      if (auto* screen = as<ProtoScreen>(o, 202)) screen->setOffer(b, a, d, c);
  }
}
