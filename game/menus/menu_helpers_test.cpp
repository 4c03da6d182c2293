/*
 * Exercises the menu helpers on a fixture's menu, mostly with tables of inputs and expected
 * results. The helpers read process-wide state such as the options, unlock flags, item lists and
 * skulls, so the tests write those globals directly before each call. Several tests register a
 * restoring action first, so that later tests do not inherit their values. Layout figures assume a
 * 1920x1080 screen.
 */
#include <gtest/gtest.h>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/test_support.h"
#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "platform/testing/restore.h"

namespace {
using menu_testing::MenuTest;

using OptionRows = MenuTest;

// Covers the plain formats together with the refusals. A refused value must return false, which is
// a different outcome from the fallback text checked in the next test.
TEST_F(OptionRows, ValueTexts) {
  struct Case {
    int id;
    double value;
    const char16_t* text;  // null: the row keeps its text
  };
  const Case cases[] = {
      {2, 50, u"50%"},
      {3, 100, u"100%"},
      {9, 1.0, u"100%"},
      {8, 0.5, u"50%"},
      {7, 45.9, u"45%"},
      {32, 70, u"70%"},
      {53, 12, u"12"},
      {62, 3, u"3"},
      {34, 1, u"PS4"},
      {34, 7, nullptr},
      {17, 5, nullptr},
      {23, 4, u"English"},
      {99, 0, nullptr},
      {13, 0, nullptr},
      // The developer rows: level load types, sound and boss tests (0 shows 1).
      {39, 8, u"Completed Levels Only"},
      {39, 11, nullptr},
      {49, 2, u"Vazazidor"},
      {49, 6, nullptr},
      {51, 0, u"Zen"},
      {51, 1, u"Zen"},
      {51, 4, u"Echo"},
      {51, 12, nullptr},
  };
  for (const Case& c : cases) {
    // Ids past the option range are not stored, since that would write outside the array, but they
    // are still passed to the call below to check its own range test.
    if (c.id < Options::kOptionIds) options.working[static_cast<std::size_t>(c.id)] = c.value;
    std::u16string text;
    EXPECT_EQ(optionValueText(c.id, text), c.text != nullptr) << c.id;
    if (c.text) {
      EXPECT_EQ(text, c.text) << c.id;
    }
  }
}

TEST_F(OptionRows, LookedUpTextsAndDisplayModes) {
  // Without text tables the lookups show the tables' fallback.
  const std::u16string fallback = menuTextById(52);
  std::u16string text;
  // The option has four texts, so 7 lies beyond them and must show the fallback while still
  // returning true.
  options.working[1] = 7;
  ASSERT_TRUE(optionValueText(1, text));
  EXPECT_EQ(text, fallback);
  options.working[67] = 2;
  ASSERT_TRUE(optionValueText(67, text));
  // Compared with the lookup itself and not with a literal, so the check holds whatever the text
  // table contains.
  EXPECT_EQ(text, textByKey("ossmakerwildwest"));
  zarn::testing::GameFolderOf<zarn::testing::CorePlatform> game;
  // Two modes make index 1 the last, which is what the stored 9 has to be clamped to.
  game.testPlatform().setDisplayModes({{1280, 720}, {1920, 1080}});
  options.working[0] = 9;  // beyond the list: the last mode
  ASSERT_TRUE(optionValueText(0, text));
  EXPECT_EQ(text, u"1920x1080");
}

// The call is expected to change the option as well as report it, hence the checks on both the
// working and the applied value.
TEST_F(OptionRows, AControllerThatWentAwayResetsTheOption) {
  options.working[55] = options.applied[55] = 2;  // no controller is connected
  std::u16string text;
  ASSERT_TRUE(optionValueText(55, text));
  EXPECT_EQ(text, u"0: " + menuTextById(63));
  EXPECT_EQ(options.working[55], 0);
  EXPECT_EQ(options.applied[55], 0);
}

TEST(Seeds, Base36BothWays) {
  struct Case {
    const char* text;
    std::uint64_t seed;
  };
  // "A" shows that capitals count as digit 0, and the 21-character text is one longer than the
  // parser accepts.
  for (const Case& c : {Case{"z", 35}, Case{"10", 36}, Case{"A", 0}, Case{"zz", 1295}, Case{"", 0},
                        Case{"123456789012345678901", 0}})
    EXPECT_EQ(parseSeedBase36(c.text), c.seed) << c.text;
  EXPECT_EQ(seedToBase36(36), "10");
  EXPECT_EQ(seedToBase36(0), "");
  // The last value is the largest 64-bit number, which proves that the round trip loses nothing at
  // the top of the range.
  for (std::uint64_t seed : {1ULL, 1234567890123ULL, 18446744073709551615ULL})
    EXPECT_EQ(parseSeedBase36(seedToBase36(seed)), seed);
  MenuContainer m;
  m.setSeedText("abcdefghijklmnopqrstuvwxyz");
  // Of the 26 letters the first 19 remain, a to s.
  EXPECT_EQ(m.seedText, "abcdefghijklmnopqrs");
  m.seedText.clear();
  MenuElement field(0, 0, 10, 10, 1, 48, 0);
  m.selectedElement = &field;
  // Twenty-five keystrokes are six more than the field takes, so the limit is reached by typing as
  // well as by setSeedText.
  for (int i = 0; i < 25; ++i) {
    m.inputHandled = false;
    m.typeKey(30, false);
  }
  EXPECT_EQ(m.seedText.size(), 19u);  // the field holds 19 characters
}

TEST_F(OptionRows, PromptRowsAt1080) {
  menu().addPromptRows(false);
  // Two prompts of two elements each: the accept text, its glyph, the back text, its glyph.
  ASSERT_EQ(menu().elements.size(), 4u);
  const MenuElement& accept = *menu().elements[0];
  EXPECT_NEAR(accept.x, 1694.4, 1e-3);
  EXPECT_NEAR(accept.y, 901.125, 1e-3);
  EXPECT_NEAR(accept.width, 135, 1e-3);
  EXPECT_NEAR(accept.height, 67.5, 1e-3);
  // The glyph starts where the text box ends: 1694.4 + 135 = 1829.4.
  EXPECT_NEAR(menu().elements[1]->x, 1829.4, 1e-3);
  EXPECT_NEAR(menu().elements[2]->y, 955.125, 1e-3);
  // Bits 2 and 4 must be set and 0x20 clear, which shows that the alignment was replaced and the
  // vertical centring applied.
  EXPECT_EQ(accept.label->flags & (2 | 4 | 0x20), 2 | 4);
  menu().addPromptRows(false);  // once a page
  EXPECT_EQ(menu().elements.size(), 4u);
  reset(1920, 1080);
  menu().addPromptRows(true);
  // Only the back pair is left when accept is suppressed.
  EXPECT_EQ(menu().elements.size(), 2u);
  EXPECT_EQ(menu().elements[0]->label->name, "back");
}

TEST_F(OptionRows, TheShownPlayer) {
  sPlayer a, b;
  a.setNumber(0);
  b.setNumber(1);
  a.character = 2;
  b.character = 3;
  std::vector<sPlayer*> both{&a, &b}, first{&a};
  menu().menuOwner = 1;
  // Owner 1 gets the second player here. With the shorter list below no index matches and there is
  // no second entry, so the choice falls back to the first player.
  menu().setPickups(both);
  EXPECT_EQ(menu().menuCharacter, 3);
  menu().setPickups(first);
  EXPECT_EQ(menu().menuCharacter, 2);
  menu().setPickups({});
  EXPECT_EQ(menu().menuCharacter, 2);  // kept; the error is logged
}

TEST_F(OptionRows, TheShownPlayersSlotsAndEquipment) {
  sPlayer p;
  p.weaponSlots = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  p.slotItems = {21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  p.items = {5};
  p.inventory = {{7, true}};
  std::vector<sPlayer*> list{&p};
  // Filling with -1 makes untouched entries visible, since the code under test writes 0 for a
  // missing item and never -1 on its own.
  menu().slotItems.fill(-1);
  menu().equipment.fill(-1);
  p.character = 4;  // the first nine entries, the other way round
  menu().setPickups(list);
  EXPECT_EQ(menu().slotItems[0], 21);
  EXPECT_EQ(menu().slotItems[8], 29);
  EXPECT_EQ(menu().equipment[8], 9);
  // Character 4 stops after nine entries, so entry 9 still carries the mark.
  EXPECT_EQ(menu().slotItems[9], -1);
  EXPECT_EQ(menu().equipment[11], -1);
  p.character = 1;
  menu().setPickups(list);
  // The same player now feeds slotItems from weaponSlots, so entry 10 is the eleventh weapon and
  // no longer a mark.
  EXPECT_EQ(menu().slotItems[10], 11);
  EXPECT_EQ(menu().slotItems[11], 0);  // the power list has eleven entries
  EXPECT_EQ(menu().equipment[11], 32);
  // Compares addresses: the menu must refer to the player's own lists and not to copies.
  EXPECT_EQ(menu().playerItems, &p.items);
  EXPECT_EQ(menu().playerInventory, &p.inventory);
}

using PageHelpers = MenuTest;

TEST_F(PageHelpers, CaptionsOfTheSelection) {
  // Registered before any global is written, so the cleanup also runs if the test leaves early.
  const platform_testing::AtScopeEnd cleanUp([&] {
    runMarks.skulls = {};
    itemTables.itemListB.clear();
    itemTables.itemTextTable.clear();
    tapeRecords = {};
    unlockState = {};
  });
  unlockState = {};
  LoadoutItem& record = unlockState.loadoutItems[44];
  record.name = u"Spike boots";
  record.description = u"They grip.";
  runMarks.skulls[3].name = u"Frailty";
  runMarks.skulls[3].description = u"Less health.";
  // Index 1 of this list leads to item 412, whose texts are set on the next line. Index 0 and
  // indexes past the end lead to item 0.
  itemTables.itemListB = {0, 412};
  itemTables.itemTextTable[412] = {u"", u"Grater", u"Grates things.", u""};
  // Slot 2 of the first loadout is reached by a tab whose target page is 56, because the slots
  // start at page 54.
  menu().loadoutChoice[0][2] = &record;
  tapeRecords[2] = {true, true, u"Side A", u"Found in the vault.", "", 0};
  tapeRecords[3] = {false, true, u"Side B", u"Not heard yet.", "", 0};
  struct Case {
    int kind, value, index, targetPage;
    bool infoLoaded;
    const char16_t *name, *description;
  };
  const std::u16string locked = menuTextById(779);
  // The kinds are loadout tab 16, loadout record 17, tape 18, skull 19 and item cell 43. Kind 10
  // has no caption and must give two empty strings.
  const Case cases[] = {
      {16, 0, 0, 56, false, u"Spike boots", u"They grip."},
      {16, 0, 0, 55, false, u"", u""},  // slot 1 holds the empty record
      {17, 44, 0, 0, false, u"Spike boots", u"They grip."},
      {19, 3, 0, 0, true, u"Frailty", u"Less health."},
      {19, 3, 0, 0, false, u"Frailty", locked.c_str()},
      {43, 0, 1, 0, false, u"Grater", u"Grates things."},
      {43, 0, 5, 0, false, u"", u""},  // beyond the casual list: item 0, no texts
      {18, 2, 0, 0, false, u"Side A", u"Found in the vault."},
      {18, 3, 0, 0, false, u"Side B", locked.c_str()},  // not found yet
      {10, 0, 0, 0, false, u"", u""},
  };
  for (const Case& c : cases) {
    auto* e = menu().add<MenuElement>(0, 0, 10, 10, 1, c.kind, c.index);
    e->value = c.value;
    e->targetPage = c.targetPage;
    // Set again for each case, because the flag lives in the shared skull table and not in the
    // element.
    runMarks.skulls[3].infoLoaded = c.infoLoaded;
    menu().selectedElement = e;
    EXPECT_EQ(menu().selectionName(), c.name) << c.kind;
    EXPECT_EQ(menu().selectionDescription(), c.description) << c.kind;
  }
  menu().selectedElement = nullptr;
  EXPECT_EQ(menu().selectionName(), u"");
}

TEST_F(PageHelpers, ChoiceOffers) {
  std::vector<ChoiceOption> offers(2);
  offers[0].itemId = 12;
  offers[1].itemId = 13;
  menu().setChoiceOptions(&offers);
  menu().setChoiceOptions(nullptr);  // keeps them
  ASSERT_EQ(menu().choiceOptions.size(), 2u);
  menu().chosenEntry = 1;
  EXPECT_EQ(menu().currentChoiceIndex(), 1);
  EXPECT_EQ(menu().currentChoiceOption().itemId, 13);
  menu().chosenEntry = 5;
  // Beyond the two offers the index falls back to 0 but the option comes back empty, so the two
  // accessors do not describe the same offer here.
  EXPECT_EQ(menu().currentChoiceIndex(), 0);
  const ChoiceOption empty = menu().currentChoiceOption();
  EXPECT_EQ(empty.itemId, 0);
}

TEST_F(PageHelpers, LoreEntriesByCategory) {
  const platform_testing::AtScopeEnd cleanUp([&] { unlockState = {}; });
  unlockState = {};
  unlockState.itemPoolFlags[10] = true;
  unlockState.discoveredItems[11] = true;
  unlockState.itemPoolFlags[12] = unlockState.discoveredItems[12] = true;
  // Entry 520 separates the two tables: categories 0 and 2 read only the pool flag and see it,
  // while category 4 also needs the discovered flag and refuses.
  unlockState.itemPoolFlags[520] = true;  // beyond the discovered flags' 512
  struct Case {
    int category, entry;
    bool unlocked;
  };
  // Categories 6, 7 and -1 lie outside the known six and count every entry as unlocked. Entries
  // 600 and 1024 have no flag set and stay locked.
  const Case cases[] = {{0, 10, true},   {0, 11, false},  {2, 10, true},   {1, 11, true},  {3, 10, false},
                        {5, 11, true},   {4, 10, false},  {4, 11, false},  {4, 12, true},  {6, 99, true},
                        {7, 0, true},    {-1, 0, true},   {0, 600, false}, {0, 520, true}, {2, 520, true},
                        {4, 520, false}, {0, 1024, false}};
  for (const Case& c : cases) {
    menu().dataBankCategory = c.category;
    EXPECT_EQ(isLoreEntryUnlocked(c.entry), c.unlocked) << c.category << " " << c.entry;
  }
}

TEST_F(PageHelpers, LobbyRows) {
  // Builds the eight caption and button pairs by hand, all of kind 12, so that a change of kind
  // below can only come from the fill.
  for (int i = 0; i < 8; ++i) {
    menu().add<MenuElement>(1, 12, 1000 + i, "", u"", u"", 0, 0, 0, 0, 10, 10);
    menu().add<MenuElement>(1, 12, 2000 + i, "", u"", u"", 0, 0, 0, 0, 10, 10);
  }
  std::vector<LobbyEntry> three{{1, u"ann"}, {2, u"bo"}, {3, u"cy"}};
  menu().fillLobbyRows(three);
  const std::u16string host = menuTextById(864);
  EXPECT_EQ(menu().findByIndex(1000)->label->display, host + u": ann");
  EXPECT_EQ(menu().findByIndex(1002)->label->display, host + u": cy");
  EXPECT_EQ(menu().findByIndex(1003)->label->display, u"");
  // Three lobbies turn buttons 2000 to 2002 into kind 10, and 2003 keeps the kind it was built
  // with.
  EXPECT_EQ(menu().findByIndex(2002)->kind, 10);
  EXPECT_EQ(menu().findByIndex(2003)->kind, 12);
  EXPECT_EQ(menu().selectedElement, menu().findByIndex(2000));
  // Filling again with nothing has to replace the host line and take back the selection made by
  // the first fill.
  menu().fillLobbyRows({});
  EXPECT_EQ(menu().findByIndex(1000)->label->display, menuTextById(863));
  EXPECT_EQ(menu().selectedElement, nullptr);
  // Answers reach the page only while page 66 shows.
  menu().currentPage = 24;
  // The mark reveals whether a page was opened. It must survive both refused calls, the one on the
  // wrong page and the one with a null list.
  menu_testing::placePageMark();
  menu().showLobbyList(&three);
  menu().currentPage = 66;
  menu().showLobbyList(nullptr);
  EXPECT_TRUE(menu_testing::pageMarkStands());
  menu().showLobbyList(&three);
  EXPECT_EQ(menu().currentPage, 67);
}

TEST_F(PageHelpers, WaitSpinnerAndCasualPicks) {
  const platform_testing::AtScopeEnd cleanUp([&] { menuFlags.multiPlayer = false; });
  menu().addWaitSpinner();
  ASSERT_EQ(menu().elements.size(), 1u);
  const MenuElement& spinner = *menu().elements[0];
  // The offset from the centre is taken from the height: 0.48 * 1080 = 518.4, added to half of
  // 1920.
  EXPECT_FLOAT_EQ(spinner.x, 960 + 0.48f * 1080);
  EXPECT_FLOAT_EQ(spinner.y, 0.8f * 1080);
  EXPECT_FLOAT_EQ(spinner.width, 135);
  EXPECT_EQ(spinner.kind, 12);
  EXPECT_TRUE(spinner.animationsFrozen);
  struct Case {
    bool several, online;
    std::vector<int> after;
  };
  // Item 12 is a pick that neither rule touches. With both conditions true, 406 appears twice and
  // is not merged.
  const Case cases[] = {{false, false, {431, 475, 12}},
                        {true, false, {406, 475, 12}},
                        {false, true, {431, 406, 12}},
                        {true, true, {406, 406, 12}}};
  for (const Case& c : cases) {
    menuFlags.multiPlayer = c.several;
    menu().casualStartItems = {431, 475, 12};
    menu().adjustCasualPicks(c.online);
    EXPECT_EQ(menu().casualStartItems, c.after);
  }
}

TEST_F(PageHelpers, SmallAccessors) {
  auto* e = menu().add<MenuElement>(1, 10, 0, "", u"x", u"", 0, 0, 0, 0, 10, 10);
  struct Font {
    void (MenuElement::*set)();
    int slot, size1080, size720;
  };
  // The smaller sizes follow from scaling by 720 / 1080 and dropping the fraction: 56 gives 37.33
  // and so 37, 22 gives 14.67 and so 14.
  for (const Font& f :
       {Font{&MenuElement::setFontHuge, 3, 56, 37}, Font{&MenuElement::setFontLarge, 7, 48, 32},
        Font{&MenuElement::setFontTiny, 6, 13, 8}, Font{&MenuElement::setFontMedium, 5, 22, 14}}) {
    (e->*f.set)();
    EXPECT_EQ(e->label->font, f.slot);
    EXPECT_EQ(labelTextSize(e->label->font, 1080), f.size1080);
    EXPECT_EQ(labelTextSize(e->label->font, 720), f.size720);
  }
  EXPECT_TRUE(e->largeText);
  e->alignBottom();
  EXPECT_EQ(e->label->flags & 0x10, 0x10);
  e->setSubjectId(44);
  e->setSubjectB(3);
  EXPECT_EQ(e->subjectId(), 44);
  // setSubjectB is read back through the element's row field.
  EXPECT_EQ(e->row, 3);
  itemTables.itemListA = {4, 5};
  itemTables.itemListB = {6};
  EXPECT_EQ(itemListCount(), 2);
  EXPECT_EQ(itemListAt(1), 5);
  // Both lists answer 0 outside their range, at the end as well as for a negative index; captions
  // of item cells depend on this.
  EXPECT_EQ(itemListAt(2), 0);
  EXPECT_EQ(itemList2At(-1), 0);
  EXPECT_EQ(itemList2At(0), 6);
  // This test has no restoring action, so the shared lists are emptied by hand once they are no
  // longer needed.
  itemTables.itemListA.clear();
  itemTables.itemListB.clear();
  unlockState.loadoutBought[399] = true;
  // 399 is the last valid record number; 400 and -1 must read as 0 instead of leaving the table.
  EXPECT_EQ(unlockFlag(399), 1);
  EXPECT_EQ(unlockFlag(400), 0);
  EXPECT_EQ(unlockFlag(-1), 0);
  unlockState = {};
  EXPECT_EQ(toggleFlag(4), 1);
  EXPECT_EQ(toggleFlag(1000), 0);
  setMenuTime(86400 * 365);
  // 1970 has 365 days, so the time falls in 1971, and tm_year counts from 1900.
  EXPECT_EQ(breakDownTime(menuTime()).tm_year, 71);
}

}  // namespace
