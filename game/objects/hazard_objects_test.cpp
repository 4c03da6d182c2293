/*
 * Exercises room hazards and strike-operated objects by building them in a private physics world
 * and moving the game clock by hand. The fixture swaps the global world, clock, sound queue and
 * effect prototypes for controlled ones, so a test can read back animation names, draw positions
 * and queued sounds. Strikes, switches and touches mostly leave a request on the object, and a
 * later tick, turn or draw carries it out, so the order of those calls matters. Damage checks run
 * a tiny physics step to create contacts and then apply the contact rules to a player. Times are
 * milliseconds and are often probed one on either side of a limit.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/sound_system.h"
#include "game/core/text_tables.h"
#include "game/objects/object_services.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/platform_rules.h"
#include "game/objects/room_objects.h"
#include "game/render/fx_registry.h"
#include "game/render/mesh.h"
#include "game/render/render_state.h"
#include "game/render/test_support.h"
#include "game/render/text_font.h"
#include "game/run/item_effects.h"
#include "game/run/item_records.h"
#include "game/run/run_rules.h"
#include "game/world/contact_listener.h"
#include "game/world/player.h"
#include "game/world/world_lists.h"
#include "platform/testing/restore.h"

namespace {
using objects_testing::NamedDrawable;
using objects_testing::rect;

// Objects are built as locals in the tests, so they die before TearDown removes the prototypes and
// puts the old world back. Players live in the global list instead and have to be cleared there.
class HazardObjects : public ::testing::Test {
 protected:
  // The world must be in physicsWorld before a test builds an object, since most constructors here
  // take no world argument. The sound queue is emptied so that counts start from zero.
  void SetUp() override {
    world.SetContactFilter(&filter);
    world.SetDestructionListener(&reaper);
    savedWorld = physicsWorld;
    physicsWorld = &world;
    gameClocks.gameClock = 10000;
    SoundSystem::resetState();
    // Drawables made from these ids record what is played and drawn, which is what the tests
    // inspect.
    for (int id : kFx)
      fxRegistry.prototypes[static_cast<std::size_t>(id)] = std::make_unique<NamedDrawable>();
  }
  // Undoes the globals the tests write: the lava splashes in effectsFront, the players, the theme
  // and the prototypes. The players go while the world their bodies were created in still exists.
  void TearDown() override {
    worldLists.effectsFront.clear();
    players.clear();
    currentLevel.themeNumber = 17;
    for (int id : kFx) fxRegistry.prototypes[static_cast<std::size_t>(id)].reset();
    physicsWorld = savedWorld;
  }
  // An object whose drawable is read through a cast to NamedDrawable needs its effect id in this
  // list, because the casts are unchecked.
  static constexpr int kFx[] = {132, 154, 135, 156, 259, 142, 30};
  // Counts requests still in the queue, so the result is a running total since the last
  // resetState, not the sounds of the latest call.
  int queued(int sound) {
    int n = 0;
    for (const SoundRequest& r : SoundSystem::queued()) n += r.index == sound ? 1 : 0;
    return n;
  }
  // The static_cast does no type check, so this is valid just for drawables that came from a
  // NamedDrawable prototype.
  static std::string shows(const std::unique_ptr<spineDraw::GameDrawable>& d) {
    return static_cast<NamedDrawable&>(*d).current;
  }
  // The rectangle's corner is fixed at (10, 5). The default 4 x 1 size gives a horizontal row;
  // pass h greater than w for a column.
  static SpawnEntry blockEntry(double period, int group, int channel = 0, float w = 4, float h = 1) {
    SpawnEntry e = rect(10, 5, w, h);
    e.period = period;
    e.param = group;
    e.channel = channel;
    return e;
  }
  // Sets the global clock as well as ticking, so a strike made afterwards happens at time t. The
  // tick result is 1 when the block turns solid, 2 when it turns passable and 0 otherwise.
  int tickAt(StrikeBlock& b, double t) {
    gameClocks.gameClock = t;
    return b.tick();
  }
  // Reads the head of the fixture list. Box2D puts new fixtures at the front, so on a body with
  // several this is the one created last.
  static std::uint32_t mask(const sObj& o) { return fixtureMask(o.body->GetFixtureList()); }
  // A player at (x, y) with one square sensor of half size `half`, which the
  // contact rules see touch what lies there, and `hp` hit points of as many.
  sPlayer* touchingPlayer(float x, float y, float half, std::int64_t hp) {
    // The global list owns the player; the returned pointer is valid until players is cleared.
    auto* p = new sPlayer(&world, x, y, 1, 0, 0, 0);
    players.push_back(std::unique_ptr<sPlayer>(p));
    b2PolygonShape shape;
    shape.SetAsBox(half, half);
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    // Category 0x2 is what the hazards' masks see as a player, and the full mask leaves the
    // decision to the other fixture.
    addFixture(p->body, def, 1, 0x2, 0xFFFFFFFF);
    p->hp = p->maxHp = hp;
    return p;
  }
  // There is no gravity, so a step creates contacts without pulling anything out of position.
  b2World world{b2Vec2(0, 0)};
  WorldContactFilter filter;
  FixtureTagReaper reaper;
  b2World* savedWorld = nullptr;
};

// Follows one phase with a period of 4000 ms. The warning comes at 3000, the vanishing animation
// by 3667, and the block stays solid through 4000 and turns passable at 4001.
TEST_F(HazardObjects, ATimedBlockIsSolidForItsPeriodWarnsAndVanishes) {
  StrikeBlock block(0, blockEntry(4000, 2));
  EXPECT_EQ(fixtureCategory(block.body->GetFixtureList()), 0x10u);
  EXPECT_EQ(fixtureGroup(block.body->GetFixtureList()), -6);
  EXPECT_EQ(mask(block), 0u);
  EXPECT_EQ(shows(block.drawable), "middleoff");
  block.onStrike(2, true);  // an orb strike passes a timed block by
  block.onStrike(1, false);
  EXPECT_FALSE(block.appearRequested);
  // The first strike has the wrong group and the orb strike the wrong kind, so this is the first
  // to count. It queues its sound at once, but the block turns solid in the next tick.
  block.onStrike(2, false);
  EXPECT_EQ(queued(402), 1);
  const double t = 20000;
  EXPECT_EQ(tickAt(block, t), 1);
  EXPECT_TRUE(block.solid);
  EXPECT_EQ(mask(block), 0xFFFFFFFFu);
  EXPECT_EQ(shows(block.capA), "leftappear");
  struct Step {
    double at;
    int result;
    const char* middle;
    int tails;
  };
  // Times are chosen in pairs around each limit: 2999 and 3000, 3666 and 3667, 4000 and 4001. The
  // tail sound count must stay at 1 after 3667, so repeated ticks in the vanishing stage do not
  // queue it again, and result 2 is returned by one tick alone.
  const Step steps[] = {
      {t + 2999, 0, "middleappear", 0}, {t + 3000, 0, "middlewarn", 0},   {t + 3666, 0, "middlewarn", 0},
      {t + 3667, 0, "middlevanish", 1}, {t + 3700, 0, "middlevanish", 1}, {t + 4000, 0, "middlevanish", 1},
      {t + 4001, 2, "middlevanish", 1}, {t + 4100, 0, "middlevanish", 1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(tickAt(block, s.at), s.result) << s.at - t;
    EXPECT_EQ(shows(block.drawable), s.middle) << s.at - t;
    EXPECT_EQ(queued(403), s.tails) << s.at - t;
  }
  EXPECT_FALSE(block.solid);
  EXPECT_EQ(mask(block), 0u);

  // Struck again half way: the phase starts over and warns 3000 ms later.
  StrikeBlock again(0, blockEntry(4000, 0));
  again.onStrike(0, false);
  tickAt(again, t);
  tickAt(again, t + 2000);
  again.onStrike(0, false);
  EXPECT_EQ(tickAt(again, t + 2000), 1);
  // By the first strike the warning would be due now, at t + 3000. Counted from the second strike
  // just 1000 ms have passed, so the block still shows its appearing animation.
  tickAt(again, t + 3000);
  EXPECT_EQ(shows(again.drawable), "middleappear");
  tickAt(again, t + 5000);
  EXPECT_EQ(shows(again.drawable), "middlewarn");

  // A channelled block keeps 3000 ms and stays off until its channel is on.
  StrikeBlock channelled(0, blockEntry(4000, 0, 105));
  EXPECT_EQ(channelled.period, 3000);
  channelled.onStrike(0, false);
  // The strike alone has no effect while the channel is off, though the group matches.
  EXPECT_EQ(tickAt(channelled, t), 0);
  EXPECT_EQ(channelled.onSwitch(105), 2);
  // Switching on is enough for the next tick to make the block solid; no second strike is needed.
  EXPECT_EQ(tickAt(channelled, t), 1);
  // 105 switches this block on (result 2), 106 switches it off (1) and 205 leaves it alone (0).
  // Unlike a timed ending, switching off clears solid and the mask immediately, without a tick.
  EXPECT_EQ(channelled.onSwitch(106), 1);
  EXPECT_FALSE(channelled.solid);
  EXPECT_EQ(mask(channelled), 0u);
  EXPECT_EQ(channelled.onSwitch(205), 0);
}

// Here the entry's param is the block's colour. The block of colour 0 asks to appear from
// construction, while the one of colour 1 starts as a hint that can be walked through.
TEST_F(HazardObjects, OrbBlocksShowTheirColourAndFadeForAnother) {
  StrikeBlock first(1, blockEntry(0, 0));
  StrikeBlock second(1, blockEntry(0, 1));
  EXPECT_TRUE(first.appearRequested);
  EXPECT_EQ(shows(second.drawable), "middle-hint");
  EXPECT_EQ(tickAt(first, 10000), 1);
  EXPECT_EQ(tickAt(second, 10000), 0);
  // Value 4 is colour 1.
  first.onStrike(4, true);
  second.onStrike(4, true);
  EXPECT_EQ(queued(475), 1);
  EXPECT_EQ(queued(476), 1);
  // The same strike has opposite effects: the second block matches colour 1 and turns solid, while
  // the first begins to vanish and reports nothing yet.
  EXPECT_EQ(tickAt(second, 10100), 1);
  EXPECT_EQ(tickAt(first, 10100), 0);
  EXPECT_TRUE(first.vanishing);
  // Vanishing is delayed. At 10500 the first block still looks solid, at 10601 it plays its
  // disappearing animation but still blocks, and at 10751 the tick returns 2 and the mask is
  // cleared.
  EXPECT_EQ(tickAt(first, 10500), 0);
  EXPECT_EQ(shows(first.drawable), "middle-appear");
  EXPECT_EQ(tickAt(first, 10601), 0);
  EXPECT_EQ(shows(first.drawable), "middle-disappear");
  EXPECT_TRUE(first.solid);
  EXPECT_EQ(tickAt(first, 10751), 2);
  EXPECT_FALSE(first.solid);
  EXPECT_EQ(mask(first), 0u);

  // A hint struck off does not vanish again; a column names its vertical pieces.
  StrikeBlock hint(1, blockEntry(0, 2, 0, 1, 3));
  // The entry is 1 wide and 3 high, and the taller side makes it a column.
  EXPECT_TRUE(hint.vertical);
  EXPECT_EQ(shows(hint.capA), "verticaltop-hint");
  EXPECT_EQ(shows(hint.capB), "verticalbottom-hint");
  // Colour 0 is not this block's colour 2, so a solid block would now fade. The ticks leave a full
  // second, longer than the solid block above needed, to show that a hint has nothing to fade
  // from.
  hint.onStrike(0, true);
  tickAt(hint, 20000);
  tickAt(hint, 21000);
  EXPECT_FALSE(hint.vanishing);
  EXPECT_EQ(shows(hint.drawable), "verticalmiddle-hint");
}

// The caps take the two end cells and the middle piece fills what is between. A width of 4 from x
// = 10 gives caps at 10.5 and 13.5 and middles at 11.5 and 12.5; a width of 2 has no middle, and a
// width of 1 puts both caps on one cell. In the column the top cap sits at y = 8, half a unit
// above its cell's centre of 7.5.
TEST_F(HazardObjects, BlockPiecesAreLaidOutAlongTheRow) {
  struct Case {
    float w, h;
    std::vector<std::pair<float, float>> middle, capA, capB;
  };
  const Case cases[] = {
      {1, 1, {}, {{10.5f, 5.5f}}, {{10.5f, 5.5f}}},
      {2, 1, {}, {{10.5f, 5.5f}}, {{11.5f, 5.5f}}},
      {4, 1, {{11.5f, 5.5f}, {12.5f, 5.5f}}, {{10.5f, 5.5f}}, {{13.5f, 5.5f}}},
      {1, 3, {{10.5f, 6.5f}}, {{10.5f, 8}}, {{10.5f, 5.5f}}},
  };
  for (const Case& c : cases) {
    // A fresh block per case keeps drawnAt free of earlier positions.
    StrikeBlock block(0, blockEntry(4000, 0, 0, c.w, c.h));
    block.draw(0, 1);
    const auto at = [](const std::unique_ptr<spineDraw::GameDrawable>& d) {
      return static_cast<NamedDrawable&>(*d).drawnAt;
    };
    EXPECT_EQ(at(block.drawable), c.middle) << c.w << "x" << c.h;
    EXPECT_EQ(at(block.capA), c.capA) << c.w << "x" << c.h;
    EXPECT_EQ(at(block.capB), c.capB) << c.w << "x" << c.h;
  }
}

// Compares the three kinds, since a hit inside the cooldown is treated differently: the orb
// refuses it, while the platform still reports it.
TEST_F(HazardObjects, ActivatorsCoolDownForFiveHundredMilliseconds) {
  SpawnEntry e = rect(10, 5, 1, 1);
  StrikeActivator orb(1, e);
  const b2Fixture* solidPart = orb.body->GetFixtureList();
  const b2Fixture* zone = solidPart->GetNext();
  EXPECT_TRUE(zone->IsSensor());
  EXPECT_EQ(fixtureCategory(zone), 0x11u);
  // 0x0A is 0x2 plus 0x8, so the zone reacts to players and shots, while the solid part's 0x08
  // lets it meet shots alone.
  EXPECT_EQ(fixtureMask(zone), 0x0Au);
  EXPECT_FALSE(solidPart->IsSensor());
  EXPECT_EQ(fixtureMask(solidPart), 0x08u);
  EXPECT_EQ(fixtureGroup(solidPart), -1);
  EXPECT_EQ(orb.body->GetType(), b2_kinematicBody);

  EXPECT_TRUE(orb.hit());
  EXPECT_EQ(orb.index, 1);
  gameClocks.gameClock += 400;
  // A refused hit leaves index and the sound queue as they were.
  EXPECT_FALSE(orb.hit());
  EXPECT_EQ(orb.index, 1);
  EXPECT_EQ(queued(226), 1);
  gameClocks.gameClock += 200;
  // This is 600 ms after the accepted hit but just 200 ms after the refused one, so a refused hit
  // does not restart the cooldown.
  EXPECT_TRUE(orb.hit());
  EXPECT_EQ(orb.index, 2);
  orb.draw(gameClocks.gameClock, 1);
  gameClocks.gameClock += 600;
  EXPECT_TRUE(orb.hit());
  // The index runs 1, 2 and back to 0 over three accepted hits. Index 2 is drawn with shift 3 and
  // index 0 with shift 0.
  EXPECT_EQ(orb.index, 0);
  orb.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(static_cast<NamedDrawable&>(*orb.drawable).drawShifts, (std::vector<int>{3, 0}));
  EXPECT_EQ(shows(orb.drawable), "orbblockhit");

  e.param = 7;
  StrikeActivator platform(0, e);
  SoundSystem::resetState();
  EXPECT_TRUE(platform.hit());
  // 400 ms is inside the cooldown. The platform returns true so that whatever it drives is
  // signalled, but keeps the old hit time, plays no second sound and does not restart its
  // animation.
  gameClocks.gameClock += 400;
  EXPECT_TRUE(platform.hit());                                         // silent, but it signals again
  EXPECT_DOUBLE_EQ(platform.lastHitTime, gameClocks.gameClock - 400);  // not taken
  EXPECT_EQ(queued(226), 1);
  EXPECT_EQ(shows(platform.drawable), "strikeplatformhit");
  EXPECT_EQ(static_cast<NamedDrawable&>(*platform.drawable).played.size(), 2u);  // idle, one hit
  platform.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(static_cast<NamedDrawable&>(*platform.drawable).drawShifts, std::vector<int>{0});

  StrikeActivator launcher(2, e);
  launcher.hit();
  EXPECT_EQ(shows(launcher.drawable), "windlauncheractivatoractive");
  // The launcher falls back to idle in draw, judged by the time passed in, as the global clock
  // does not move here. At exactly 500 ms it is still active; at 501 it is not.
  launcher.draw(gameClocks.gameClock + 500, 1);
  EXPECT_EQ(shows(launcher.drawable), "windlauncheractivatoractive");
  launcher.draw(gameClocks.gameClock + 501, 1);
  EXPECT_EQ(shows(launcher.drawable), "windlauncheridle");

  // A channelled activator is neither drawn nor touched until switched on.
  e.channel = 305;
  StrikeActivator channelled(0, e);
  EXPECT_FALSE(channelled.switchActive);
  EXPECT_EQ(fixtureMask(channelled.body->GetFixtureList()), 0u);
  channelled.draw(gameClocks.gameClock, 1);
  EXPECT_TRUE(static_cast<NamedDrawable&>(*channelled.drawable).drawnAt.empty());
  EXPECT_EQ(channelled.onSwitch(305), 2);
  // Switching on gives the first fixture every bit except 0x10: 0xFFFFFFFF less 0x10 is
  // 0xFFFFFFEF. That is wider than the 0x08 of the orb that has no channel.
  EXPECT_EQ(fixtureMask(channelled.body->GetFixtureList()), 0xFFFFFFEFu);
}

// Covers both ends of a trade: the screen that words the offer, and checkedProtoOffer, which
// cleans values before they are used.
TEST_F(HazardObjects, PrototypeScreensShowTheTradeAndPeersOffersAreChecked) {
  ProtoScreen screen(rect(4, 2, 3, 2));
  EXPECT_FLOAT_EQ(screen.anchor.x, 4);
  // The anchor is the rectangle's upper left corner: y is 2 plus the height of 2.
  EXPECT_FLOAT_EQ(screen.anchor.y, 4);
  struct Case {
    std::int32_t value, kind;
    std::u16string text;
    std::int32_t icon;
  };
  // The sign is written for gains and losses but not for zero. Kind 1 is shown tenfold, so -2
  // reads as -20. Kind 6 has no stat, which leaves the number and its trailing space with icon 0.
  const Case cases[] = {
      {3, 0, u"+3 " + textByKey("pmmaxhp"), 406},
      {-2, 1, u"-20 " + textByKey("pmnuts"), 5},
      {1, 5, u"+2 " + textByKey("pickup_potentia"), 852},
      {0, 6, u"0 ", 0},
  };
  for (const Case& c : cases) {
    screen.setOffer(12, 30, c.value, c.kind);
    EXPECT_EQ(screen.topItem, 12);
    EXPECT_EQ(screen.middleItem, 30);
    EXPECT_EQ(screen.bonusText, c.text) << c.kind;
    EXPECT_EQ(screen.bonusIcon, c.icon) << c.kind;
    EXPECT_EQ(screen.bonusLabel->text, c.text) << c.kind;
  }
  // The labels name the items beside their icons from the item texts; an
  // unknown item names nothing.
  itemTables.itemTextTable[12].name = u"Twelve";
  screen.setOffer(12, 30, 3, 0);
  EXPECT_EQ(screen.topLabel->text, u"Twelve");
  EXPECT_TRUE(screen.middleLabel->text.empty());
  // Label places are offsets from the anchor (4, 4): the top name is 2 right and 3 up, the bonus 2
  // down.
  EXPECT_FLOAT_EQ(screen.topLabel->x, 6);
  EXPECT_FLOAT_EQ(screen.topLabel->y, 7);
  EXPECT_FLOAT_EQ(screen.bonusLabel->y, 2);
  EXPECT_FALSE(screen.bonusLabel->mayExpire);
  {
    // The labels draw in the floating texts' font, not the interface's.
    const platform_testing::AtScopeEnd fonts([] {
      fontSlots.activeFonts[0] = {};
      fontSlots.activeFonts[6] = {};
      fontDrawRecording.recordDraws = false;
    });
    fontDrawRecording.recordDraws = true;
    // Both slots get working fonts, so drawing with the wrong one would be recorded in slot 0 and
    // not go unnoticed.
    for (const std::size_t slot : {0u, 6u}) {
      fontSlots.activeFonts[slot].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
      fontSlots.activeFonts[slot].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
    }
    screen.topLabel->draw(999, -1, gameClocks.gameClock);
    const auto named = [](std::size_t slot) {
      const auto& draws = fontSlots.activeFonts[slot].plain->draws;
      return std::any_of(draws.begin(), draws.end(),
                         [](const TextFont::Draw& d) { return d.text == u"Twelve"; });
    };
    EXPECT_TRUE(named(6));
    EXPECT_FALSE(named(0));
  }
  itemTables.itemTextTable.clear();
  // A kind past the table keeps the last icon and names no stat.
  screen.setOffer(12, 30, 3, 2);
  // The kind 2 offer before this leaves icon 466, which gives kind 9 something to keep. The text
  // is still rebuilt, as "+3 " with no stat name. This differs from kind 6, which sets the icon to
  // 0.
  screen.setOffer(12, 30, 3, 9);
  EXPECT_EQ(screen.bonusIcon, 466);
  EXPECT_EQ(screen.bonusText, u"+3 ");

  struct Line {
    std::int32_t first, second, kind;
    std::int32_t wantFirst, wantSecond, wantKind;
  };
  // Item 1022 passes and 1023 becomes 0, as do negative items. Kind -1 becomes 6, the kind without
  // a stat. Each value is checked on its own: a bad second item leaves the first one alone.
  const Line lines[] = {
      {12, 30, 3, 12, 30, 3},
      {1022, 1023, 5, 1022, 0, 5},
      {-1, -500, -1, 0, 0, 6},
      {7, 8, 6, 7, 8, 6},
  };
  for (const Line& l : lines) {
    // The difference is passed through unchanged, negative or not.
    const ProtoOffer o = checkedProtoOffer(l.first, l.second, l.kind, -4);
    EXPECT_EQ(o.first, l.wantFirst);
    EXPECT_EQ(o.second, l.wantSecond);
    EXPECT_EQ(o.bonusKind, l.wantKind);
    EXPECT_EQ(o.difference, -4);
  }
}

// A mirror has two orientations, 0 for "/" and 2 for "\". The orientation, the normal and the
// slab's shape have to agree, and turn() is what changes them together.
TEST_F(HazardObjects, MirrorsTellTheStruckFaceAndTurnOncePerHalfSecond) {
  SpawnEntry e = rect(10, 5, 4, 4);
  e.flag = 1;
  Reflector mirror(e);
  // The entry's flag selects orientation 0; the mirror built without it at the end of the test
  // starts at 2.
  EXPECT_EQ(mirror.orientation, 0);
  EXPECT_EQ(mirror.centre, b2Vec2(12, 7));
  const b2Fixture* zone = mirror.body->GetFixtureList();
  const b2Fixture* slab = zone->GetNext();
  EXPECT_TRUE(zone->IsSensor() && slab->IsSensor());
  EXPECT_EQ(fixtureCategory(zone), 0x2000u);
  EXPECT_EQ(fixtureMask(zone), 0x2u);
  EXPECT_EQ(fixtureCategory(slab), 0x10u);
  EXPECT_EQ(fixtureMask(slab), 0xCu);
  // The slab runs along "/": its far corner is up and right.
  EXPECT_TRUE(slab->TestPoint(b2Vec2(13, 8)));
  EXPECT_FALSE(slab->TestPoint(b2Vec2(11, 8)));

  struct Case {
    int orientation;
    b2Vec2 velocity;
    bool front;
    const char* flash;
  };
  // A hit is on the front when the velocity does not run along the normal, meaning their dot
  // product is zero or less. For orientation 0, velocity (1, 0) gives -0.707, front; (-1, 0) gives
  // +0.707, back; (1, 1) and (0, 0) give 0 and count as front. The flash names the upper or lower
  // face, so the front is "hittop" at orientation 0 but "hitbottom" at 2, where the normal points
  // down.
  const Case cases[] = {
      {0, {1, 0}, true, "hittop"},   {2, {1, 0}, true, "hitbottom"}, {0, {-1, 0}, false, "hitbottom"},
      {2, {-1, 0}, false, "hittop"}, {0, {1, 1}, true, "hittop"},    {0, {0, 0}, true, "hittop"},
  };
  for (const Case& c : cases) {
    mirror.orientation = c.orientation;
    // Orientation is written directly here, bypassing turn(), so the matching normal has to be set
    // by hand.
    mirror.normal =
        c.orientation == 0 ? b2Vec2(-0.70710677f, 0.70710677f) : b2Vec2(-0.70710677f, -0.70710677f);
    EXPECT_EQ(mirror.hitSide(c.velocity.x, c.velocity.y), c.front) << c.orientation << " " << c.velocity.x;
    EXPECT_EQ(shows(mirror.flash), c.flash) << c.orientation << " " << c.velocity.x;
  }
  mirror.orientation = 0;

  // A request just marks the mirror; nothing moves until turn() is called.
  mirror.requestTurn();
  EXPECT_TRUE(mirror.turnPending);
  mirror.turn();
  EXPECT_EQ(mirror.orientation, 2);
  EXPECT_FLOAT_EQ(mirror.normal.y, -0.70710677f);
  EXPECT_EQ(shows(mirror.drawable), "turn");
  EXPECT_EQ(queued(474), 1);
  // The slab is fetched from the body again, so the check does not depend on the earlier pointer
  // outliving the turn. The point (11, 8) was outside before and is inside now.
  EXPECT_TRUE(mirror.body->GetFixtureList()->GetNext()->TestPoint(b2Vec2(11, 8)));
  // At 499 ms the request is refused and at 500 it is accepted. The refused request does not
  // prolong the wait.
  gameClocks.gameClock += 499;
  mirror.requestTurn();
  EXPECT_FALSE(mirror.turnPending);
  gameClocks.gameClock += 1;
  mirror.requestTurn();
  mirror.turn();
  EXPECT_EQ(mirror.orientation, 0);

  Reflector plain(rect(30, 5, 4, 4));
  EXPECT_EQ(plain.orientation, 2);
  // Ids are handed out in order of construction, so two mirrors built one after the other differ
  // by one.
  EXPECT_EQ(plain.reflectorId, mirror.reflectorId + 1);
}

// What a mirror asked of its prompt.
struct PromptCall {
  float fade;
  std::int32_t type, player, variant, limit;
  float x, y;
};
// Kept at namespace scope because the mirror owns its prompt and the factory lambda captures
// nothing. The list survives from test to test, so a test that uses it clears it first.
std::vector<PromptCall> promptCalls;
float promptBaseHeight = 0;
class RecordingPrompt : public ObjectPrompt {
 public:
  void draw(float fade, std::int32_t type, std::int32_t player, std::int32_t variant, std::int32_t limit,
            float x, float y) override {
    promptCalls.push_back({fade, type, player, variant, limit, x, y});
  }
};

TEST_F(HazardObjects, AMirrorShowsItsPromptOnlyInFramesAPlayerTouchesIt) {
  promptCalls.clear();
  // The hook has to be in place when the mirror is constructed, as that is when the prompt is
  // made. It is removed right afterwards, which is why the second mirror below gets none.
  makeObjectPrompt = [](float baseHeight, bool, const std::u16string* text, float,
                        float) -> std::unique_ptr<ObjectPrompt> {
    promptBaseHeight = baseHeight;
    EXPECT_TRUE(text && text->empty());
    return std::make_unique<RecordingPrompt>();
  };
  Reflector mirror(rect(10, 5, 4, 4));
  makeObjectPrompt = nullptr;
  EXPECT_FLOAT_EQ(promptBaseHeight, 1.5f);
  mirror.draw(0, 1);
  EXPECT_TRUE(promptCalls.empty());
  // An id of 0 or more marks a touch. The draw uses it up, so contact handling has to set it again
  // for each frame in which the prompt should appear.
  mirror.touchingPlayerId = 0;
  mirror.draw(0, 1);
  ASSERT_EQ(promptCalls.size(), 1u);
  const PromptCall& c = promptCalls[0];
  EXPECT_FLOAT_EQ(c.fade, 0.8f);
  EXPECT_EQ(c.type, 0);
  // The prompt receives -1 here, not the toucher's id of 0.
  EXPECT_EQ(c.player, -1);
  EXPECT_EQ(c.variant, 6);
  EXPECT_EQ(c.limit, 500);
  EXPECT_FLOAT_EQ(c.x, 12);
  EXPECT_FLOAT_EQ(c.y, 8);  // one above the centre
  mirror.draw(0, 1);        // the touch was this frame's only
  EXPECT_EQ(promptCalls.size(), 1u);
  // Without the hook a mirror has no prompt and draws as before.
  Reflector bare(rect(30, 5, 4, 4));
  EXPECT_EQ(bare.prompt, nullptr);
  bare.touchingPlayerId = 0;
  bare.draw(0, 1);
  EXPECT_EQ(promptCalls.size(), 1u);
}

TEST_F(HazardObjects, LavaPoolsDrawTheirRowsByHeightAndThemeColour) {
  // Drawing lava adds to a global queue. The guard empties it even when an ASSERT leaves the test
  // early.
  const platform_testing::AtScopeEnd cleanUp([&] { frameRender.distortionObjects.clear(); });
  struct Case {
    float height;
    int theme;
    std::size_t tops, bottoms, middles;
    int shift;
  };
  // A pool 5 wide draws 5 surface sprites at any of these heights. The bottom row comes in at
  // height 3 and the middle at height 4, as one sprite whether the pool is 4 or 6 high. Themes 2
  // and 5 share colour mode 2 and shift 1.
  const Case cases[] = {
      {2, 1, 5, 0, 0, 0},
      {3, 2, 5, 5, 0, 1},
      {4, 5, 5, 5, 1, 1},
      {6, 6, 5, 5, 1, 17},
  };
  for (const Case& c : cases) {
    currentLevel.themeNumber = c.theme;
    Lava lava(0x1000000, rect(10, 5, 5, c.height));
    EXPECT_EQ(lava.poolWidth, 5);
    EXPECT_EQ(lava.colourMode, c.theme == 2 || c.theme == 5 ? 2 : 0);
    // draw() gets nothing that tells the passes apart, so the pool itself tracks which half is
    // next. The calls must come in pairs.
    lava.draw(0, 1);  // the back pass: the surface
    lava.draw(0, 1);  // the front pass: the body
    const auto& top = static_cast<NamedDrawable&>(*lava.top);
    EXPECT_EQ(top.drawnAt.size(), c.tops) << c.height;
    ASSERT_FALSE(top.drawnAt.empty());
    EXPECT_FLOAT_EQ(top.drawnAt[0].first, 10.5f);
    EXPECT_FLOAT_EQ(top.drawnAt[0].second, 5 + c.height - 0.5f);
    EXPECT_EQ(top.drawShifts[0], c.shift) << c.theme;
    EXPECT_EQ(static_cast<NamedDrawable&>(*lava.bottom).drawnAt.size(), c.bottoms) << c.height;
    EXPECT_EQ(static_cast<NamedDrawable&>(*lava.middle).drawnAt.size(), c.middles) << c.height;
    // Every sprite of the pool is drawn centred on its point.
    for (const auto* d : {lava.top.get(), lava.bottom.get(), lava.middle.get()})
      for (const bool centred : static_cast<const NamedDrawable&>(*d).drawCentred) EXPECT_TRUE(centred);
    EXPECT_TRUE(lava.surfaceHalf);
  }
  // The body stands on the bottom edge's middle; its second fixture is one unit higher.
  Lava lava(0x1000000, rect(10, 5, 5, 2));
  // The pool spans y 5 to 7 and the raised box 6 to 8, so the point at 7.5 is inside the raised
  // one alone.
  EXPECT_EQ(lava.body->GetPosition(), b2Vec2(12.5f, 5));
  const b2Fixture* raised = lava.body->GetFixtureList();
  EXPECT_EQ(fixtureCategory(raised), 0x800u);
  EXPECT_EQ(fixtureCategory(raised->GetNext()), 0x10u);
  EXPECT_TRUE(raised->TestPoint(b2Vec2(12.5f, 7.5f)));
  EXPECT_FALSE(raised->GetNext()->TestPoint(b2Vec2(12.5f, 7.5f)));
  Lava other(0x1000000, rect(10, 5, 5, 2));
  // Two pools with equal rectangles must not wave in step; a difference in either value is enough.
  EXPECT_TRUE(lava.wavePeriod != other.wavePeriod || lava.waveSpeed != other.waveSpeed);
  EXPECT_GE(lava.wavePeriod, 0.75f);
  EXPECT_LE(lava.wavePeriod, 1.25f);
  {
    // The body quad reaches the margin past the pool, 15/16 scaled, its
    // corners in drawing order.
    render_testing::RenderFolder render;
    // The rendering context must be current before the pool is built, since the constructor makes
    // the quad.
    render.testPlatform().useContext().beginScene();
    Lava lit(0x1000000, rect(10, 5, 5, 2));
    ASSERT_TRUE(lit.bodyQuad);
    const auto vertices = static_cast<const Mesh_DX9&>(*lit.bodyQuad).vertices();
    ASSERT_EQ(vertices.size(), 4u);
    // Coordinates are relative to the middle of the bottom edge, with a margin of 6. Across, (2.5
    // + 6) x 15/16 = 7.96875; up, (2 + 6) x 15/16 = 7.5; down, -6 x 15/16 = -5.625. The order is
    // lower left, upper left, upper right, lower right.
    const float corners[8] = {-7.96875f, -5.625f, -7.96875f, 7.5f, 7.96875f, 7.5f, 7.96875f, -5.625f};
    for (int i = 0; i < 4; ++i) {
      EXPECT_FLOAT_EQ(vertices[i].x, corners[2 * i]) << i;
      EXPECT_FLOAT_EQ(vertices[i].y, corners[2 * i + 1]) << i;
    }
  }
  // Both halves queue the haze, and the surface's sprites take their own technique.
  frameRender.distortionObjects.clear();
  lava.draw(0, 1);
  lava.draw(0, 1);
  EXPECT_EQ(frameRender.distortionObjects.size(), 2u);
  // The surface pass has to put the technique override back, or sprites drawn later would inherit
  // it.
  EXPECT_TRUE(drawPassState.spriteTechniqueOverride.empty());
}

// Damage is applied just for the local player, while the pull to the return point, the sound and
// the splash happen for remote ones too.
TEST_F(HazardObjects, LavaHurtsTheLocalPlayerAndPullsEveryPlayerOut) {
  currentLevel.themeNumber = 3;
  Lava lava(0x1000000, rect(10, 5, 5, 2));
  for (const bool local : {true, false}) {
    SoundSystem::resetState();
    sPlayer* p = touchingPlayer(12, 6.5f, 0.3f, 10000);
    p->local = local;
    p->returnPoint.Set(4, 9);
    // The step is there to create the sensor contacts that applyPlatformContacts reads. Its tiny
    // length keeps everything in place.
    world.Step(0.0001f, 1, 1);
    applyPlatformContacts(*p);
    EXPECT_EQ(p->hp, local ? 10000 - hazardRules.hazardDamage : 10000) << local;
    EXPECT_EQ(p->status, 11) << local;
    EXPECT_EQ(p->pullTo, b2Vec2(4, 9)) << local;
    EXPECT_EQ(queued(120), 1);
    ASSERT_FALSE(worldLists.effectsFront.empty());
  }
  EXPECT_EQ(worldLists.effectsFront.size(), 2u);
  // A dead player in the lava is neither hurt, pulled nor splashed.
  SoundSystem::resetState();
  auto* dead = new sPlayer(&world, 13, 6.5f, 1, 0, 0, 0);
  players.push_back(std::unique_ptr<sPlayer>(dead));
  b2PolygonShape shape;
  shape.SetAsBox(0.3f, 0.3f);
  b2FixtureDef def;
  def.shape = &shape;
  def.isSensor = true;
  addFixture(dead->body, def, 1, 0x2, 0xFFFFFFFF);
  dead->local = true;
  dead->hp = dead->maxHp = 10000;
  // The player is marked dead before the step and the contact pass, and otherwise overlaps the
  // pool just like the living ones.
  dead->dead = true;
  world.Step(0.0001f, 1, 1);
  applyPlatformContacts(*dead);
  EXPECT_EQ(dead->hp, 10000);
  EXPECT_NE(dead->status, 11);
  EXPECT_EQ(queued(120), 0);
  EXPECT_EQ(worldLists.effectsFront.size(), 2u);
}

// Opacity is the square of the fade's progress over 1000 ms. Half way in, 0.5 squared is 0.25; a
// quarter of the way out, 0.75 squared is 0.5625.
TEST_F(HazardObjects, IceFadesInStandsSolidAndFadesOut) {
  gameClocks.gameClock = 1000;
  IceBlock ice(&world, 10, 5);
  // A test owner as the boss runs its blocks: advance, then draw.
  const auto frame = [&](double t) {
    gameClocks.gameClock = t;
    ice.advance(t);
    ice.draw(t, 1);
  };
  const b2Fixture* box = ice.body->GetFixtureList();
  EXPECT_EQ(fixtureCategory(box), 0x10u);
  EXPECT_FALSE(box->IsSensor());
  // The position is the middle of the bottom edge: a 2 x 2 box at (10, 5) spans x 9 to 11 and y 5
  // to 7.
  EXPECT_TRUE(box->TestPoint(b2Vec2(10.9f, 6.9f)));
  EXPECT_FALSE(box->TestPoint(b2Vec2(11.1f, 5.5f)));
  frame(1500);
  EXPECT_FLOAT_EQ(ice.lastOpacity, 0.25f);
  EXPECT_EQ(fixtureMask(box), 0u);  // players pass through while it appears
  frame(2000);
  EXPECT_EQ(ice.iceState, 1);
  // The change to solid needs more than 1000 ms: at 2000 the block is still in state 1, and at
  // 2001 it is in state 2.
  frame(2001);
  EXPECT_EQ(ice.iceState, 2);
  EXPECT_FLOAT_EQ(ice.lastOpacity, 1);
  EXPECT_EQ(fixtureMask(box), 0xFFFFFFFFu);
  ice.startVanishing(5000);
  frame(5250);
  EXPECT_FLOAT_EQ(ice.lastOpacity, 0.5625f);
  EXPECT_EQ(fixtureMask(box), 0xFFFFFFFFu);  // still solid
  frame(6001);
  EXPECT_EQ(ice.iceState, 0);
  EXPECT_EQ(fixtureMask(box), 0u);
  IceBlock gone(&world, 20, 5);
  // hide() skips the fade and takes the block straight to state 0, with the mask cleared.
  gone.hide(gameClocks.gameClock);
  EXPECT_EQ(gone.iceState, 0);
  EXPECT_EQ(fixtureMask(gone.body->GetFixtureList()), 0u);
}

TEST_F(HazardObjects, AnAuraActivatesOncePerTouch) {
  CloudAura aura(1, rect(10, 5, 5, 5));
  const auto& d = static_cast<NamedDrawable&>(*aura.drawable);
  // The first touch activates, the next two continue it, the untouched frame arms the aura again
  // and the last touch activates once more: two in total.
  const bool touches[] = {true, true, true, false, true};
  int activations = 0;
  for (const bool t : touches) {
    const std::size_t before = d.played.size();
    if (t) aura.touchingPlayerId = 0;
    aura.draw(0, 1);
    // The size check comes first because back() would otherwise report an animation played in an
    // earlier frame.
    activations += d.played.size() > before && d.played.back() == "activate";
    EXPECT_EQ(aura.touchingPlayerId, -1);
  }
  EXPECT_EQ(activations, 2);
  EXPECT_EQ(d.drawnAt.back(), std::make_pair(12.5f, 7.5f));
}

TEST_F(HazardObjects, FlameWallsBurnInsideTheirRectangleAndHurt) {
  struct Case {
    float w, h, value, angle;
    std::vector<std::pair<float, float>> flames;
  };
  // The four flames stand one unit apart, the first 0.45 in from the corner. The value is compared
  // exactly, not truncated: 2 gives a row along x, but 2.5 falls through to an unturned column
  // even in a wide rectangle.
  const Case cases[] = {
      {1, 4, 1, -90, {{10.45f, 5.45f}, {10.45f, 6.45f}, {10.45f, 7.45f}, {10.45f, 8.45f}}},
      {4, 1, 2, 0, {{10.45f, 5.45f}, {11.45f, 5.45f}, {12.45f, 5.45f}, {13.45f, 5.45f}}},
      {4, 1, 0, 90, {{10.45f, 5.45f}, {10.45f, 6.45f}, {10.45f, 7.45f}, {10.45f, 8.45f}}},
      // A fractional distance value is none of the four: unturned, a column.
      {4, 1, 2.5f, 0, {{10.45f, 5.45f}, {10.45f, 6.45f}, {10.45f, 7.45f}, {10.45f, 8.45f}}},
      {4, 1, 1.5f, 0, {{10.45f, 5.45f}, {10.45f, 6.45f}, {10.45f, 7.45f}, {10.45f, 8.45f}}},
  };
  for (const Case& c : cases) {
    SpawnEntry e = rect(10, 5, c.w, c.h);
    e.value = c.value;
    Gasflame flame(e);
    EXPECT_FLOAT_EQ(flame.angle, c.angle) << c.value;
    flame.draw(0, 1);
    const auto& drawn = static_cast<NamedDrawable&>(*flame.drawable).drawnAt;
    ASSERT_EQ(drawn.size(), c.flames.size());
    for (const bool centred : static_cast<NamedDrawable&>(*flame.drawable).drawCentred) EXPECT_TRUE(centred);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_NEAR(drawn[i].first, c.flames[i].first, 1e-5);
      EXPECT_NEAR(drawn[i].second, c.flames[i].second, 1e-5);
    }
  }
  Gasflame flame(rect(10, 5, 1, 4));
  const b2Fixture* sensor = flame.body->GetFixtureList();
  EXPECT_TRUE(sensor->IsSensor());
  EXPECT_EQ(static_cast<std::uint32_t>(flame.motionFlags), 0x1000000u);
  // The sensor is 0.2 smaller than the rectangle on its sides and top, so it spans x from 10.2 and
  // y up to 8.8. These points lie 0.05 to either side of those edges.
  EXPECT_TRUE(sensor->TestPoint(b2Vec2(10.25f, 5.25f)));
  EXPECT_FALSE(sensor->TestPoint(b2Vec2(10.15f, 6)));
  EXPECT_FALSE(sensor->TestPoint(b2Vec2(10.5f, 8.85f)));

  sPlayer* p = touchingPlayer(10.5f, 7, 0.2f, 10000);
  world.Step(0.0001f, 1, 1);
  applyPlatformContacts(*p);
  EXPECT_EQ(p->hp, 10000 - hazardRules.hazardDamage);
}

// The death page names the hazard that hurt the player last, as it names a foe.
TEST_F(HazardObjects, AHazardThatHurtsThePlayerIsNamedForTheDeathPage) {
  // The test writes the tally and is bound to the clock's value, so both are put back when it
  // ends, including after a failed ASSERT.
  const platform_testing::Restore tally(runRules.runTally);
  const platform_testing::Restore<double> clock{gameClocks.gameClock};
  const struct {
    const char* what;
    std::uint32_t killer;
  } cases[] = {{"lava", 197}, {"a gas flame", 201}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<sObj> hazard;
    if (c.killer == 197)
      hazard = std::make_unique<Lava>(0x1000000, rect(10, 5, 5, 2));
    else
      hazard = std::make_unique<Gasflame>(rect(10, 5, 1, 4));
    sPlayer* p = touchingPlayer(c.killer == 197 ? 12 : 10.5f, c.killer == 197 ? 6.5f : 7, 0.2f, 10000);
    p->local = true;
    world.Step(0.0001f, 1, 1);
    // Slot 9 holds another killer's number beforehand, so the check proves that the hazard
    // overwrites it.
    runRules.runTally[9].value = 6;  // a foe's earlier touch
    applyPlatformContacts(*p);
    ASSERT_EQ(p->hp, 10000 - hazardRules.hazardDamage);
    EXPECT_EQ(runRules.runTally[9].value, c.killer);
    // Within the hazard's grace nothing hurts, so nothing is named.
    runRules.runTally[9].value = 6;
    // The clock has not moved since the first hit, so this second contact falls within the grace
    // time. The 6 written just before must survive.
    world.Step(0.0001f, 1, 1);
    applyPlatformContacts(*p);
    EXPECT_EQ(runRules.runTally[9].value, 6u);
    players.clear();
  }
}

TEST_F(HazardObjects, AHazardHitsHarderAtEachLevelOfTheHazardModifier) {
  const struct {
    // Relative to level 0 the levels multiply the hit by 3, 6 and 9999. The 20000000 hit points
    // leave room for the largest, so the full loss can be read from hp.
    int level;
    std::int64_t hit;
  } cases[] = {{0, 1000}, {1, 3000}, {2, 6000}, {3, 9999000}};
  for (const auto& c : cases) {
    clearSkulls();
    runMarks.skulls[kHazardModifier].level = c.level;
    Gasflame flame(rect(10, 5, 1, 4));
    // Each level gets a new player, since one already hit would still be within its grace time.
    sPlayer* p = touchingPlayer(10.5f, 7, 0.2f, 20000000);
    world.Step(0.0001f, 1, 1);
    applyPlatformContacts(*p);
    EXPECT_EQ(p->hp, 20000000 - c.hit) << c.level;
  }
  clearSkulls();
}

TEST_F(HazardObjects, TheIceQuadFacesTheCamera) {
  render_testing::RenderFolder render;
  // As with the lava quad, the context has to be ready before the constructor builds the mesh.
  render.testPlatform().useContext().beginScene();
  IceBlock ice(&world, 10, 5);
  ASSERT_TRUE(ice.mesh);
  const auto vertices = static_cast<const Mesh_DX9&>(*ice.mesh).vertices();
  ASSERT_EQ(vertices.size(), 4u);
  for (const Vertex& v : vertices) {
    EXPECT_FLOAT_EQ(v.nx, 0);
    EXPECT_FLOAT_EQ(v.ny, 0);
    EXPECT_FLOAT_EQ(v.nz, -1);
  }
  // The first corner is the upper left, at 1.5 + 1/64 across and 2.5 + 1/64 up. The picture is
  // therefore larger than the solid 2 x 2 box.
  EXPECT_FLOAT_EQ(vertices[0].x, -1.515625f);
  EXPECT_FLOAT_EQ(vertices[0].y, 2.515625f);
}
// Each object's fixtures by state, over real contacts: probes of the
// categories 0x2 (players), 0x1, 0x4 and 0x8 (shots).
TEST_F(HazardObjects, ContactsFollowEachObjectsState) {
  using objects_testing::contactRow;
  // Picks a fixture by its sensor flag and not by its place in the list, so the rows below do not
  // depend on creation order. A null result is caught by the ASSERT in the loop.
  const auto sensorOf = [](const sObj& o, bool sensor) {
    for (const b2Fixture* f = o.body->GetFixtureList(); f; f = f->GetNext())
      if (f->IsSensor() == sensor) return f;
    return static_cast<const b2Fixture*>(nullptr);
  };
  const auto withCategory = [](const sObj& o, std::uint32_t category) {
    for (const b2Fixture* f = o.body->GetFixtureList(); f; f = f->GetNext())
      if (fixtureCategory(f) == category) return f;
    return static_cast<const b2Fixture*>(nullptr);
  };
  // Activators: the hit zone takes players and shots, the solid part shots;
  // one on a channel takes nothing until switched on, then all but 0x10.
  StrikeActivator on(0, rect(10, 5, 1, 1));
  SpawnEntry e = rect(20, 5, 1, 1);
  e.channel = 105;
  StrikeActivator channelled(0, e);
  // Strike blocks: passable until struck solid.
  StrikeBlock block(0, blockEntry(4000, 2));
  // Lava: a second, raised box of category 0x800 a unit above the pool.
  Lava lava(0x1000000, rect(30, 5, 5, 2));
  // A flame wall burns 0.2 inside its rectangle.
  Gasflame flame(rect(40, 5, 1, 4));
  // A mirror: its use zone for players, its slab for shots.
  Reflector mirror(rect(50, 5, 4, 4));
  // The digits in touches follow the probe order 0x2, 0x1, 0x4, 0x8. A mask of 0x0A therefore
  // reads "1001" and the slab's 0x0C reads "0011".
  struct Row {
    const char* what;
    const b2Fixture* fixture;
    b2Vec2 at;
    float half;
    const char* touches;
  };
  // Probe sizes matter near edges. At (32.5, 7.5) with half size 0.3 the probe starts at y = 7.2,
  // above the pool's top at 7 but inside the raised box. At x = 40.1 with half size 0.05 it ends
  // at 40.15, short of the flame's edge at 40.2.
  const std::vector<Row> rows = {
      {"activator hit zone", sensorOf(on, true), {10.5f, 5.5f}, 0.3f, "1001"},
      {"activator solid part", sensorOf(on, false), {10.5f, 5.5f}, 0.3f, "0001"},
      {"channelled hit zone", sensorOf(channelled, true), {20.5f, 5.5f}, 0.3f, "0000"},
      {"channelled solid part", sensorOf(channelled, false), {20.5f, 5.5f}, 0.3f, "0000"},
      {"unstruck block", block.body->GetFixtureList(), block.getPosition(), 0.3f, "0000"},
      {"lava raised box", withCategory(lava, 0x800), {32.5f, 7.5f}, 0.3f, "1111"},
      {"lava pool above its top", withCategory(lava, 0x10), {32.5f, 7.5f}, 0.3f, "0000"},
      {"lava pool", withCategory(lava, 0x10), {32.5f, 6}, 0.3f, "1111"},
      {"flame inside", flame.body->GetFixtureList(), {40.5f, 7}, 0.05f, "1111"},
      {"flame's left margin", flame.body->GetFixtureList(), {40.1f, 7}, 0.05f, "0000"},
      {"flame's top margin", flame.body->GetFixtureList(), {40.5f, 8.9f}, 0.05f, "0000"},
      {"mirror use zone", withCategory(mirror, 0x2000), mirror.centre, 0.3f, "1000"},
      {"mirror slab", withCategory(mirror, 0x10), mirror.centre, 0.3f, "0011"},
  };
  for (const Row& r : rows) {
    ASSERT_NE(r.fixture, nullptr) << r.what;
    EXPECT_EQ(contactRow(world, r.fixture, r.at, r.half), r.touches) << r.what;
  }
  // The rows above describe the starting states, so the switch and the strike must come after that
  // loop.
  channelled.onSwitch(105);
  // The mask without 0x10 still admits the four probe categories, hence "1111" for both fixtures.
  EXPECT_EQ(contactRow(world, sensorOf(channelled, true), {20.5f, 5.5f}), "1111");
  EXPECT_EQ(contactRow(world, sensorOf(channelled, false), {20.5f, 5.5f}), "1111");
  block.onStrike(2, false);
  // Without this tick the strike would remain a request and the probes would still pass through.
  tickAt(block, 20000);
  ASSERT_TRUE(block.solid);
  EXPECT_EQ(contactRow(world, block.body->GetFixtureList(), block.getPosition()), "1111");
}

// Ice stops nothing while it appears, everything from state 2 until it has
// faded out.
TEST_F(HazardObjects, IceContactsByState) {
  using objects_testing::contactRow;
  gameClocks.gameClock = 1000;
  IceBlock ice(&world, 60, 5);
  const b2Fixture* box = ice.body->GetFixtureList();
  // Advances without drawing, which shows that the mask follows advance() alone. The probe sits at
  // the centre of the 2 x 2 box.
  const auto at = [&](double t) {
    gameClocks.gameClock = t;
    ice.advance(t);
    return contactRow(world, box, {60, 6});
  };
  EXPECT_EQ(at(1500), "0000");
  EXPECT_EQ(at(2000), "0000");
  EXPECT_EQ(at(2001), "1111");
  EXPECT_EQ(ice.iceState, 2);
  ice.startVanishing(5000);
  EXPECT_EQ(at(5250), "1111");
  EXPECT_EQ(at(6001), "0000");
  // The solid box is 2 x 2: a probe just past its side touches nothing.
  gameClocks.gameClock = 1000;
  IceBlock solid(&world, 70, 5);
  // A single late advance is enough to reach state 2; the times in between need not be visited.
  solid.advance(2001);
  ASSERT_EQ(solid.iceState, 2);
  // The box ends at x = 71. This probe spans 70.85 to 70.95 and is inside; the next starts at
  // 71.05 and is out.
  EXPECT_EQ(contactRow(world, solid.body->GetFixtureList(), {70.9f, 6.9f}, 0.05f), "1111");
  EXPECT_EQ(contactRow(world, solid.body->GetFixtureList(), {71.1f, 6}, 0.05f), "0000");
}
}  // namespace
