#include "game/enemies/shopkeep.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/menu_state.h"
#include "game/core/text_tables.h"
#include "game/enemies/enemy_test_support.h"
#include "game/enemies/recording_drawable.h"
#include "game/objects/room_objects.h"
#include "game/run/run_rules.h"
#include "game/saves/unlock_save.h"
#include "platform/win32/crt.h"

namespace {

using enemy_testing::EnemyWorld;
using enemy_testing::recordArt;
using enemy_testing::RecordingDrawable;

// The prompt the HUD would hand in, recording what the shopkeeper asks of it.
struct RecordingPrompt : ObjectPrompt {
  // The arguments are kept instead of drawn, so a case can check how many characters the keeper
  // wanted shown.
  void draw(float, std::int32_t, std::int32_t player, std::int32_t variant, std::int32_t limit, float x,
            float y) override {
    ++draws;
    drawnPlayer = player, drawnButton = variant, shown = limit, at = {x, y};
  }
  void setBox(double x, double y, std::int32_t width) override { box = {x, y, double(width)}; }
  void setPosition(float x, float y) override { moved = {x, y}; }
  std::u16string text;
  float baseHeight = 0;
  bool style1 = false;
  int draws = 0, drawnPlayer = 0, drawnButton = 0, shown = 0;
  b2Vec2 at{0, 0}, moved{0, 0};
  std::array<double, 3> box{};
  // This points at the newest prompt without owning it; the shopkeeper does. Making another keeper
  // or greeting again moves it on, so a case reads it before building the next one.
  static inline RecordingPrompt* last = nullptr;
};

class ShopkeepTest : public EnemyWorld {
 protected:
  void SetUp() override {
    EnemyWorld::SetUp();
    shopSpots.clear();
    makeObjectPrompt = [](float h, bool style1, const std::u16string* text, float,
                          float) -> std::unique_ptr<ObjectPrompt> {
      auto p = std::make_unique<RecordingPrompt>();
      p->baseHeight = h;
      p->style1 = style1;
      // The text is copied as it stands when the prompt is made, which shows that the line was
      // already picked and cut by then.
      if (text) p->text = *text;
      RecordingPrompt::last = p.get();
      return p;
    };
    // Text 609 becomes "T609" and so on, so comparing a line also tells which id was looked up.
    for (int id = 599; id <= 619; ++id)
      textTable.liveById[static_cast<std::size_t>(id)] = crt::wformat(u"T%d", id);
    menuFlags.hubMusic = true;
  }
  void TearDown() override {
    makeObjectPrompt = nullptr;
    // The pointer is cleared before the base TearDown, so it does not outlive the keepers that own
    // the prompts.
    RecordingPrompt::last = nullptr;
    for (int id = 599; id <= 619; ++id) textTable.liveById[static_cast<std::size_t>(id)].clear();
    shopSpots.clear();
    menuFlags.hubMusic = false;
    runRules.arsenalComplete = false;
    EnemyWorld::TearDown();
  }
  // Each type 0 keeper also appends a spot, so the first one made in a case owns index 0 and spots
  // added afterwards start at 1.
  Shopkeep& keeper(std::int16_t type, float x = 10, float y = 10, float size = 2) {
    auto* s = keep(new Shopkeep(x, y, size, size, 0.1f, type));
    s->setup();
    return *s;
  }
  // Moves the clock on a frame and runs one talk step.
  int talk(Shopkeep& s, float dx, float dy, double ms = 1000.0 / 60) {
    // The clock moves first, so react() sees the time after the step. The default is one frame at
    // 60 a second, about 16.67 ms.
    gameClocks.gameClock += ms;
    return s.react(dx, dy);
  }
};

TEST_F(ShopkeepTest, TypeIdsHitPointsAndABodyThatMeetsNothing) {
  currentLevel.levelNumber = 4;
  const struct {
    std::int16_t type;
    int typeId;
  } cases[] = {{0, 207}, {3, 208}, {4, 208}, {5, 211}, {7, 210}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Shopkeep& s = keeper(c.type);
    EXPECT_EQ(s.kind, c.typeId);
    EXPECT_EQ(s.type(), c.type);
    EXPECT_EQ(s.maxHp, 2000);  // 1000 + 250 x 4
    EXPECT_EQ(s.attackPower, 1000);
    EXPECT_DOUBLE_EQ(s.actionDelay(), 2000);
    EXPECT_EQ(s.body->GetGravityScale(), 0);
    // The count shows that the constructor's box is the one fixture left, and that the loop's
    // checks ran at all.
    int fixtures = 0;
    for (const b2Fixture* f = s.body->GetFixtureList(); f; f = f->GetNext(), ++fixtures) {
      EXPECT_TRUE(f->IsSensor());
      EXPECT_EQ(fixtureCategory(f), 0u);
      EXPECT_EQ(fixtureMask(f), 0u);
    }
    EXPECT_EQ(fixtures, 1);
  }
  // Only the type-0 keeper stands on a spot of its own.
  ASSERT_EQ(shopSpots.size(), 1u);
  EXPECT_EQ(shopSpots[0].type, 0);
}

TEST_F(ShopkeepTest, SetUpPicksTheSkeletonAndTheSize) {
  const struct {
    std::int16_t type;
    // The keepers have size 2, so the red one scales to 0.8 x 2 = 1.6 by 0.85 x 2 = 1.7 and the
    // small one to 0.7 x 2 = 1.4.
    float sx, sy;
    bool additive;
  } cases[] = {{0, 2, 2, false}, {3, 1.6f, 1.7f, true}, {5, 1.4f, 1.4f, false}, {7, 2, 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Shopkeep& s = keeper(c.type);
    ASSERT_NE(s.drawable, nullptr);
    EXPECT_NEAR(s.drawable->scaleX, c.sx, 1e-5);
    EXPECT_NEAR(s.drawable->scaleY, c.sy, 1e-5);
    EXPECT_EQ(s.drawable->additive, c.additive);
    // The constructor starts this at 17, so 1 shows that setup() played its animation through the
    // unit on track 0.
    EXPECT_EQ(s.animationIndex, 1);
    EXPECT_EQ(s.drawable->currentAnimation(0), 1);
    EXPECT_NEAR(s.drawable->getTimeScale(0), 0.001f, 1e-6);
  }
}

TEST_F(ShopkeepTest, TheGreetingTable) {
  // The row at level -1 shows that negative levels count as the hub too. The two T609 rows differ
  // in the hub flag, which has no say inside a level.
  const struct {
    const char* situation;
    int level;
    bool hubFlag, arsenal;
    std::int16_t type;
    std::u16string line;
  } cases[] = {
      {"hub, flag clear, type 5", 0, false, false, 5, u"T618"},
      {"hub, flag clear, type 0", 0, false, false, 0, u"T619"},
      {"hub, flag set, type 0", 0, true, false, 0, u"T610"},
      {"hub, flag set, type 0, arsenal complete", 0, true, true, 0, u"T614"},
      {"hub, flag set, type 1", -1, true, false, 1, u"T612"},
      {"hub, flag set, type 7", 0, true, false, 7, u"T615"},
      {"level, type 0", 2, true, false, 0, u"T609"},
      {"level, type 1", 2, false, false, 1, u"T609"},
      {"level, type 5: nothing to say", 2, true, false, 5, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.situation);
    currentLevel.levelNumber = c.level;
    menuFlags.hubMusic = c.hubFlag;
    runRules.arsenalComplete = c.arsenal;
    // The keeper is made last because setup() greets at once from the globals set above.
    Shopkeep& s = keeper(c.type);
    EXPECT_EQ(s.line, c.line);
    // A prompt is made even for an empty line, so the last row still has one to compare.
    ASSERT_NE(RecordingPrompt::last, nullptr);
    EXPECT_EQ(RecordingPrompt::last->text, c.line);
    EXPECT_TRUE(RecordingPrompt::last->style1);
  }
}

TEST_F(ShopkeepTest, InALevelTheLinesOfTypes2347ComeByAFreshDrawOf5) {
  currentLevel.levelNumber = 3;
  const std::u16string four[] = {u"ARE YOU FEELING LUCKY?", u"ARE YOU FEELING LUCKY?", u"GOOD LUCK!",
                                 u"CARE TO ROLL THE DICE?", u"SPEND EVERYTHING"};
  const std::u16string seven[] = {u"FEELING LUCKY?", u"YOU LOOKED LIKE YOU COULD USE THIS GARBAGE I FOUND",
                                  u"I FOUND THIS IN THE GARBAGE", u"ROLL THE DICE\n\nFRIEND",
                                  u"HHEHEHEHEHEHEHEH"};
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    // Type 0 takes no random number in a level. The case then changes kindWord by hand, so one
    // keeper can go through the four types.
    Shopkeep& s2 = keeper(0);
    s2.kindWord = 2;
    crt::srand(seed);
    // This is the first draw after the seed. Seeding again before each greet() makes it draw the
    // same number, so a draw slipped in ahead of the pick would fail here.
    const int r = crt::rand() % 5;
    crt::srand(seed);
    s2.greet();
    EXPECT_EQ(s2.line, crt::wformat(u"T%d", 604 + r));
    s2.kindWord = 3;
    crt::srand(seed);
    s2.greet();
    EXPECT_EQ(s2.line, crt::wformat(u"T%d", 599 + r));
    s2.kindWord = 4;
    crt::srand(seed);
    s2.greet();
    EXPECT_EQ(s2.line, four[r]);
    s2.kindWord = 7;
    crt::srand(seed);
    s2.greet();
    EXPECT_EQ(s2.line, seven[r]);
  }
}

TEST_F(ShopkeepTest, ALineLongerThanTheBufferIsCutNotWrittenPast) {
  currentLevel.levelNumber = 2;
  // The capacity of 300 includes the terminator, so 299 characters pass whole and 300 is the first
  // length to lose one.
  const struct { std::size_t length, kept; } cases[] = {{298, 298}, {299, 299}, {300, 299}, {1000, 299}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    // In a level, type 0 says text 609, so this sets the length of its greeting.
    textTable.liveById[609] = std::u16string(c.length, u'A');
    Shopkeep& s = keeper(0);
    EXPECT_EQ(s.line.size(), c.kept);
    EXPECT_EQ(RecordingPrompt::last->text.size(), c.kept);
  }
}

TEST_F(ShopkeepTest, TheBubbleSitsAboveTheKeeperAndType5sToTheLeft) {
  Shopkeep& a = keeper(0, 10, 10);
  // The anchor is 4 above the keeper, and the box starts at 10 - 5 = 5 and 10 + 2.75 = 12.75 with
  // width 10.
  EXPECT_EQ(a.bubbleAnchor, b2Vec2(10, 14));
  EXPECT_DOUBLE_EQ(RecordingPrompt::last->box[0], 5);
  EXPECT_DOUBLE_EQ(RecordingPrompt::last->box[1], 12.75);
  EXPECT_DOUBLE_EQ(RecordingPrompt::last->box[2], 10);
  EXPECT_FLOAT_EQ(RecordingPrompt::last->baseHeight, 0.5f);
  Shopkeep& b = keeper(5, 10, 10);
  // Type 5 shifts the anchor by -4 and 5. Its box runs from x 2 to 10, so its middle is the
  // anchor's 6.
  EXPECT_EQ(b.bubbleAnchor, b2Vec2(6, 15));
  EXPECT_DOUBLE_EQ(RecordingPrompt::last->box[0], 2);
  EXPECT_DOUBLE_EQ(RecordingPrompt::last->box[1], 13.75);
  EXPECT_DOUBLE_EQ(RecordingPrompt::last->box[2], 8);
}

// Each situation, then the state it leaves and its sign.
TEST_F(ShopkeepTest, TypingLeavingAndRetyping) {
  currentLevel.levelNumber = 2;
  // Five letters match the limit of 5 in the state function below, where the line changes from
  // typing to shown.
  textTable.liveById[609] = u"HELLO";
  Shopkeep& s = keeper(0);
  RecordingDrawable* art = recordArt(s);
  int result = -1;
  // The first two steps sit exactly on the limits, which are strict, so nothing is typed. The
  // first character then comes at t, the second at t + 34 and the rest 34 ms apart up to t + 136,
  // while the due times are just past t + 33, 66, 99 and 132. The results alternate 1, 2, 1, 2, 1.
  // At 14 across the line goes on because it has started; at 15 it is dropped.
  enemy_testing::expectStates(
      [&] {
        if (s.talkCount == 0) return std::string("silent");
        return std::string(s.talkCount < 5 ? "typing" : "shown");
      },
      {
          {"the player 6 across", [&] { result = talk(s, 6, 0); }, "silent", [&] { return result == 0; }},
          {"10 above the player", [&] { result = talk(s, 1, 10); }, "silent", [&] { return result == 0; }},
          {"near: the first character", [&] { result = talk(s, 5.9f, 9.9f); }, "typing",
           [&] { return result == 1 && s.lastTalk == gameClocks.gameClock && art->tracks[1] == 116; }},
          {"20 ms later: nothing yet", [&] { result = talk(s, 0, 0, 20); }, "typing",
           [&] { return result == 0 && s.talkCount == 1; }},
          {"past 33 ms: the second, with the blip", [&] { result = talk(s, 0, 0, 14); }, "typing",
           [&] { return result == 2 && s.talkCount == 2; }},
          {"walking off to 14 across, it types on", [&] { result = talk(s, 14, 0, 34); }, "typing",
           [&] { return result == 1 && s.talkCount == 3; }},
          {"and on", [&] { result = talk(s, 14, 0, 34); }, "typing", [&] { return result == 2; }},
          {"the last character", [&] { result = talk(s, 14, 0, 34); }, "shown", [&] { return result == 1; }},
          {"nothing more to type", [&] { result = talk(s, 0, 0, 34); }, "shown", [&] { return result == 0; }},
          {"the talk animation ends",
           [&] {
             // The case puts the animation on track 0 by hand, and the next react() must answer it
             // by playing 117 on track 1.
             art->tracks[0] = 105;
             result = talk(s, 0, 0, 34);
           },
           "shown", [&] { return art->tracks[1] == 117; }},
          {"the player 15 across: gone", [&] { result = talk(s, 15, 0); }, "silent",
           [&] { return s.lastTalk == 0 && art->tracks[0] == 117; }},
          {"back near: the same line from its first character", [&] { result = talk(s, 0, 0); }, "typing",
           [&] { return result == 1 && s.talkCount == 1; }},
      });
}

TEST_F(ShopkeepTest, Types2And3HearFrom20AndType5HasNothingToType) {
  currentLevel.levelNumber = 2;
  // All five texts are equal, so the greeting is the same whichever one the random draw picks.
  textTable.liveById[604] = textTable.liveById[605] = textTable.liveById[606] = textTable.liveById[607] =
      textTable.liveById[608] = u"HI";
  Shopkeep& wide = keeper(0);
  // Changing the type alone would keep the old line, so greet() is called again.
  wide.kindWord = 2;
  wide.greet();
  EXPECT_EQ(talk(wide, 19.9f, 19.9f), 1);
  Shopkeep& narrow = keeper(0);
  EXPECT_EQ(talk(narrow, 6.5f, 0), 0);
  Shopkeep& mute = keeper(5);
  // Each step of 40 ms is past the 33 ms interval and the player stands right there, so it is the
  // empty line alone that stops the typing.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(talk(mute, 0, 0, 40), 0);
  EXPECT_EQ(mute.talkCount, 0);
  mute.drawBubble(gameClocks.gameClock);
  EXPECT_EQ(mute.bubbleAlpha, 0);
}

TEST_F(ShopkeepTest, AHopCarriesItToTheSpotWhichGivesItsTypeAndANewGreeting) {
  currentLevel.levelNumber = 0;
  Shopkeep& s = keeper(0, 10, 10);
  // The keeper's own spot has index 0, so this one is 1, to the right, and the next is 2, to the
  // left.
  addShopSpot(20, 10, 2);
  addShopSpot(4, 10, 1);
  RecordingDrawable* art = recordArt(s);
  EXPECT_EQ(s.offer(6, 0, 1), 0) << "6 across is not near the spot";
  EXPECT_EQ(s.offer(1, 10, 1), 0) << "nor 10 up";
  EXPECT_EQ(s.offer(1, 1, 5), 0) << "no such spot";
  // An offer is taken only when more than 40 ms have passed since lastTalk.
  gameClocks.gameClock += 50;
  EXPECT_EQ(s.offer(1, 1, 1), 2);
  EXPECT_TRUE(s.hopping);
  EXPECT_EQ(art->tracks[0], 2);
  EXPECT_EQ(s.offer(1, 1, 2), 0) << "one hop at a time";
  // At 1000 / 60 ms a frame, each step covers a twelfth of the distance, so 19 frames bring 10
  // units below 2. From there steps of 1/6 unit need 12 more, 31 in all. The limit of 600 makes a
  // hop that never lands fail instead of hanging.
  int frames = 0;
  while (s.hopping && frames < 600) {
    talk(s, 0, 0);
    ++frames;
  }
  ASSERT_FALSE(s.hopping);
  EXPECT_EQ(s.getPosition(), b2Vec2(20, 10));
  EXPECT_EQ(s.type(), 2);
  EXPECT_EQ(s.kind, 207) << "its type id stays";
  EXPECT_EQ(s.ownSpot, 1);
  EXPECT_EQ(s.targetSpot, -1);
  // In the hub with the flag set, type 2 has no line of its own and falls to 615, so this proves
  // that the new type was used.
  EXPECT_EQ(s.line, u"T615");
  EXPECT_EQ(art->tracks[0], 4);
  // 5 x d a second over 10 units down to 2 takes ln 5 / 5 s, then 10 a
  // second for the last 2: about half a second.
  EXPECT_GE(frames, 28);
  EXPECT_LE(frames, 34);
  // Back to the left.
  gameClocks.gameClock += 50;
  // The keeper now stands on spot 1 at x 20, so spot 2 at x 4 lies to the left.
  EXPECT_EQ(s.offer(0, 0, 2), 1);
  // The flag changes after the hop has begun. The line is picked on landing, so type 1 says 619
  // and not 612.
  menuFlags.hubMusic = false;
  while (s.hopping) talk(s, 0, 0);
  EXPECT_EQ(s.type(), 1);
  EXPECT_EQ(s.line, u"T619");
}

TEST_F(ShopkeepTest, AHopToASpotAtItsOwnPositionEndsInTheFirstStep) {
  currentLevel.levelNumber = 0;
  Shopkeep& s = keeper(0, 10, 10);
  addShopSpot(10, 10, 1);  // where the keeper stands
  RecordingDrawable* art = recordArt(s);
  gameClocks.gameClock += 50;
  // Both spots have x 10, and an equal x reports left, so the case asks only for a result other
  // than 0.
  ASSERT_NE(s.offer(0, 0, 1), 0);
  // The distance is 0 and so is the step, which counts as arrival. The offer set lastTalk, and
  // this frame plus the one in the closing check make 33.3 ms, just past the typing interval.
  talk(s, 0, 0);
  EXPECT_FALSE(s.hopping);
  EXPECT_EQ(s.ownSpot, 1);
  EXPECT_EQ(s.targetSpot, -1);
  EXPECT_EQ(s.type(), 1);
  EXPECT_EQ(art->tracks[0], 4);
  EXPECT_EQ(s.getPosition(), b2Vec2(10, 10));
  // Standing again, it greets the player who comes near.
  EXPECT_EQ(talk(s, 1, 1), 1);
}

TEST_F(ShopkeepTest, TheBubbleFadesInAndOutOver500msAndType4ShowsOnlyIt) {
  currentLevel.levelNumber = 2;
  textTable.liveById[609] = u"HELLO";
  Shopkeep& s = keeper(4);
  RecordingDrawable* art = recordArt(s);
  // Without this the first draw would count the time since 0 and could show the bubble fully at
  // once.
  s.lastBubbleDraw = gameClocks.gameClock;
  talk(s, 0, 0);
  s.draw(gameClocks.gameClock, 1);
  EXPECT_EQ(art->draws, 0) << "type 4 has no body to draw";
  s.drawBubble(gameClocks.gameClock);
  gameClocks.gameClock += 250;
  s.drawBubble(gameClocks.gameClock);
  // The first draw adds one frame, 16.67 / 500 = 0.033, and the second 250 / 500 = 0.5. The 300 ms
  // that follow would pass 1 and are clamped.
  EXPECT_NEAR(s.bubbleAlpha, 0.5 + (1000.0 / 60) / 500, 1e-4);
  gameClocks.gameClock += 300;
  s.drawBubble(gameClocks.gameClock);
  EXPECT_FLOAT_EQ(s.bubbleAlpha, 1);
  RecordingPrompt* p = RecordingPrompt::last;
  EXPECT_EQ(p->shown, 1) << "only the typed characters";
  EXPECT_EQ(p->drawnPlayer, -1);
  EXPECT_EQ(p->drawnButton, 6);
  // At 16 across the player has left, so the count drops to 0 and the fade turns round. The frame
  // and 100 ms take off 0.233, and the last 400 ms would go below zero but stop there.
  talk(s, 16, 0);
  gameClocks.gameClock += 100;
  s.drawBubble(gameClocks.gameClock);
  EXPECT_NEAR(s.bubbleAlpha, 1 - (100 + 1000.0 / 60) / 500, 1e-4);
  gameClocks.gameClock += 400;
  s.drawBubble(gameClocks.gameClock);
  EXPECT_FLOAT_EQ(s.bubbleAlpha, 0);
}

TEST_F(ShopkeepTest, TheRedKeeperDrawsAShadowAndShakesItsBubble) {
  currentLevel.levelNumber = 2;
  Shopkeep& s = keeper(3, 10, 10);
  RecordingDrawable* art = recordArt(s);
  s.draw(gameClocks.gameClock, 1);
  // One draw is the enlarged shadow and the other the body.
  EXPECT_EQ(art->draws, 2);
  EXPECT_TRUE(art->drawnMirrored);
  // The keeper stands at 10, 10 and the offsets are 1.95 to 2.05 and 11.95 to 12.05. The bounds
  // hold for any random draw, so no seed is set.
  EXPECT_GE(s.bubbleAnchor.x, 11.95f);
  EXPECT_LE(s.bubbleAnchor.x, 12.05f + 1e-4f);
  EXPECT_GE(s.bubbleAnchor.y, 21.95f);
  EXPECT_LE(s.bubbleAnchor.y, 22.05f + 1e-4f);
  EXPECT_EQ(RecordingPrompt::last->moved, s.bubbleAnchor);
  EXPECT_NEAR(RecordingPrompt::last->box[1], s.bubbleAnchor.y - 1.5, 1e-5);
}

TEST_F(ShopkeepTest, WithoutAPromptItTypesNothingAndSoundsNoBlip) {
  currentLevel.levelNumber = 2;
  textTable.liveById[609] = u"HI";
  // The maker must go before the keeper is built, since greet() asks for it during setup.
  makeObjectPrompt = nullptr;
  Shopkeep& s = keeper(0);
  EXPECT_EQ(s.worldPrompt, nullptr);
  EXPECT_EQ(talk(s, 0, 0), 0);
  // The second try comes 34 ms later, past the typing interval, so the silence is due to the
  // missing prompt and not to the timing.
  EXPECT_EQ(talk(s, 0, 0, 34), 0);
  EXPECT_EQ(s.talkCount, 0);
  s.drawBubble(gameClocks.gameClock);
  EXPECT_FLOAT_EQ(s.bubbleAlpha, 0);  // the bubble stays hidden
}

}  // namespace
