#include <gtest/gtest.h>

#include <string>

#include "game/core/game_globals.h"
#include "game/core/text_tables.h"
#include "game/run/run_rules.h"

namespace {

class PickupNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    itemTables.itemTextTable[400] = {u"ITEM_400", u"Spare Coil", u"Jumps go higher.", u""};
    gameClocks.gameClock = 10000;
  }
  void TearDown() override {
    itemTables.itemTextTable.clear();
    pickupDisplay.shownItem = 0;
    pickupDisplay.shownKey.clear();
    pickupDisplay.start = pickupDisplay.duration = 0;
    pickupDisplay.title.clear();
    pickupDisplay.description.clear();
  }
};

TEST_F(PickupNotice, ShowsTheItemsNameAndDescriptionForItsTime) {
  const struct {
    const char* name;
    int item;
    const char* key;
    std::u16string title, description;
    double duration;
  } cases[] = {
      {"a known item", 400, nullptr, u"Spare Coil", u"Jumps go higher.", 4000},
      {"an empty key", 400, "", u"Spare Coil", u"Jumps go higher.", 4000},
      {"an item without texts", 401, nullptr, u"", u"", 4000},
      {"the unlock notice", 850, nullptr, u"", u"", 2000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pickupDisplay.show(c.item, false, 0, c.key);
    EXPECT_EQ(pickupDisplay.shownItem, c.item);
    EXPECT_EQ(pickupDisplay.title, c.title);
    EXPECT_EQ(pickupDisplay.description, c.description);
    EXPECT_EQ(pickupDisplay.start, 10000);
    EXPECT_EQ(pickupDisplay.duration, c.duration);
  }
  pickupDisplay.show(400, true, 2, "ogsloading");
  EXPECT_EQ(pickupDisplay.description, textByKey("ogsloading")) << "a key's text replaces the description";
}

TEST_F(PickupNotice, ALanguageChangeRebuildsTheShownTexts) {
  pickupDisplay.show(400, false, 0, nullptr);
  itemTables.itemTextTable[400].name = u"Bobine";
  const int refreshes = pickupDisplay.textRefreshes;
  pickupDisplay.refreshTexts();
  EXPECT_EQ(pickupDisplay.textRefreshes, refreshes + 1);
  EXPECT_EQ(pickupDisplay.title, u"Bobine");
}

TEST_F(PickupNotice, FadesOverItsLastHalfSecond) {
  pickupDisplay.show(400, false, 0, nullptr);
  const struct {
    double clock;
    int alpha;
  } cases[] = {{10000, 255}, {13500, 255}, {13750, 127}, {14000, 0}, {20000, 0}};
  for (const auto& c : cases) {
    gameClocks.gameClock = c.clock;
    EXPECT_EQ(pickupDisplay.alpha(), c.alpha) << c.clock;
  }
  const int draws = pickupDisplay.draws;
  gameClocks.gameClock = 12000;
  pickupDisplay.draw();  // no fonts loaded: nothing to draw with, nothing breaks
  EXPECT_EQ(pickupDisplay.draws, draws + 1);
}

TEST_F(PickupNotice, LiesCentredBelowTheMiddleOfAnyScreen) {
  for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{1920, 1080}, std::pair{640, 360}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h);
    pickupDisplay.layout(w, h);
    const TextBox& t = pickupDisplay.titleBox;
    const TextBox& d = pickupDisplay.descriptionBox;
    EXPECT_DOUBLE_EQ(t.x + t.width / 2.0, w / 2.0);
    EXPECT_DOUBLE_EQ(d.x, t.x);
    EXPECT_GT(t.y, h / 2.0);
    EXPECT_GE(d.y, t.y + t.height) << "the description sits under the name";
    EXPECT_LE(d.y + d.height, h);
    EXPECT_GT(pickupDisplay.wrapWidth, 0);
  }
}

}  // namespace
