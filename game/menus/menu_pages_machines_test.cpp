/*
 * Builds menu pages from hand-filled game globals and checks the elements that come out: the
 * choice ball (8), campaign map (80), upgrade index (81), skull page (83) and data bank pages
 * (102, 103, 105, 106). A test first writes its records into globals such as unlockState, runMarks
 * or itemTables, then calls openPage, which lays out the page from them, and reads the result back
 * through menuContainer. Because a page is built when it is opened, data changed afterwards shows
 * only once it is opened again or an activation rebuilds it. The shared fixture puts the globals
 * back between tests, and nested fixtures add the records their pages need.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/text_tables.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"
#include "game/menus/test_support.h"
#include "game/render/texture.h"
#include "game/render/ui_element.h"
#include "game/run/run_icons.h"
#include "game/run/run_rules.h"
#include "game/saves/campaign.h"
#include "game/saves/unlock_save.h"
#include "platform/testing/restore.h"

namespace {
using menu_testing::MenuTest;

// A texture that stands for nothing but its own address: the tests compare shared pointers to see
// which picture landed in which slot. It reports a size of 8 by 8, and lock returns null, so no
// pixels can be written through it.
struct FakeTexture : Texture {
  bool create(int, int, int, int) override { return true; }
  std::uint8_t* lock(int) override { return nullptr; }
  void unlock(int) override {}
  void getSize(int& w, int& h) override { w = h = 8; }
  void setDynamic(bool) override {}
  void onDeviceLost() override {}
  void onDeviceReset() override {}
};
using menu_testing::queuedSounds;

// Base fixture for these pages. Its helpers search the live element list on each call, so their
// results describe the page as it is at that moment; pointers kept from before a rebuild must be
// looked up again.
class MachinePages : public MenuTest {
 protected:
  menu_testing::KeyTexts texts{"helpready",  "msrank",   "menu_maxed",
                               "helplocked", "mslocked", "mslockedtaunt"};
  // The pages read process-wide globals, so whatever a test writes would leak into the next one. A
  // test that touches a global not listed here has to restore it itself, as several below do with
  // AtScopeEnd. The base TearDown runs last, after this fixture's own resets.
  void TearDown() override {
    itemTables.itemTextTable.clear();
    itemTables.foeTexts.clear();
    foeEncounterFlags = {};
    campaignMap.cells.clear();
    campaignMap.cellCounter = 0;
    campaign.slots = {};
    campaign.currentSlot = -1;
    unlockState.standardUpgrades.clear();
    unlockState.campaignUpgrades.clear();
    progressBanks.memoriaStandard = progressBanks.potentiaStandard = progressBanks.memoriaCampaign =
        progressBanks.potentiaCampaign = {};
    runMarks.skulls = {};
    uiTextures.itemIcons.clear();
    uiTextures.foeIcons = {};
    itemTables.itemCategoryTable = {};
    runRules.recentUnlock = 0;
    // A time this far in the past makes any unlock count as old, so a later test does not open the
    // data bank at a leftover foe.
    runRules.recentUnlockTime = -1e9;
    playMode.gameMode = 0;
    MenuTest::TearDown();
  }
  // Keeps the order in which the elements stand in the container; the tests rely on it when they
  // index the result by place.
  std::vector<const MenuElement*> ofKind(int kind) const {
    std::vector<const MenuElement*> out;
    for (const auto& e : menuContainer.elements)
      if (e->kind == kind) out.push_back(e.get());
    return out;
  }
  // Matches the label's internal name and not its visible text. Several elements may share a name,
  // so callers pick by position.
  std::vector<const MenuElement*> labelled(const std::string& name) const {
    std::vector<const MenuElement*> out;
    for (const auto& e : menuContainer.elements)
      if (e->label && e->label->name == name) out.push_back(e.get());
    return out;
  }
  // Returns the text of the first labelled element with this index. The marker string keeps "no
  // such element" apart from an element whose text is empty, which some tests expect.
  std::u16string shown(int value) const {
    for (const auto& e : menuContainer.elements)
      if (e->label && e->index == value) return e->label->display;
    return u"<none>";
  }
  // Returns null when nothing matches, which some tests use to prove an element is absent. The
  // pointer is not const because activate needs a mutable element.
  MenuElement* find(int kind, int index) const {
    for (const auto& e : menuContainer.elements)
      if (e->kind == kind && e->index == index) return e.get();
    return nullptr;
  }
};

TEST_F(MachinePages, TheChoiceBallListsItsOffersAndHandsTheChosenOneOn) {
  menu().openPage(8, false, true);
  EXPECT_TRUE(ofKind(10).empty()) << "no offers: title, header and hints only";
  EXPECT_EQ(labelled("header").size(), 1u);

  itemTables.itemTextTable = {{401, {u"", u"Ace", u"First.", u""}}};
  const std::vector<ChoiceOption> offers{401, 402, 403, 404, 405};
  menu().setChoiceOptions(&offers);
  // Opened a second time because the buttons are made while the page is built; the options set
  // just before would not appear on the page already open.
  menu().openPage(8, false, true);
  const auto buttons = ofKind(10);
  ASSERT_EQ(buttons.size(), 5u);
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    EXPECT_FLOAT_EQ(buttons[k]->x, 0.2f * 1920) << k;
    // At a height of 1080 the offers start at 270, 486, 702, 918 and 1134, so the last one lies
    // wholly past the bottom edge.
    EXPECT_FLOAT_EQ(buttons[k]->y, (0.25f + 0.2f * static_cast<float>(k)) * 1080) << k;
    EXPECT_EQ(buttons[k]->action, 115);
  }
  EXPECT_GE(buttons[4]->y, 1080.0f) << "the fifth offer starts below the screen";
  const auto names = labelled("itemName");
  ASSERT_EQ(names.size(), 5u);
  EXPECT_EQ(names[0]->label->display, u"Ace");
  EXPECT_EQ(labelled("itemDesc")[0]->label->display, u"First.");
  // Both texts of an offer carry the one value the page's text lookups use.
  EXPECT_EQ(names[0]->index, 1000);
  EXPECT_EQ(labelled("itemDesc")[0]->index, 1000);
  EXPECT_EQ(names[1]->label->display, u"") << "an item without texts";
  // Offer 402 had no record before the page was opened. Building its texts leaves one behind, so
  // code that tests the table for an id can get a different answer after this page.
  EXPECT_TRUE(itemTables.itemTextTable.contains(402)) << "the keyed lookup adds an empty record";

  // The const_cast is needed only because ofKind hands out const pointers. Button 1 is the second
  // offer, so the choice must resolve to item 402; the page closes to 0 while the chosen entry
  // stays readable.
  EXPECT_EQ(menu().activate(const_cast<MenuElement*>(buttons[1])), 115);
  EXPECT_EQ(menu().chosenEntry, 1);
  EXPECT_EQ(menu().currentPage, 0);
  EXPECT_EQ(menu().currentChoiceOption().itemId, 402);
}

TEST_F(MachinePages, TheCampaignMapShowsOneRowMoreThanTheLevelsClearedAtMostEight) {
  campaign.currentSlot = 0;
  campaignMap.campaignMapColumns = 3;
  itemTables.itemTextTable = {{610, {u"", u"Drill", u"Digs.", u""}}};
  // Thirty cells in three columns make ten rows, so in the later case the limit of eight rows cuts
  // the map and not a shortage of cells. Cells are numbered from 1 on the page: the one added at i
  // == 0 holds item 610 and is cell 1, and the flagged one at i == 1 is cell 2.
  for (int i = 0; i < 30; ++i) campaignMap.addCell(i == 0 ? 610 : 0, 40, i == 1);
  // Replaces the slot's level list with n levels that all carry the same flags, so n alone drives
  // the number of rows. The slot must be current for the page to see it, which is why currentSlot
  // is set first.
  auto levels = [](int n) {
    campaign.slots[0].levels.assign(static_cast<std::size_t>(n), CampaignLevel{});
    for (auto& l : campaign.slots[0].levels) l.flags = 4;
  };
  levels(2);
  menu().openPage(80, false, true);
  // Two levels give 2 + 1 = 3 rows, and 3 x 3 = 9 cells.
  EXPECT_EQ(ofKind(26).size(), 9u) << "three rows of three";
  EXPECT_EQ(menu().campaignMapCell, 1) << "cell 1 is selected when none was";
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->index, 1);
  EXPECT_EQ(shown(1000), u"Drill ($40)");
  EXPECT_EQ(shown(1001), u"Digs.");
  ASSERT_NE(find(26, 2), nullptr);
  EXPECT_FLOAT_EQ(find(26, 2)->slant, 1.0f);

  levels(12);
  menu().openPage(80, false, true);
  // Twelve levels would ask for 13 rows; the cap leaves 8 x 3 = 24 cells.
  EXPECT_EQ(ofKind(26).size(), 24u) << "never more than 8 rows";

  menu().campaignMapCell = 30;  // beyond the rows shown: the texts stay empty
  menu().openPage(80, false, true);
  // Cell 30 exists in the map data, so its price is still printed, but it is not among the 24
  // cells built and its name stays blank.
  EXPECT_EQ(shown(1000), u" ($40)");
  EXPECT_EQ(menu().activate(find(26, 5)), 125);
  EXPECT_EQ(menu().campaignMapCell, 5);
}

// Fixture with five upgrade entries, one for each way a row can look. Element indices follow the
// position in standardUpgrades, hidden entry included, while rankOf and costOf count only the rows
// shown. The maxed entry is therefore index 3 but row 2, and the locked one index 4 but row 3.
class MemoryIndex : public MachinePages {
 protected:
  void SetUp() override {
    MachinePages::SetUp();
    UnlockEntry fresh;  // never bought: its price in memoria
    // A first purchase costs the price in currencyItem. Once bought, the cost comes from levelStep
    // and is paid in upgradeCurrencyItem, so the two banks below are spent by different entries.
    fresh.upgrade = 0, fresh.available = true, fresh.price = 30, fresh.levelStep = 5, fresh.maxLevel = 3;
    fresh.currencyItem = 7, fresh.upgradeCurrencyItem = 852;
    UnlockEntry dear = fresh;  // bought once: 2 x 5 potentia, and only 4 banked
    dear.upgrade = 1, dear.bought = true, dear.level = 1;
    UnlockEntry hidden = fresh;
    hidden.upgrade = 4;
    UnlockEntry maxed = fresh;
    maxed.upgrade = 2, maxed.bought = true, maxed.level = 3;
    UnlockEntry locked = fresh;
    locked.upgrade = 3, locked.available = false;
    // The order matters: the hidden entry sits in the middle so that a page mixing up list
    // positions and shown rows would fail the tests below.
    unlockState.standardUpgrades = {fresh, dear, hidden, maxed, locked};
    progressBanks.memoriaStandard.amount = 40;
    progressBanks.potentiaStandard.amount = 4;
  }
  // at() throws when the row does not exist, so a short page fails the test instead of reading
  // past the vector's end.
  const MenuElement* rankOf(std::size_t n) const { return labelled("upgrank").at(n); }
  const MenuElement* costOf(std::size_t n) const { return labelled("upgcost").at(n); }
};

TEST_F(MemoryIndex, RanksPricesAndColoursOfTheEntries) {
  menu().openPage(81, false, true);
  ASSERT_EQ(labelled("upgrank").size(), 4u) << "kind 4 is hidden";
  // The fresh, the once-bought and the maxed entry can be activated; the locked one has kind 12
  // instead and is left out of this count.
  EXPECT_EQ(ofKind(58).size(), 3u);
  ASSERT_NE(find(12, 4), nullptr) << "the entry that is not available is inert";
  EXPECT_EQ(rankOf(0)->label->display, textByKey("helpready"));
  EXPECT_EQ(costOf(0)->label->display, u"30");
  EXPECT_EQ(rankOf(1)->label->display, textByKey("msrank") + u": 1");
  // The entry is at level 1 with a step of 5, so the next level costs 2 x 5 = 10, more than the 4
  // banked.
  EXPECT_EQ(costOf(1)->label->display, u"10");
  EXPECT_TRUE(rankOf(1)->label->red && costOf(1)->label->red) << "not affordable";
  EXPECT_EQ(costOf(2)->label->display, textByKey("menu_maxed"));
  EXPECT_TRUE(costOf(2)->label->bronze && rankOf(2)->label->bronze);
  EXPECT_EQ(rankOf(3)->label->display, textByKey("helplocked"));
  EXPECT_TRUE(rankOf(3)->label->grey);
  EXPECT_FALSE(rankOf(0)->label->red || rankOf(0)->label->grey || rankOf(0)->label->bronze);
  // Six a row from a quarter of the width.
  const float t = menu().layout.tileSize;
  EXPECT_FLOAT_EQ(find(58, 1)->x, 1.4f * t + 0.25f * 1920);
  // The locked entry is fifth in the list but takes the fourth place, three steps of 1.4 tiles
  // from the start.
  EXPECT_FLOAT_EQ(find(12, 4)->x, 3 * 1.4f * t + 0.25f * 1920) << "the hidden entry takes no place";
  EXPECT_EQ(shown(1000), menuTextById(911 + 0)) << "nothing selected: entry 0";
  EXPECT_EQ(labelled("CWPN TITLE")[0]->label->display, u" x40");
  EXPECT_EQ(labelled("CWPN TITLE")[1]->label->display, u" x4");
}

TEST_F(MemoryIndex, IconsOfTheBankRowsCostsAndSkulls) {
  // The icons are looked up by item id, so the vector must reach index 852.
  uiTextures.itemIcons.resize(853);
  const auto memoria = std::make_shared<FakeTexture>(), potentia = std::make_shared<FakeTexture>();
  uiTextures.itemIcons[7] = memoria;
  uiTextures.itemIcons[852] = potentia;
  const auto skullIcon = std::make_shared<FakeTexture>();
  for (Skull& s : runMarks.skulls) s.icon = skullIcon;
  menu().openPage(81, false, true);  // lays the screen out
  const float t = menu().layout.tileSize;
  // Picks elements by the picture in slot 1, the normal look, and by exact width. The width tells
  // a bank row (half a tile) from a price coin (a quarter tile) that uses the same texture. Exact
  // float comparison works because the callers pass plain fractions of the same tile size.
  auto withPicture = [](const std::shared_ptr<Texture>& tex, float width) {
    std::vector<const MenuElement*> out;
    for (const auto& e : menuContainer.elements)
      if (e->textures[1] == tex && e->width == width) out.push_back(e.get());
    return out;
  };
  for (int page : {81, 83}) {
    menu().openPage(page, false, true);
    for (const auto& bank : {memoria, potentia}) {
      const auto row = withPicture(bank, 0.5f * t);
      ASSERT_EQ(row.size(), 1u) << page;
      EXPECT_EQ(row[0]->mode, 1) << page;
      EXPECT_EQ(row[0]->textures[0], nullptr) << "no picture while highlighted";
    }
  }
  // An entry shows the picture of its kind.
  const auto kindOne = std::make_shared<FakeTexture>();
  // Only the once-bought entry has kind 1, so exactly one element may carry this picture.
  unlockIcons[1] = kindOne;
  menu().openPage(81, false, true);
  std::vector<const MenuElement*> entries;
  for (const auto& e : menuContainer.elements)
    if (e->textures[1] == kindOne) entries.push_back(e.get());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_FLOAT_EQ(entries[0]->x, find(58, 1)->x);
  // TearDown does not touch unlockIcons, so the picture is taken out here.
  unlockIcons[1] = nullptr;
  const auto coins = withPicture(memoria, 0.25f * t);
  // These are the fresh and the locked entry. The hidden one has the same currency but gets no
  // row, and the once-bought one pays in potentia.
  ASSERT_EQ(coins.size(), 2u) << "the two entries never bought pay in memoria";
  for (const MenuElement* coin : coins) {
    EXPECT_EQ(coin->mode, 1);
    EXPECT_EQ(coin->textures[0], memoria) << "the coin in all three looks";
    EXPECT_EQ(coin->textures[2], memoria);
  }
  menu().openPage(83, false, true);
  const auto shownSkulls = withPicture(skullIcon, 0.5f * t);
  ASSERT_EQ(shownSkulls.size(), 8u);
  for (const MenuElement* e : shownSkulls) {
    EXPECT_EQ(e->mode, 3);
    EXPECT_EQ(e->textures[0], skullIcon) << "the skull in all three looks";
  }
}

TEST_F(MemoryIndex, BuyingRaisesTheRankAndRefusalsPlayTheirSound) {
  // The purchase below raises this notice and the fixture does not reset it; the guard clears it
  // even when an ASSERT leaves the test early.
  const platform_testing::AtScopeEnd cleanUp([&] { stationNotices.upgradeStationNotice = false; });
  menu().openPage(81, false, true);
  // Emptied before each activation so that the queue holds the sounds of that one action only.
  SoundSystem::resetState();
  EXPECT_EQ(menu().activate(find(58, 1)), 0);
  EXPECT_EQ(queuedSounds(), std::vector<int>{161}) << "10 potentia asked, 4 held";
  EXPECT_EQ(unlockState.standardUpgrades[1].level, 1);
  EXPECT_EQ(progressBanks.potentiaStandard.amount, 4);

  SoundSystem::resetState();
  // The entry is looked up afresh, since pointers from before an activation may belong to a page
  // that has been rebuilt.
  menu().activate(find(58, 0));
  EXPECT_EQ(queuedSounds(), (std::vector<int>{221, 351}));
  // The first purchase takes the full price from the memoria bank: 40 - 30 = 10.
  EXPECT_EQ(progressBanks.memoriaStandard.amount, 10);
  EXPECT_TRUE(stationNotices.upgradeStationNotice);
  EXPECT_NE(saveRecords.deferredActions[0], 0) << "the unlock save is asked for";
  // The page is rebuilt with the bought entry selected and its next price.
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->index, 0);
  EXPECT_EQ(rankOf(0)->label->display, textByKey("msrank") + u": 1");
  EXPECT_EQ(costOf(0)->label->display, u"10") << "2 x the step, now in potentia";
  EXPECT_EQ(shown(1001), menuTextById(931 + 0));

  SoundSystem::resetState();
  menu().activate(find(58, 3));
  // The refusal sound is the same as for a lack of currency, so the sound alone does not tell the
  // two cases apart.
  EXPECT_EQ(queuedSounds(), std::vector<int>{161}) << "a maxed entry";
  EXPECT_EQ(menu().activate(find(12, 4)), 0);
}

TEST_F(MemoryIndex, AnEmptyListLeavesBackgroundAndTitle) {
  unlockState.standardUpgrades.clear();
  for (int page : {81, 83}) {
    menu().openPage(page, false, true);
    // With no upgrade entries even the bank rows are left out, and this holds for the skull page
    // too, although its skulls are not part of that list.
    EXPECT_EQ(menu().elements.size(), 2u) << page;
  }
}

TEST_F(MemoryIndex, TheEntropyClusterListsItsSkullsAndKeepsTheChangedOneSelected) {
  // Every skull gets the same maximum, so skull 2 at level 2 cannot be raised and skull 7 at level
  // 1 can still be lowered.
  for (Skull& s : runMarks.skulls) s.maxLevel = 2;
  runMarks.skulls[7].level = 1;
  runMarks.skulls[2].level = 2;
  runMarks.skulls[7].name = u"Seven";
  menu().openPage(83, false, true);
  const auto plus = ofKind(20);
  ASSERT_EQ(plus.size(), 8u);
  EXPECT_EQ(ofKind(21).size(), 8u);
  const std::vector<int> listed{0, 2, 5, 7, 10, 11, 14, 16};
  // The index of a plus or minus is the skull's number in runMarks.skulls, not its place on the
  // page, so gaps in the numbers are expected.
  for (std::size_t n = 0; n < plus.size(); ++n) EXPECT_EQ(plus[n]->index, listed[n]);
  // Two columns, four rows.
  const float t = menu().layout.tileSize;
  // The list fills row by row: the second skull stands beside the first, and the eighth is in the
  // fourth row, three steps of 0.6 tiles down.
  EXPECT_FLOAT_EQ(plus[1]->x - plus[0]->x, 3.4f * t);
  EXPECT_FLOAT_EQ(plus[7]->y - plus[0]->y, 3 * 0.6f * t);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement, plus[0]) << "the first listed skull's plus";
  EXPECT_EQ(labelled("CWPN TITLE")[0]->label->display, u" +0%");

  SoundSystem::resetState();
  EXPECT_EQ(menu().activate(find(20, 2)), 0);
  EXPECT_EQ(queuedSounds(), std::vector<int>{161}) << "raising at the maximum";
  EXPECT_EQ(runMarks.skulls[2].level, 2);
  // A refused change must not ask for a save; only the lowering further down does.
  EXPECT_EQ(saveRecords.deferredActions[0], 0);

  SoundSystem::resetState();
  menu().activate(find(21, 7));
  EXPECT_EQ(queuedSounds(), std::vector<int>{169});
  EXPECT_EQ(runMarks.skulls[7].level, 0);
  EXPECT_NE(saveRecords.deferredActions[0], 0);
  ASSERT_NE(menu().selectedElement, nullptr);
  // The rebuild must keep the minus that was pressed, not just the same skull, so that pressing
  // again goes on lowering it.
  EXPECT_EQ(menu().selectedElement->kind, 21);
  EXPECT_EQ(menu().selectedElement->index, 7);
  EXPECT_EQ(shown(1000), u"Seven");
  int highlighted = 0;
  // State 0 is the highlighted look. Building the page highlights the first plus, so moving the
  // selection to the changed skull has to undo that.
  for (const auto& e : menu().elements) highlighted += e->state == 0 ? 1 : 0;
  EXPECT_EQ(highlighted, 1) << "the first plus went back to normal";
  stationNotices.modifierStationNotice = false;

  playMode.gameMode = 5;
  // In game mode 5 the page works from the campaign list. It is filled here because an empty list
  // would leave the page with a background and title only.
  unlockState.campaignUpgrades = unlockState.standardUpgrades;
  menu().openPage(83, false, true);
  EXPECT_EQ(ofKind(20).size(), 7u);
  EXPECT_EQ(find(20, 0), nullptr) << "no skull 0 in the campaign";
}

class DataBank : public MachinePages {
 protected:
  void SetUp() override {
    MachinePages::SetUp();
    // A fixed clock well above zero lets the tests place an unlock several thousand units in the
    // past without going negative.
    gameClocks.gameClock = 50000;
  }
  std::vector<const MenuElement*> tabs() const {
    std::vector<const MenuElement*> out;
    for (const auto& e : menuContainer.elements)
      if (e->kind == 44) out.push_back(e.get());
    return out;
  }
};

TEST_F(DataBank, TheCategoryPageOpensTheChosenCategory) {
  menu().dataBankCategory = 2;
  menu().openPage(102, false, true);
  ASSERT_EQ(tabs().size(), 6u);
  // The stored category is also the tab's place here, so category 2 selects the third tab and
  // activating the fifth stores 4.
  EXPECT_EQ(menu().selectedElement, tabs()[2]);
  menu().dataBankTabFlag = true;
  menu().activate(const_cast<MenuElement*>(tabs()[4]));
  EXPECT_EQ(menu().currentPage, 103);
  EXPECT_EQ(menu().dataBankCategory, 4);
  EXPECT_FALSE(menu().dataBankTabFlag);
  EXPECT_EQ(ofKind(45).size(), 29u) << "the weapons list: 13 + 9 + 1 + 6 ids";
}

TEST_F(DataBank, TabsLeaveTheFoesOutInOtherLanguages) {
  menu().dataBankCategory = 4;
  menu().openPage(103, false, true);
  // Copied into locals, so the same measures serve both checks although the page is rebuilt in
  // between.
  const float q = menu().layout.slotSize, pad = menu().layout.pad, left = menu().layout.panelLeft;
  ASSERT_EQ(tabs().size(), 8u);
  EXPECT_FLOAT_EQ(tabs()[0]->x, left + q + 5 * (q + pad));
  EXPECT_EQ(menu().selectedElement->kind, 45) << "the first entry takes the selection from the tab";
  EXPECT_EQ(tabs()[4]->state, 0) << "the tab stays highlighted";
  // Six tabs remain of eight, and the row begins at place 6 instead of 5.
  options.language = 2;
  menu().openPage(103, false, true);
  ASSERT_EQ(tabs().size(), 6u);
  EXPECT_FLOAT_EQ(tabs()[0]->x, left + q + 6 * (q + pad)) << "one place right";
}

TEST_F(DataBank, ColumnsAndCellSizesByCategory) {
  // Opened only so that the layout measures are worked out before they are read.
  menu().openPage(102, false, true);
  const float q = menu().layout.slotSize, pad = menu().layout.pad, left = menu().layout.panelLeft;
  // Twelve item ids, 600 to 611, are put into one table category; the last check of this test
  // expects exactly these on the page for data bank category 1.
  for (int id = 600; id < 612; ++id) itemTables.itemCategoryTable[static_cast<std::size_t>(id)] = 5;
  struct Case {
    int category, kind, columns;
    float size;
  };
  for (const Case& c :
       {Case{1, 45, 4, q}, Case{4, 45, 10, 0.8f * q}, Case{7, 46, 2, 1.81f * q}, Case{6, 46, 4, q}}) {
    menu().dataBankCategory = c.category;
    menu().openPage(103, false, true);
    const auto cells = ofKind(c.kind);
    // Guards the indexing below: there must be at least one cell in the second row.
    ASSERT_GT(cells.size(), static_cast<std::size_t>(c.columns)) << c.category;
    EXPECT_FLOAT_EQ(cells[0]->width, c.size) << c.category;
    // The checks together pin the column count. The cell at place `columns` is back at the first x
    // and lower down, while the one before it is still level with the first cell. With 4 columns,
    // cell 4 starts row two and cell 3 ends row one.
    EXPECT_FLOAT_EQ(cells[static_cast<std::size_t>(c.columns)]->x, cells[0]->x) << c.category;
    EXPECT_GT(cells[static_cast<std::size_t>(c.columns)]->y, cells[0]->y) << c.category;
    EXPECT_FLOAT_EQ(cells[static_cast<std::size_t>(c.columns - 1)]->y, cells[0]->y) << c.category;
    if (c.kind == 45) {
      EXPECT_FLOAT_EQ(cells[0]->x, left + q + pad) << c.category;
    }
  }
  menu().dataBankCategory = 1;
  menu().openPage(103, false, true);
  EXPECT_EQ(ofKind(45).size(), 12u) << "the core parts of the item table";
}

TEST_F(DataBank, ARecentFoeOpensItsCategoryOnce) {
  itemTables.foeTexts = {{17, {u"", u"Owl", u"", u"Hoots."}}};
  foeEncounterFlags[17] = true;
  // Foes 15 and 17 share one texture on purpose: foe 15 not showing it proves that the choice
  // depends on the encounter flag and not on a missing icon.
  uiTextures.foeIcons[15] = uiTextures.foeIcons[17] = std::make_shared<FakeTexture>();
  runRules.recentUnlock = 17;
  // An age of 6000 still counts as recent, while 7000 further down does not, so the limit lies
  // between the two.
  runRules.recentUnlockTime = gameClocks.gameClock - 6000;
  menu().openPage(103, false, true);
  EXPECT_EQ(menu().dataBankCategory, 7);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->kind, 46);
  // The entries of this category start at foe 15, so foe 17 is at place 2. Pictures are found by
  // that place, while subjectId gives the foe's own number.
  EXPECT_EQ(menu().selectedElement->subjectId(), 17) << "the third boss";
  EXPECT_EQ(shown(1000), u"Owl");
  EXPECT_EQ(shown(1001), u"Hoots.");
  // Boss 17 was met: its picture; boss 15 not: the question mark.
  EXPECT_EQ(find(12, 2)->textures[1], uiTextures.foeIcons[17]);
  EXPECT_NE(find(12, 0)->textures[1], uiTextures.foeIcons[15]);
  menu().openPage(103, false, true);
  EXPECT_EQ(menu().dataBankCategory, 7) << "the category stays";
  // The unlock is unchanged and no older, but it steers the page only once; the selection falls
  // back to the first entry, which was never met and so shows the locked texts.
  EXPECT_EQ(menu().selectedElement->subjectId(), 15) << "the first entry this time";
  EXPECT_EQ(shown(1000), textByKey("mslocked"));
  EXPECT_EQ(shown(1001), textByKey("mslockedtaunt"));

  runRules.recentUnlock = 3;
  runRules.recentUnlockTime = gameClocks.gameClock - 7000;  // too old
  menu().openPage(103, false, true);
  EXPECT_EQ(menu().dataBankCategory, 7);
}

TEST_F(DataBank, AFoeShowsTheLoreOfEachVariantMet) {
  itemTables.foeTexts = {
      {2, {u"", u"Bat", u"", u"Flies."}}, {26, {u"", u"", u"", u"Faster."}}, {50, {u"", u"", u"", u"Gone."}}};
  foeEncounterFlags[2] = foeEncounterFlags[26] = true;
  menu().dataBankCategory = 6;
  menu().dataBankEntry = 0;
  runRules.recentUnlock = 2;
  runRules.recentUnlockTime = gameClocks.gameClock;
  menu().openPage(103, false, true);
  EXPECT_EQ(menu().selectedElement->subjectId(), 2);
  EXPECT_EQ(shown(1001), u"Flies.\n\nFaster.") << "variant 50 not met";
}

TEST_F(DataBank, AnItemWithoutTextsAndTheCollections) {
  const platform_testing::AtScopeEnd cleanUp([&] { tapeRecords = {}; });
  menu().dataBankCategory = 4;
  // Both flags are set for item 14 while its text record is absent, so the page must fall back to
  // its error texts and not to the locked ones.
  unlockState.itemPoolFlags[14] = true;
  unlockState.discoveredItems[14] = true;
  menu().openPage(103, false, true);
  EXPECT_EQ(menu().selectedElement->subjectId(), 14);
  EXPECT_EQ(shown(1000), u"NAME ERROR");
  EXPECT_EQ(shown(1001), u"DESC ERROR TOO :|");
  menu().dataBankCategory = 9;
  menu().openPage(103, false, true);
  EXPECT_EQ(labelled("CWPN TITLE").size(), 1u);
  bool nyi = false;
  for (const auto& e : menu().elements) nyi |= e->label && e->label->display == u"NYI";
  EXPECT_TRUE(nyi);
  EXPECT_TRUE(ofKind(45).empty());

  // Seven tapes are enough to spill into a second row of six. One of them is unlocked, which
  // leaves six to be covered by a lock.
  for (int i : {3, 4, 9, 10, 11, 12, 13}) tapeRecords[static_cast<std::size_t>(i)].listed = true;
  tapeRecords[4].unlocked = true;
  menu().openPage(105, false, true);
  const auto cells = ofKind(18);
  ASSERT_EQ(cells.size(), 7u);
  EXPECT_EQ(cells[0]->subjectId(), 3);
  EXPECT_EQ(menu().selectedElement, cells[0]);
  EXPECT_FLOAT_EQ(cells[6]->x, cells[0]->x) << "six a row";
  // The locks are kept in topElements, apart from the cells, so searches through the normal
  // element list do not find them.
  EXPECT_EQ(menu().topElements.size(), 6u) << "a lock over every tape not found";
}

TEST_F(DataBank, TheLoadoutCollectionListsTheOwnedItems) {
  // Takes a copy of the whole state, since the loadout arrays are not reset by the fixture. It is
  // declared before the guard because locals are destroyed in reverse order, so the copy still
  // exists when the guard restores from it.
  const UnlockState saved = unlockState;
  const platform_testing::AtScopeEnd cleanUp([&] { unlockState = saved; });
  for (int id : {0, 5, 9, 12}) {
    auto& item = unlockState.loadoutItems[static_cast<std::size_t>(id)];
    item.enabled = true;
    unlockState.loadoutUnlocked[static_cast<std::size_t>(id)] = true;
  }
  // Of the four items prepared, 9 drops out by its requirement and 12 by not being owned. Item 0
  // also has an unmet requirement but is listed regardless, which leaves 0 and 5.
  unlockState.loadoutItems[0].requirement[6] = 3;  // record 0 fails, yet comes first
  unlockState.loadoutItems[9].requirement[6] = 1;  // needs more than none
  unlockState.loadoutUnlocked[12] = false;         // not owned
  menu().openPage(106, false, true);
  const auto cells = ofKind(17);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0]->subjectId(), 0);
  EXPECT_EQ(cells[1]->subjectId(), 5);
  EXPECT_EQ(menu().selectedElement, cells[0]);
}
}  // namespace
