/*
 * Opens the pages between the main menu and a run, and the chunk editor's pages, and compares what
 * they built with the campaign slots, tape records and texts that the test filled in first.
 * Selectable elements are checked as triples of kind, target page and action, the panes by their
 * label names, and the file select also by its positions on a 1920 by 1080 screen. One test goes
 * further and takes the collected tapes through the unlock save on disk and back. The slots,
 * records and texts are globals, which the fixture resets around the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/core/test_support.h"
#include "game/core/text_tables.h"
#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"
#include "game/run/run_icons.h"
#include "game/run/run_rules.h"
#include "game/saves/campaign.h"
#include "game/saves/unlock_save.h"
#include "platform/testing/restore.h"

namespace {
using menu_testing::MenuTest;

// Keyed texts of the pages, so that each shown text names its key.
class StartPages : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // Taken after the base set-up and put back before the base teardown, so the base class finds
    // its own table at both ends.
    saved = textTable.liveByKey;
    // The string is built from a range of chars, each widened to char16_t, which keeps the text
    // equal to its key as these keys are plain ASCII.
    for (const char* key : {"standard_mode", "standard_mode_desc", "mega_mode", "menu_newfile", "mslocked",
                            "mslockedtaunt", "menu_editorlink_waiting", "menu_editorlink_failed",
                            "ms_makerwarntitle", "ossmakermode", "ms_makerwarn"})
      textTable.liveByKey[key] = std::u16string(key, key + std::char_traits<char>::length(key));
    for (auto& s : campaign.slots) s = {};
    // With the slots held, the page shows the slots and the file mask that a test writes by hand.
    campaign.slotsHeld = true;
    campaign.slotFileMask = 0;
    tapeRecords = {};
  }
  void TearDown() override {
    textTable.liveByKey = saved;
    for (auto& s : campaign.slots) s = {};
    campaign.slotsHeld = false;
    campaign.slotFileMask = 0;
    tapeRecords = {};
    MenuTest::TearDown();
  }
  // Indices are not unique: on the file select the row numbers and the new-file texts share 1000.
  // All labelled matches are returned, in build order.
  std::vector<const MenuElement*> withIndex(int index) const {
    std::vector<const MenuElement*> out;
    for (const auto& e : menu().elements)
      if (e->index == index && e->label) out.push_back(e.get());
    return out;
  }
  // The name is checked as well as the index, since 1000 is also used by labels that are no pane.
  // A missing pane gives "-", which cannot be mistaken for an empty text.
  std::u16string paneText(int index) const {
    for (const auto& e : menu().elements)
      if (e->index == index && e->label && (e->label->name == "TAPE TITLE" || e->label->name == "TAPE DESC"))
        return e->label->text;
    return u"-";
  }
  // The selectable elements in order: kind, target page, action.
  std::vector<std::array<int, 3>> choices() const {
    std::vector<std::array<int, 3>> out;
    for (const auto& e : menu().elements)
      if (!e->isUnselectable()) out.push_back({e->kind, e->targetPage, e->action});
    return out;
  }
  MenuContainer& menu() const { return menuContainer; }
  TextTable::KeyedTexts saved;
};

TEST_F(StartPages, TheTwoModeSelectsDifferInTheStandardActionAndTheCampaignTarget) {
  struct Case {
    int page, standardAction, megaTarget;
  } cases[] = {{27, 78, 29}, {28, 79, 30}};
  for (const Case& c : cases) {
    menu().openPage(c.page, false, true);
    SCOPED_TRACE(c.page);
    ASSERT_EQ(choices().size(), 2u);
    EXPECT_EQ(choices()[0], (std::array<int, 3>{10, 0, c.standardAction}));
    EXPECT_EQ(choices()[1], (std::array<int, 3>{10, c.megaTarget, 0}));
    ASSERT_NE(menu().selectedElement, nullptr);
    EXPECT_EQ(menu().selectedElement->action, c.standardAction);
    EXPECT_EQ(menu().selectedElement->subjectId(), 0);
    // The panes must already describe the selected mode on opening, before any move of the
    // selection has rewritten them.
    EXPECT_EQ(paneText(1000), u"standard_mode");
    EXPECT_EQ(paneText(1001), u"standard_mode_desc");
  }
}

// Moving the selection rewrites the description panes: on the mode selects
// the title and description of the highlighted mode, on the difficulty
// choice also its picture.
TEST_F(StartPages, TheModePanesFollowTheSelection) {
  // Finds a pane by name alone, so it also serves the CWPN panes of page 71, and reads what the
  // label displays, where paneText() reads its text.
  const auto pane = [&](const char* name) {
    for (const auto& e : menu().elements)
      if (e->label && e->label->name == name) return e->label->display;
    return std::u16string(u"-");
  };
  // This key is not among those of the fixture. It needs no clean-up here, because TearDown() puts
  // the whole keyed table back.
  textTable.liveByKey["mega_mode_desc"] = u"mega_mode_desc";
  for (const int page : {27, 28}) {
    SCOPED_TRACE(page);
    menu().openPage(page, false, true);
    ASSERT_TRUE(menu().navigate(3));  // down to the campaign
    EXPECT_EQ(menu().selectedElement->subjectId(), 1);
    EXPECT_EQ(pane("TAPE TITLE"), u"mega_mode");
    EXPECT_EQ(pane("TAPE DESC"), u"mega_mode_desc");
    // Direction 2 is up, back to the standard mode: the texts must follow the selection both ways.
    ASSERT_TRUE(menu().navigate(2));
    EXPECT_EQ(pane("TAPE TITLE"), u"standard_mode");
    EXPECT_EQ(pane("TAPE DESC"), u"standard_mode_desc");
  }
  // The difficulty texts by their ids: names, descriptions and the
  // no-achievements line.
  const auto savedById = textTable.liveById;
  // The fixture saves the keyed texts but not those by id, so this table is put back here, also
  // when an ASSERT ends the test early.
  const platform_testing::AtScopeEnd cleanUp([&] { textTable.liveById = savedById; });
  // Names and descriptions run in the same order, so a description's id is its name's id plus 3:
  // reverent is 187 and its description 190.
  for (const auto& [id, text] :
       std::initializer_list<std::pair<int, const char16_t*>>{{186, u"normal"},
                                                              {187, u"reverent"},
                                                              {188, u"defiant"},
                                                              {189, u"normal desc"},
                                                              {190, u"reverent desc"},
                                                              {191, u"defiant desc"},
                                                              {228, u"no achievements"}})
    textTable.liveById.at(static_cast<std::size_t>(id)) = text;
  const auto picture = [&]() -> const Texture* {
    for (const auto& e : menu().elements)
      if (e->index == 1002) return e->textures[0].get();
    return nullptr;
  };
  menu().openPage(71, false, true);
  ASSERT_EQ(menu().selectedElement->subjectId(), 1);  // normal
  ASSERT_TRUE(menu().navigate(2));                    // up to reverent
  EXPECT_EQ(pane("CWPN TITLE"), u"reverent");
  // Reverent gets text 228 after its description, parted by a blank line; defiant, checked below,
  // shows its description alone.
  EXPECT_EQ(pane("CWPN DESC"), u"reverent desc\n\nno achievements");
  // Compared by pointer: the pane must hold the very texture that menuTexture() gives for this
  // path.
  EXPECT_EQ(picture(), menuTexture("img/Menu/reverent.dds").get());
  ASSERT_TRUE(menu().navigate(3));
  EXPECT_EQ(pane("CWPN TITLE"), u"normal");
  ASSERT_TRUE(menu().navigate(3));  // down to defiant
  EXPECT_EQ(pane("CWPN TITLE"), u"defiant");
  EXPECT_EQ(pane("CWPN DESC"), u"defiant desc");
  EXPECT_EQ(picture(), menuTexture("img/Menu/defiant.dds").get());
}

TEST_F(StartPages, TheFileSelectShowsSavedSlotsAndTheNewFileTextForAMissingOne) {
  // Slots 0 and 1 have a file and slot 2 has none. Slot 1 keeps an empty record, so its row adds a
  // restart button but no icons that could disturb the counts below.
  campaign.slotFileMask = 0b011;
  CampaignSlot& saved0 = campaign.slots[0];
  saved0.levels.resize(4);
  saved0.levels[1].flags = 4;
  // The extra bit 1 must not hide a cleared level; level 2 below has that bit alone and is left
  // out.
  saved0.levels[3].flags = 4 | 1;
  saved0.levels[2].flags = 1;  // not cleared: a gap
  saved0.players.resize(3);    // a third player shows no portrait
  saved0.players[0].character = 0;
  saved0.players[1].character = 2;
  // Five more than the 20 that the page shows.
  for (int n = 0; n < 25; ++n) saved0.players[0].takenItems.push_back(100 + n);
  menu().openPage(29, false, false);

  // The file buttons and the restart buttons of the two saved slots.
  EXPECT_EQ(choices(), (std::vector<std::array<int, 3>>{
                           {10, 0, 105}, {10, 0, 110}, {10, 0, 106}, {10, 0, 111}, {10, 0, 107}}));
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->action, 105);

  const float W = 1920, H = 1080, slot = 66;
  std::vector<const MenuElement*> icons, small;
  for (const auto& e : menu().elements) {
    // Level icons, portraits and item icons have mode 3 and no label. The restart picture drops
    // out by its mode and the small slot number by its label.
    if (e->mode != 3 || e->label) continue;
    // The height limit keeps to the first row, which starts at 0.25 H; the full slot width parts
    // levels and portraits from the half-size items.
    if (e->y < 0.5f * H && e->width == slot) icons.push_back(e.get());
    if (e->width == slot / 2) small.push_back(e.get());
  }
  // Two cleared levels at their places 1 and 3, and two portraits.
  ASSERT_EQ(icons.size(), 4u);
  // The places come from the level's position in the whole list: 0.2 + 0.05 * 1 = 0.25 and 0.2 +
  // 0.05 * 3 = 0.35 of the width.
  EXPECT_FLOAT_EQ(icons[0]->x, W * 0.25f + 0.02f * H);
  EXPECT_FLOAT_EQ(icons[1]->x, W * 0.35f + 0.02f * H);
  // The portraits follow the level icons in build order and stand one and two lines of 0.0667 H
  // below the top of the row.
  EXPECT_FLOAT_EQ(icons[2]->y, 0.25f * H + 0.0667f * H + 0.02f * H);
  EXPECT_FLOAT_EQ(icons[3]->y, 0.25f * H + 2 * 0.0667f * H + 0.02f * H);
  // The first 20 of 25 items in two rows of ten.
  ASSERT_EQ(small.size(), 20u);
  // Item 10 is the first of the second line, so it shares its x with item 0.
  EXPECT_FLOAT_EQ(small[10]->x, small[0]->x);
  EXPECT_FLOAT_EQ(small[10]->y - small[0]->y, 0.025f * H);

  // The third slot: its button, its number and the new-file text only.
  int third = 0;
  // The third row's number stands highest, at 0.7 H = 756. The lowest element of the second row is
  // its restart text at 540 + 2 * 66 = 672, so it is not counted.
  for (const auto& e : menu().elements)
    if (e->y >= 0.7f * H) ++third;
  EXPECT_EQ(third, 3);
  // Build order puts the new-file text of the missing third slot last among the labels with index
  // 1000.
  const auto texts = withIndex(1000);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back()->label->text, u"menu_newfile");
  EXPECT_FLOAT_EQ(texts.back()->y, 0.75f * H);
  EXPECT_EQ(menu().menuOwner, 0);
  EXPECT_FALSE(menu().optionsFromMainMenu);
}

TEST_F(StartPages, TheTapeLibraryListsTheListedTapesAndChecksTheChoice) {
  // A tape's item id is its place in the table.
  tapeRecords[3] = {true, true, u"Tape three", u"The third", "scene3", 3};
  // The two flags are unlocked and listed, in that order: tape five is listed but locked, tape six
  // unlocked but not listed.
  tapeRecords[5] = {false, true, u"Tape five", u"The fifth", "scene5", 5};
  tapeRecords[6] = {true, false, u"Unlisted", u"", "scene6", 6};
  for (int i = 10; i < 16; ++i) tapeRecords[static_cast<std::size_t>(i)] = {true, true, u"t", u"", "s", i};
  menu().chosenTape = 6;  // not listed: back to 0
  menu().openPage(69, false, false);
  EXPECT_EQ(menu().chosenTape, 0);
  const auto list = choices();
  // Tapes 3 and 5 and the six from 10 to 15 make eight; tape 6 is left out.
  ASSERT_EQ(list.size(), 8u);
  EXPECT_EQ(list[0], (std::array<int, 3>{47, 0, 124}));
  EXPECT_EQ(list[1], (std::array<int, 3>{47, 0, 14}));
  // Five a row: the sixth tape opens the second row.
  std::vector<const MenuElement*> buttons;
  for (const auto& e : menu().elements)
    if (e->kind == 47) buttons.push_back(e.get());
  const MenuLayout& l = menu().layout;
  // The button at index 5 has 5 % 5 + 1 = 1 and 5 / 5 = 1: one step right of the panel's edge and
  // one step down.
  EXPECT_FLOAT_EQ(buttons[5]->x, l.panelLeft + l.slotSize + l.pad);
  EXPECT_FLOAT_EQ(buttons[5]->y, l.row1 + l.slotSize + l.pad);
  // Record 0 is locked.
  EXPECT_EQ(paneText(1000), u"mslocked");
  EXPECT_EQ(paneText(1001), u"mslockedtaunt");

  // A locked tape is a valid choice as long as it is listed: it keeps the selection, but its name
  // and description stay hidden.
  menu().chosenTape = 5;
  menu().openPage(69, false, true);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->subjectId(), 5);
  EXPECT_EQ(paneText(1000), u"mslocked");  // tape five is locked
  menu().chosenTape = 3;
  menu().openPage(69, false, true);
  EXPECT_EQ(paneText(1000), u"Tape three");
  EXPECT_EQ(paneText(1001), u"The third");
}

// Which tapes were collected outlives the run in the unlock save: after
// start-up (tables, saves, then the tape list) the tape page shows a tape
// whose flag the file holds as collected, and the next save writes the flags
// back as they stand.
TEST_F(StartPages, TheUnlockSaveKeepsWhichTapesWereCollected) {
  const zarn::testing::CoreFolder game;
  // Loading the save overwrites these globals, which the fixture does not reset, so they are put
  // back when the test ends.
  const platform_testing::Restore keep(unlockState, progressBanks, menuFlags, unlockPoolSteps);
  unlockPoolSteps = {};  // the item pools are not what this looks at
  struct Case {
    const char* name;
    int tape;
    bool inFile, collected;
  } cases[] = {{"a tape of the data, collected in the file", 20, true, true},
               {"a tape of the data, not collected", 20, false, false},
               {"a stand-in tape locked at the start, collected in the file", 1, true, true},
               {"a stand-in tape collected at the start", 0, false, true}};
  const auto zarn = game.folder.path() / "docs/Zarn";
  std::filesystem::create_directories(zarn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tapeRecords = {};
    // The collected flags are packed eight to a byte from offset 1442. Tape 20 is in byte 1442 + 2
    // = 1444 at bit 4, value 16; tape 1 is in byte 1442 at bit 1, value 2.
    const auto at = 1442 + static_cast<std::size_t>(c.tape / 8);
    const auto bit = static_cast<std::uint8_t>(1u << (c.tape % 8));
    std::string file(1794, '\0');
    file[3] = 4;
    if (c.inFile) file[at] = static_cast<char>(bit);
    // The stream is a temporary and closes at the end of this statement, so the whole file is on
    // disk before it is loaded.
    std::ofstream(zarn / "Zarnv001.sav", std::ios::binary).write(file.data(), 1794);

    initNumericTables();
    // The path has to be set before the two load calls, which read the file written above.
    setUnlockSavePath();
    ASSERT_TRUE(loadUnlocks_Check());
    ASSERT_TRUE(loadUnlocks());
    buildTapeEntries();
    TapeRecord& twenty = tapeRecords[20];
    // The record is filled in by hand except for its unlocked flag, so whether tape 20 counts as
    // collected still comes from the file.
    twenty.listed = true;
    twenty.name = u"Tape twenty";
    twenty.description = u"The twentieth";
    twenty.itemId = 20;

    menu().chosenTape = c.tape;
    menu().openPage(69, false, true);
    ASSERT_NE(menu().selectedElement, nullptr);
    // An unlisted tape would have fallen back to choice 0, so this makes sure that the checks
    // below look at the tape of the case.
    ASSERT_EQ(menu().selectedElement->subjectId(), c.tape);
    EXPECT_EQ(menu().selectedElement->action, c.collected ? 124 : 14);
    EXPECT_EQ(paneText(1000), c.collected ? tapeRecords[static_cast<std::size_t>(c.tape)].name : u"mslocked");

    saveUnlocks();
    const std::string saved = win32::testing::TestFolder::read(zarn / "Zarnv001.sav");
    ASSERT_EQ(saved.size(), 1794u);
    // The last case tells saving from mere copying: tape 0 has no flag in the file that was read,
    // yet is collected at the start, so bit 0 of byte 1442 must now be set.
    EXPECT_EQ((static_cast<std::uint8_t>(saved[at]) & bit) != 0, c.collected) << "the flag on disk";
  }
}

TEST_F(StartPages, WithNoTapeTheLibraryIsItsFrameAndPanes) {
  menu().openPage(69, false, false);
  EXPECT_TRUE(choices().empty());
  // With no tape button to select, the selection rests on the last element of the page, which is
  // not selectable.
  EXPECT_EQ(menu().selectedElement, menu().elements.back().get());
}

TEST_F(StartPages, EditorPagesOfferTheirAnswers) {
  menu().openPage(88, false, false);
  EXPECT_EQ(choices(), (std::vector<std::array<int, 3>>{{10, 0, 34}, {10, 0, 91}}));
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->action, 34);  // replay
  bool hints = false;
  // The button hints are not selectable and so do not show up in choices(); the label named "back"
  // gives them away.
  for (const auto& e : menu().elements) hints |= e->label && e->label->name == "back";
  EXPECT_TRUE(hints);

  // Leaves the page it opened in place, so a call to choices() afterwards describes that page.
  auto headerOf = [&](int page) {
    menu().openPage(page, false, true);
    for (const auto& e : menu().elements)
      if (e->label && e->label->name == "header") return e->label->text;
    return std::u16string(u"-");
  };
  EXPECT_EQ(headerOf(159), u"menu_editorlink_waiting");
  // Kept before the next headerOf() call opens page 160, since choices() reads whatever page is
  // open at the time.
  const auto waiting = choices();
  EXPECT_EQ(headerOf(160), u"menu_editorlink_failed");
  EXPECT_EQ(choices(), waiting);
  EXPECT_EQ(waiting, (std::vector<std::array<int, 3>>{{10, 0, 0}}));

  // The three page numbers must give the same warning with the same two answers, the one with
  // action 86 selected.
  for (int page : {45, 46, 47}) {
    EXPECT_EQ(headerOf(page), u"ms_makerwarn");
    EXPECT_EQ(choices(), (std::vector<std::array<int, 3>>{{10, 0, 86}, {10, 0, 85}}));
    EXPECT_EQ(menu().selectedElement->action, 86);
  }
}
}  // namespace
