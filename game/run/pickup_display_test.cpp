/*
 * Checks the picked-up item notice: which texts it takes, how long it stays, how it fades and
 * where it lies. The fixture supplies one item record and a fixed clock, and the tests move that
 * clock by hand instead of waiting. Drawing is observed through recording fonts placed in the slot
 * that the notice draws with. The notice is a global object, so the fixture wipes it after each
 * test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/text_tables.h"
#include "game/render/text_font.h"
#include "game/run/run_rules.h"

namespace {

// The notice's font slot with fonts that keep what they are asked to draw;
// the slot and the switch go back as they were.
class RecordedNoticeFonts {
 public:
  // The slot's own fonts are moved out before the recorders go in, and the destructor moves them
  // back, which also destroys the recorders.
  RecordedNoticeFonts() : kept_(std::exchange(fontSlots.activeFonts[0], {})) {
    fontDrawRecording.recordDraws = true;
    fontSlots.activeFonts[0].plain = std::make_unique<TextFont>("m", 12, 1, 1, 0, 0);
    fontSlots.activeFonts[0].outlined = std::make_unique<TextFont>("s", 12, 1, 1, 1, 0);
  }
  ~RecordedNoticeFonts() {
    fontDrawRecording.recordDraws = false;
    fontSlots.activeFonts[0] = std::move(kept_);
  }
  RecordedNoticeFonts(const RecordedNoticeFonts&) = delete;
  RecordedNoticeFonts& operator=(const RecordedNoticeFonts&) = delete;
  // The texts drawn since the last call, and the alpha of each.
  std::vector<std::pair<std::u16string, std::uint32_t>> take() {
    std::vector<std::pair<std::u16string, std::uint32_t>> out;
    // Reads the plain font's draws, in drawing order: title, then description. The low byte of a
    // colour is its alpha.
    for (const TextFont::Draw& d : fontSlots.activeFonts[0].plain->draws)
      out.emplace_back(d.text, d.colour & 0xFF);
    // Emptied on each call, so that a caller sees just what was drawn since the last one. The
    // outlined font's draws are dropped unread.
    fontSlots.activeFonts[0].plain->draws.clear();
    fontSlots.activeFonts[0].outlined->draws.clear();
    return out;
  }

 private:
  FontSlot kept_;
};

class PickupNotice : public ::testing::Test {
 protected:
  void SetUp() override {
    itemTables.itemTextTable[400] = {u"ITEM_400", u"Spare Coil", u"Jumps go higher.", u""};
    // A notice shown now with the usual 4000 ms runs out at 14000; the fade tests count from this.
    gameClocks.gameClock = 10000;
  }
  void TearDown() override {
    itemTables.itemTextTable.clear();
    pickupDisplay.shownItem = 0;
    pickupDisplay.shownKey.clear();
    // With both at zero the time left is not above zero for a clock past zero, so the notice
    // counts as over.
    pickupDisplay.start = pickupDisplay.duration = 0;
    pickupDisplay.title.clear();
    pickupDisplay.description.clear();
  }
};

// A null key and an empty key both leave the item's own description in place. Item 401 has no
// record and gets empty texts instead of an error, and 850 is the one id that stays for 2000 ms.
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
  // show ignores its second and third arguments; the key alone makes the difference here.
  pickupDisplay.show(400, true, 2, "ogsloading");
  EXPECT_EQ(pickupDisplay.description, textByKey("ogsloading")) << "a key's text replaces the description";
}

TEST_F(PickupNotice, ALanguageChangeRebuildsTheShownTexts) {
  RecordedNoticeFonts fonts;
  pickupDisplay.layout(1920, 1080);
  pickupDisplay.show(400, false, 0, nullptr);
  // show copies the texts, so a changed record reaches the notice only through refreshTexts.
  itemTables.itemTextTable[400].name = u"Bobine";
  itemTables.itemTextTable[400].description = u"Les sauts montent.";
  pickupDisplay.refreshTexts();
  pickupDisplay.draw();
  using Drawn = std::vector<std::pair<std::u16string, std::uint32_t>>;
  // The description is drawn as the wrap leaves it, a space after each line.
  EXPECT_EQ(fonts.take(), (Drawn{{u"Bobine", 255}, {u"Les sauts montent. ", 255}}));
}

// The fade covers the last 500 ms. At 13500 exactly 500 are left, which is still 255; at 13750 it
// is 255 * 250 / 500 = 127.5, cut to 127; at 14000 nothing is left and the alpha is 0.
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
  gameClocks.gameClock = 12000;
  pickupDisplay.draw();  // no fonts loaded: nothing to draw with, nothing breaks

  // The name over the description, drawn with the fade until the time is up.
  RecordedNoticeFonts fonts;
  // Sets the boxes and the wrap width that draw uses: 1920 / 2 / 12 = 80 characters, so the
  // description stays on one line.
  pickupDisplay.layout(1920, 1080);
  using Drawn = std::vector<std::pair<std::u16string, std::uint32_t>>;
  const struct {
    double clock;
    Drawn drawn;
  } draws[] = {{12000, {{u"Spare Coil", 255}, {u"Jumps go higher. ", 255}}},
               {13750, {{u"Spare Coil", 127}, {u"Jumps go higher. ", 127}}},
               {14000, {}}};
  for (const auto& c : draws) {
    gameClocks.gameClock = c.clock;
    pickupDisplay.draw();
    // The empty list at 14000 shows that draw returns before reaching the fonts once the alpha is
    // 0.
    EXPECT_EQ(fonts.take(), c.drawn) << c.clock;
  }
}

// At 640x360 the band is 320 wide from x 160. The title starts at 223.2 and is 22 high, and the
// description runs from 245.2 to 290.2, inside the screen; the wrap is 320 / 12 = 26 characters.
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
