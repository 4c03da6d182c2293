// The pages the hub's and the run's machines open: the choice ball (8), the
// campaign map (80), the memory index (81), the entropy cluster (83), the
// data bank (102-104) and the two collections (105, 106).
#include <algorithm>
#include <string>
#include <vector>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/text_tables.h"
#include "game/hud/screen_overlays.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"
#include "game/render/ui_element.h"
#include "game/run/run_counters.h"
#include "game/run/run_icons.h"
#include "game/run/run_rules.h"
#include "game/saves/campaign.h"
#include "game/saves/saves.h"
#include "game/saves/unlock_save.h"
#include "platform/win32/crt.h"

using namespace page_builder;

namespace {
// A picture over a frame (display mode 3: drawn as it is), none while highlighted.
MenuElement* iconOn(MenuContainer& m, int kind, int value, int action, float x, float y, float w, float h,
                    const Tex& icon) {
  return m.add<MenuElement>(3, kind, value, 0, action, x, y, w, h, nullptr, icon, icon);
}
// The same with the picture in all three looks.
MenuElement* pictureOn(MenuContainer& m, int value, float x, float y, float w, float h, const Tex& icon) {
  return m.add<MenuElement>(3, kMenuKindUnselectable, value, 0, 0, x, y, w, h, icon, icon, icon);
}
void background(MenuContainer& m, std::u16string_view title, float titleY) {
  const float W = fw(m), H = fh(m);
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  m.add<MenuTitle>(title, W / 2, titleY, m.screenHeight, 0.9f);
}
// Shown as normal from the start (no fade-in).
void settle(MenuElement* e) { e->setSelected(false, true); }

// The description panel of the upgrade and foe pages: a subheader, a panel
// and the name and description texts.
void descriptionArea(MenuContainer& m, float y, std::u16string_view name, std::u16string_view description) {
  const MenuLayout& L = m.layout;
  const float x1 = 1.925f * L.slotSize + L.panelLeft + 1.925f * L.pad;
  m.add<MenuSubheader>(textByKey("msitemdesc"), x1, y, m.screenHeight);
  slotPicture(m, kMenuKindUnselectable, 0, x1, y + L.slotSize, L.column2Width - 2 * L.slotSize - 3 * L.pad,
              4 * L.slotSize + 3 * L.pad, 34, 34, 34);
  const float x = 3.925f * L.pad + L.panelLeft + 1.925f * L.slotSize;
  // The name text carries value 1000 and the description text 1001, the same pair that
  // dataBankItems and dataBankFoes give their texts, so keep the numbers alike in all three.
  textBox(m, kMenuKindUnselectable, 1000, "CWPN TITLE", name, x, y + L.slotSize, L.column2Width - 5 * L.pad,
          L.slotSize)
      ->setFontChoice(3);
  textBox(m, kMenuKindUnselectable, 1001, "CWPN DESC", description, x, y + 2 * L.slotSize + L.pad,
          L.column2Width - 2 * L.slotSize - 5 * L.pad, 4 * L.slotSize)
      ->setFontChoice(0);
}

// Returns the live list, not a copy. The campaign and the standard mode keep separate lists, so an
// entry index such as m.lastUnlockEntry has a meaning only together with the current game mode.
std::vector<UnlockEntry>& unlockList() {
  return playMode.gameMode == kGameModeCampaign ? unlockState.campaignUpgrades : unlockState.standardUpgrades;
}
// This lists the kinds that are shown: 8 passes, while 4 and 7 fall to the default and stay
// hidden. A new upgrade kind therefore needs its own case here before it appears on page 81.
bool isHiddenUpgrade(int kind) {
  switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 8:
    case 14:
    case 15:
    case 16:
    case 18:
    case 19: return false;
    default: return true;
  }
}
// A currency without a bank counts as zero, so page 81 then treats an upgrade with a positive cost
// as one the player can't afford.
int bankCount(int currencyItem) {
  const Bank* bank = itemPool.bankOf(currencyItem);
  return bank ? bank->amount : 0;
}

// The two bank rows at the top left of pages 81 and 83.
void bankRows(MenuContainer& m, bool cluster) {
  const MenuLayout& L = m.layout;
  const float t = L.tileSize, y0 = 0.18f * fh(m);
  for (int i = 0; i < 2; ++i) {
    // The rows are half a tile high with one pad between them, so row 0 starts at 0.18 of the
    // height and row 1 half a tile plus a pad below it.
    const float y = static_cast<float>(i) * (0.5f * t + L.pad) + y0;
    slotPicture(m, kMenuKindUnselectable, i, L.panelLeft, y, 0.5f * t, 0.5f * t, 35, 34, 34);
    if (const Tex icon = itemIcon(i == 0 ? 7 : 852))
      m.add<MenuElement>(1, kMenuKindUnselectable, i, 0, 0, L.panelLeft, y, 0.5f * t, 0.5f * t, nullptr, icon,
                         icon);
    // Both pages share the icons of items 7 and 852, but the text differs: the cluster shows the
    // two skull bonuses as percentages, the memory index shows the amounts held.
    const std::u16string count = cluster ? crt::wformat(u" +%d%%", i == 0 ? skullBonusA() : skullBonusB())
                                         : crt::wformat(u" x%d", bankCount(i == 0 ? 7 : 852));
    textBox(m, kMenuKindUnselectable, 0, "CWPN TITLE", count, L.panelLeft + 0.5f * t + L.pad,
            y + 2.5f * L.pad, 2 * t, L.slotSize)
        ->setFontChoice(2);
  }
}

void backAndHints(MenuContainer& m) {
  const float W = fw(m), H = fh(m);
  // The button sits as far below the middle of the screen as the titles of pages 81 and 83 sit
  // above it, 426 scaled units each way.
  auto* back = m.add<OrrelButton>(textByKey("msback"), 0.5f * W, H / 2 + 426 * m.layout.s, 2, m.screenHeight,
                                  true, 43, 0, 0.7f);
  back->setFontMedium();
  m.addButtonHints(false);
}
}  // namespace

// Seven skulls are shown in both modes and number 0 only outside the campaign, so the cluster has
// seven or eight rows of controls. A number without a case is hidden.
bool isSkullHiddenInCluster(int s) {
  switch (s) {
    case 0: return playMode.gameMode == kGameModeCampaign;
    case 2:
    case 5:
    case 7:
    case 10:
    case 11:
    case 14:
    case 16: return false;
    default: return true;
  }
}

// Page 8: one button per offered item, 0.2 H apart.
void buildChoiceBall(MenuContainer& m) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m), q = L.slotSize;
  background(m, textByKey("choiceball_title"), H / 2 - 426 * L.s);
  auto* header = textBox(m, kMenuKindUnselectable, 0, "header", cut(textByKey("choiceball_desc"), 1024), 0,
                         0.2f * H - L.unit / 4, W, 4 * L.unit);
  header->setFontLarge();
  header->alignCentre();
  for (std::size_t k = 0; k < m.choiceOptions.size(); ++k) {
    const int a = m.choiceOptions[k].itemId;
    // The row offset is a fraction of the screen height shared by the button, the icon and both
    // texts. For the third option, k = 2, it is 0.4, which puts the button at 0.65 H, the name at
    // 0.68 H and the description at 0.76 H.
    const float row = static_cast<float>(k) * 0.2f;
    const float x = 0.2f * W, y = (0.25f + row) * H;
    // The button carries the option's position in m.choiceOptions, not its item id, so that list
    // must keep its order while the page is open.
    const int value = static_cast<int>(k);
    m.add<MenuElement>(1, kMenuKindButton, value, 0, 115, x, y, 10 * q, 3 * q, menuTextureSlot(36),
                       menuTextureSlot(34), menuTextureSlot(34));
    iconOn(m, kMenuKindUnselectable, 0, 0, x + 0.02f * H, y + 0.02f * H, q, q, itemIcon(a));
    // The keyed lookup adds an empty record for an item without texts.
    const ItemText& texts = itemTables.itemTextTable[a];
    const float tx = 0.2f * W + 0.04f * H + q;
    textBox(m, kMenuKindUnselectable, 1000, "itemName", texts.name, tx, (0.28f + row) * H, 10 * q, 3 * q)
        ->setFontMedium();
    textBox(m, kMenuKindUnselectable, 1000, "itemDesc", texts.description, tx, (0.36f + row) * H, 10 * q,
            3 * q);
  }
  m.addButtonHints(false);
}

// Page 80: the campaign map of the levels reached so far.
void buildCampaignMap(MenuContainer& m) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m), u = 64 * L.s, t = L.tileSize;
  const float x0 = 1.925f * (L.slotSize + L.pad) + L.panelLeft, y0 = 0.18f * H;
  // Cell numbers are used from 1 upwards and 0 means that none is chosen yet. The default has to
  // be set before the lookup below and before the loop compares against it.
  if (m.campaignMapCell == 0) m.campaignMapCell = 1;
  const CampaignMapCell chosen = campaignMap.cellByNumber(m.campaignMapCell);
  background(m, u"R & D", H / 2 - L.panelHalfHeight);
  slotPicture(m, kMenuKindUnselectable, 0, x0, y0, t, t, 35, 34, 34);
  if (const Tex icon = itemIcon(5)) iconOn(m, kMenuKindUnselectable, 0, 0, x0, y0, t, t, icon);
  textBox(m, kMenuKindUnselectable, 0, "CWPN TITLE", crt::wformat(u" x%d", firstCounterValue()),
          x0 + t + L.pad, y0 + 2.5f * L.pad, 2 * t, t)
      ->setFontChoice(2);
  const Tex chosenIcon = itemIcon(chosen.kind);
  m.add<MenuElement>(3, kMenuKindUnselectable, 1002, 0, 0, 0.48f * W, 0.46f * H, 0.06f * W, 0.06f * W,
                     chosenIcon, chosenIcon, chosenIcon);
  m.selectedElement = nullptr;
  std::u16string name, description;
  // One row more than the counted levels is shown, up to eight: a count of 0 gives one row, 3
  // gives four, and 7 or more gives eight.
  const int rows = std::min(campaign.countLevelsWithBit2() + 1, 8);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= campaignMap.campaignMapColumns; ++c) {
      // Rows and columns count from 1, so the first cell already lies one full step right of 0.55
      // W and below 0.15 H.
      const float x = static_cast<float>(c) * (8 * L.pad + u) + 0.55f * W,
                  y = static_cast<float>(r) * (4 * L.pad + u) + 0.15f * H;
      const int n = campaignMap.cellNumber(r, c);
      const int frame = campaignMap.cellCleared(r, c) ? 37 : 34;
      auto* cell = m.add<MenuElement>(1, kMenuKindMapCell, n, 0, 125, x, y, u, u, menuTextureSlot(36),
                                      menuTextureSlot(frame), menuTextureSlot(frame));
      cell->setSlant(1.0f);
      // The texts are copied only when the chosen cell is among the rows drawn. Otherwise nothing
      // is selected, the description stays empty and the title below holds just the value in
      // brackets.
      if (n == m.campaignMapCell) {
        select(m, cell);
        const ItemText& texts = itemTables.itemTextTable[chosen.kind];
        name = texts.name;
        description = texts.description;
      }
      // Kind 0 means a cell without a picture. The icon repeats the cell's number and action but
      // is unselectable, so the selection stays with the cell beneath it.
      if (const int kind = campaignMap.cellKind(r, c); kind != 0)
        iconOn(m, kMenuKindUnselectable, n, 125, x, y, u, u, itemIcon(kind));
    }
  const std::u16string title = cut(name + crt::wformat(u" ($%d)", chosen.value), 256);
  descriptionArea(m, 3 * t + y0, title, description);
  m.addButtonHints(false);
  auto* back = m.add<OrrelButton>(textByKey("msback"), 0.5f * W, H / 2 + L.panelHalfHeight, 0, m.screenHeight,
                                  true, 0, 85, 0.7f);
  back->setFontMedium();
}

// Page 81: the permanent upgrades of the current mode, six a row.
void buildMemoryIndex(MenuContainer& m) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m), t = L.tileSize, y0 = 0.18f * H, h = 0.03f * H, b = 0.5f * t;
  background(m, textByKey("menu_memoryindex"), H / 2 - 426 * L.s);
  auto& list = unlockList();
  if (list.empty()) return;
  bankRows(m, false);
  m.selectedElement = nullptr;
  // Here n counts the entries shown and i the entries in the list. Placing by n leaves no gaps for
  // hidden kinds: with kinds 0, 4 and 1, the third entry has i = 2 but takes place n = 1.
  int n = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const UnlockEntry& e = list[i];
    if (isHiddenUpgrade(e.upgrade)) continue;
    const int entry = static_cast<int>(i);
    // Availability is looked up by the entry's position in the list, while the icon and the texts
    // go by its upgrade kind. The two numbers are not interchangeable.
    const bool available = itemPool.isAvailable(entry), maxed = e.level >= e.maxLevel;
    const int currency = itemPool.upgradeCurrency(e);
    const bool affordable = bankCount(currency) >= itemPool.upgradeCost(e);
    // Being locked comes first, so the rank number appears only for an entry that is both
    // available and bought; an available one not yet bought reads as ready.
    std::u16string rank = !available ? textByKey("helplocked")
                          : e.bought ? crt::wformat(u"%ls: %d", textByKey("msrank").c_str(), e.level)
                                     : textByKey("helpready");
    rank = cut(rank, 128);
    // For example, n = 7 gives column 1 of row 1: 1.4 tiles right of the first cell and 0.8 of a
    // tile below it.
    const float x = static_cast<float>(n % 6) * 1.4f * t + 0.25f * W,
                y = static_cast<float>(n / 6) * 0.8f * t + y0;
    // An unavailable entry still takes its place in the grid, but with the unselectable kind. The
    // element's value is the list position, which the description step below reads back as its
    // index.
    auto* cell = slotPicture(m, available ? kMenuKindUnlockEntry : kMenuKindUnselectable, entry, x, y, b, b,
                             36, 35, 34);
    settle(cell);
    // Rebuilding the page puts the selection back on the entry used last. If that entry is hidden
    // or gone, selectedElement stays null and the description falls back to list position 0.
    if (entry == m.lastUnlockEntry) select(m, cell);
    // A kind outside the icon table yields a null picture instead of a read past its end.
    const Tex icon = e.upgrade >= 0 && static_cast<std::size_t>(e.upgrade) < unlockIcons.size()
                         ? unlockIcons[static_cast<std::size_t>(e.upgrade)]
                         : nullptr;
    m.add<MenuElement>(3, kMenuKindUnselectable, 0, 0, 0, x, y, b, b, icon, icon, icon);
    auto* rankText = textBox(m, kMenuKindUnselectable, 0, "upgrank", rank, x + 0.55f * t, y, 2.4f * t, h);
    std::u16string cost;
    if (maxed) {
      cost = textByKey("menu_maxed");
    } else {
      // The cast makes the argument match %lld whatever integer type the cost has.
      cost = crt::wformat(u"%lld", static_cast<long long>(itemPool.upgradeCost(e)));
      const Tex coin = itemIcon(currency);
      m.add<MenuElement>(1, kMenuKindUnselectable, 0, 0, 0, x + 0.55f * t, y + 0.28f * t, 0.25f * t,
                         0.25f * t, coin, coin, coin);
    }
    auto* costText =
        textBox(m, kMenuKindUnselectable, 0, "upgcost", cost, x + 0.825f * t, y + 0.32f * t, 0.8f * t, h);
    // The order of the tests decides the colour: a maxed entry is bronze even if it is also
    // unaffordable, then comes red for available but too dear, then grey for locked. An available
    // and affordable entry keeps the default colour.
    for (MenuElement* label : {rankText, costText}) {
      if (maxed)
        label->setTextBronze();
      else if (available && !affordable)
        label->setTextRed();
      else if (!available)
        label->setTextGrey();
    }
    ++n;
  }
  const int v = m.selectedElement ? m.selectedElement->index : 0;
  const bool known = itemPool.isAvailable(v);
  // The position is checked before the list is read, and kind 0 stands in for one that is out of
  // range.
  const int kind =
      v >= 0 && static_cast<std::size_t>(v) < list.size() ? list[static_cast<std::size_t>(v)].upgrade : 0;
  // Names start at text 911 and descriptions at 931, so there is room for kinds 0 to 19: kind 19
  // uses 930 and 950. Kind 20 would take its name from 931, which is the description of kind 0.
  descriptionArea(m, 3 * t + y0, known ? menuTextById(911 + kind) : textByKey("mslocked"),
                  known ? menuTextById(931 + kind) : textByKey("mslockedtaunt"));
  m.refreshOptionRows();
  backAndHints(m);
}

// Page 83: the run modifiers' ranks, two a row, with minus and plus.
void buildEntropyCluster(MenuContainer& m) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m), t = L.tileSize, y0 = 0.18f * H, b = 0.5f * t;
  background(m, textByKey("menu_entropycluster"), H / 2 - 426 * L.s);
  if (unlockList().empty()) return;
  bankRows(m, true);
  m.selectedElement = nullptr;
  // Clears the highlight of the element selected before it selects the new one. This matters
  // because the loop first selects a default button and may move the selection to a later row.
  auto take = [&](MenuElement* e) {
    if (m.selectedElement) settle(m.selectedElement);
    select(m, e);
  };
  int n = 0;
  // Here s is the skull's number and goes into the elements as their value; n counts only the rows
  // placed, so hidden skulls leave no gaps. Use s to index runMarks.skulls and n for positions.
  for (int s = 0; s < 17; ++s) {
    if (isSkullHiddenInCluster(s)) continue;
    const Skull& skull = runMarks.skulls[static_cast<std::size_t>(s)];
    const float x = static_cast<float>(n % 2) * 3.4f * t + 0.35f * W,
                y = static_cast<float>(n / 2) * 0.6f * t + y0;
    ++n;
    settle(slotPicture(m, kMenuKindUnselectable, s, x, y, b, b, 36, 35, 34));
    pictureOn(m, 0, x, y, b, b, skull.icon);
    // The skull's picture, the minus, the rank and the plus stand at 0, 1.2, 2.4 and 3.6 times b,
    // equal steps that the pictures on the buttons repeat.
    auto* minus = slotPicture(m, kMenuKindSkullLower, s, x + 1.2f * b, y, b, b, 36, 35, 34);
    settle(minus);
    if (m.lastSkullChanged == s && !m.lastSkullRaised) take(minus);
    const Tex minusIcon = menuTextureSlot(64);
    pictureOn(m, s, x + 1.2f * b, y, b, b, minusIcon);
    auto* plus = slotPicture(m, kMenuKindSkullRaise, s, x + 3.6f * b, y, b, b, 36, 35, 34);
    settle(plus);
    // The first plus placed becomes the default while nothing is selected. If skull 5 was lowered
    // last, an earlier row's plus is taken first, then the minus of 5 replaces it, and the plus of
    // 5 leaves that alone. Testing the plus before the minus would change the result for the first
    // row.
    if ((m.lastSkullChanged == s && m.lastSkullRaised) || !m.selectedElement) take(plus);
    const Tex plusIcon = menuTextureSlot(65);
    pictureOn(m, s, x + 3.6f * b, y, b, b, plusIcon);
    auto* rank = textBox(m, kMenuKindUnselectable, 0, "skrank", crt::wformat(u"%d", skull.level),
                         x + 2.4f * b, y, b, b);
    rank->centreTextVertically();
    rank->alignCentre();
    rank->setFontLarge();
  }
  const int v = m.selectedElement ? m.selectedElement->index : 0;
  // The selected button's value is a skull number; with nothing selected, or a number outside 0 to
  // 16, the texts of skull 0 are shown.
  const Skull& shown = runMarks.skulls[static_cast<std::size_t>(v >= 0 && v < 17 ? v : 0)];
  descriptionArea(m, 3 * t + y0, shown.name, shown.description);
  m.refreshOptionRows();
  backAndHints(m);
}

namespace {
// The order is the category number: entries 0 to 5 match the cases in categoryItems, 6 is the foes
// and 7 the bosses. Moving one means changing those cases and the tests for 6 and 7 as well.
constexpr const char* kCategoryTitles[] = {"msaugs",    "mscores",  "msrepros", "msprototypes",
                                           "msweapons", "mspowers", "msfoes",   "msbosses"};

// The order in which ids are added is the order of the grid, and an id's position here becomes its
// cell's value. Categories 6 and 7 would get an empty list; dataBankFoes builds its own.
std::vector<int> categoryItems(int category) {
  std::vector<int> list;
  auto has = [&](int id) { return std::find(list.begin(), list.end(), id) != list.end(); };
  // An id beyond the end of the exclusion table counts as not excluded.
  auto excluded = [](int id) {
    return id >= 0 && static_cast<std::size_t>(id) < itemPool.excluded.size() &&
           itemPool.excluded[static_cast<std::size_t>(id)];
  };
  switch (category) {
    case 0:
      // The fusion table's ids come first, in the table's own order and without the exclusion
      // test. The loop then adds the remaining ids of category 1, where has() stops one from
      // appearing twice.
      fusionTable.appendIds(list);
      for (int id = 400; id <= 535; ++id)
        if (itemCategory(id) == 1 && !isRepro(id) && !excluded(id) && !has(id)) list.push_back(id);
      break;
    case 1:
      // The same pattern as above: the grouped ids lead, and the scan adds the ids of categories 4
      // to 7 that the groups did not supply.
      itemTables.coreAugGroups.appendIds(list);
      for (int id = 0; id < 930; ++id)
        if (const int c = itemCategory(id); c >= 4 && c <= 7 && !has(id)) list.push_back(id);
      break;
    case 2:
      // Takes the ids of category 1 that the first case turns away with its isRepro test, here
      // from the whole range 0 to 929.
      for (int id = 0; id < 930; ++id)
        if (itemCategory(id) == 1 && isRepro(id)) list.push_back(id);
      break;
    case 3:
      for (int id = 0; id < 930; ++id)
        if (const int c = itemCategory(id); c == 9 || c == 10) list.push_back(id);
      break;
    case 4:
      // A fixed list of 29 ids: 13, then 9, then the single 40, then 6. The ids in the gaps, such
      // as 27 to 29 and 39, do not appear on the page.
      for (int id = 14; id <= 26; ++id) list.push_back(id);
      for (int id = 30; id <= 38; ++id) list.push_back(id);
      list.push_back(40);
      for (int id = 48; id <= 53; ++id) list.push_back(id);
      break;
    case 5:
      for (int id = 0; id < 930; ++id)
        if (isDataBankPower(id)) list.push_back(id);
      break;
    default: break;
  }
  return list;
}

void dataBankItems(MenuContainer& m, const std::u16string& title) {
  const MenuLayout& L = m.layout;
  const float q = L.slotSize;
  const std::vector<int> list = categoryItems(m.dataBankCategory);
  m.add<MenuSubheader>(title, L.panelLeft + q + L.pad, L.panelTop, m.screenHeight);
  // An entry index kept from a longer category may lie past the end of this one, so it goes back
  // to 0.
  if (m.dataBankEntry < 0 || static_cast<std::size_t>(m.dataBankEntry) >= list.size()) m.dataBankEntry = 0;
  // Category 1 gets four columns of full-size cells, the others ten columns at 0.8 of the size.
  // With ten columns, entry 13 lands in column 3 of row 1.
  const int n = m.dataBankCategory == 1 ? 4 : 10;
  const float c = m.dataBankCategory == 1 ? q : 0.8f * q;
  for (std::size_t k = 0; k < list.size(); ++k) {
    const int id = list[k], i = static_cast<int>(k);
    const float x = static_cast<float>(i % n) * (c + L.pad) + L.panelLeft + q + L.pad,
                y = static_cast<float>(i / n) * (c + L.pad) + L.row1;
    auto* cell = slotPicture(m, kMenuKindItemEntry, i, x, y, c, c, 36, 34, 34);
    // The cell's value is its place in the list, while the subject id is the item itself. The
    // description further down reads the subject id.
    cell->setSubjectId(id);
    // This replaces a tab that buildDataBankEntries may have selected, so the description opens on
    // the first item of the list.
    if (k == 0) {
      m.selectedElement = cell;
      cell->setSelected(true, false);
    }
    if (const Tex icon = itemIcon(id)) {
      // A locked item shows picture 48 in place of its own. An item with no icon at all gets
      // neither and leaves the frame bare.
      const Tex shown = isLoreEntryUnlocked(id) ? icon : menuTextureSlot(48);
      m.add<MenuElement>(1, kMenuKindUnselectable, i, 0, 0, x, y, c, c, nullptr, shown, shown);
    }
  }
  const float x1 = 1.925f * q + L.column2 + 1.925f * L.pad;
  m.add<MenuSubheader>(textByKey("msitemdesc"), x1, L.panelTop, m.screenHeight);
  slotPicture(m, kMenuKindUnselectable, 0, x1, L.row1, L.column2Width - 2 * q - 3 * L.pad, 9 * q + 8 * L.pad,
              34, 34, 34);
  const int v = m.selectedElement ? m.selectedElement->subjectId() : 0;
  const ItemText* record = textOf(itemTables.itemTextTable, v);
  const bool known = isLoreEntryUnlocked(v);
  // The placeholders stand in for an item without a text record, but the locked texts take
  // precedence over them below.
  const std::u16string name = record ? record->name : u"NAME ERROR";
  const std::u16string lore = record ? cut(record->lore, 1024) : u"DESC ERROR TOO :|";
  const float tx = 3.925f * L.pad + L.column2 + 1.925f * q;
  textBox(m, kMenuKindUnselectable, 1000, "CWPN TITLE", known ? name : textByKey("mslocked"), tx, L.row1,
          L.column2Width - 5 * L.pad, q)
      ->setFontChoice(3);
  textBox(m, kMenuKindUnselectable, 1001, "CWPN DESC", known ? lore : textByKey("mslockedtaunt"), tx,
          L.row1 + q + L.pad, L.column2Width - 2 * q - 5 * L.pad, 11 * q)
      ->setFontChoice(0);
}

void dataBankFoes(MenuContainer& m, const std::u16string& title, int recent) {
  const MenuLayout& L = m.layout;
  const float q = L.slotSize;
  const bool bosses = m.dataBankCategory == 7;
  std::vector<int> list;
  // Foes are ids 1 to 14 and bosses 15 to 24, and a cell's place is its id minus the first id.
  // recentIndex relies on these ranges having no gaps.
  for (int id = bosses ? 15 : 1; id <= (bosses ? 24 : 14); ++id) list.push_back(id);
  m.add<MenuSubheader>(title, L.panelLeft + q + L.pad, L.panelTop, m.screenHeight);
  if (m.dataBankEntry < 0 || static_cast<std::size_t>(m.dataBankEntry) >= list.size()) m.dataBankEntry = 0;
  const int n = bosses ? 2 : 4;
  const float f = bosses ? 1.81f : 1.0f;
  // Turns the id of the recent unlock into a place in the list: boss 17 gives 2, foe 5 gives 4,
  // and 0, meaning no recent unlock, gives the first cell. It fits because buildDataBankEntries
  // has set the category from the same id.
  const int recentIndex = recent == 0 ? 0 : recent - (bosses ? 15 : 1);
  for (std::size_t k = 0; k < list.size(); ++k) {
    const int id = list[k], i = static_cast<int>(k);
    // Multiplying by f cancels the 1 / f, so the first column starts one slot and one pad from the
    // panel's left edge for both cell sizes, while the steps between columns grow with f.
    const float x = (static_cast<float>(i % n) + 1 / f) * (q + L.pad) * f + L.panelLeft,
                y = static_cast<float>(i / n) * (q + L.pad) * f + L.row1;
    auto* cell = slotPicture(m, kMenuKindFoeEntry, i, x, y, q * f, q * f, 36, 34, 34);
    cell->setSubjectId(id);
    if (i == recentIndex) {
      m.selectedElement = cell;
      cell->setSelected(true, false);
    }
    if (const Tex icon = uiTextures.foeIcons[static_cast<std::size_t>(id)]) {
      const Tex shown = isAnyVariantUnlocked(id) ? icon : menuTextureSlot(48);
      m.add<MenuElement>(1, kMenuKindUnselectable, i, 0, 0, x, y, q * f, q * f, nullptr, shown, shown);
    }
  }
  const float x2 = L.column2 - 2 * q;
  m.add<MenuSubheader>(textByKey("menu_foedesc"), x2, L.panelTop, m.screenHeight);
  slotPicture(m, kMenuKindUnselectable, 0, x2, L.row1, L.column2Width - L.pad + 2 * q, 9 * q + 8 * L.pad, 34,
              34, 34);
  const int v = m.selectedElement ? m.selectedElement->subjectId() : 0;
  const ItemText* record = textOf(itemTables.foeTexts, v);
  const bool known = isAnyVariantUnlocked(v);
  textBox(m, kMenuKindUnselectable, 1000, "CWPN TITLE",
          known ? (record ? record->name : u"NAME ERROR") : textByKey("mslocked"), x2 + 2 * L.pad, L.row1,
          1.9f * q + L.column2Width + 2 * q, q)
      ->setFontChoice(3);
  std::u16string lore = record ? record->lore : u"DESC ERROR TOO :|";
  // The later variants' lore follows the first one's, each only when met.
  for (int variant = v + 24; variant < 73 && isAnyVariantUnlocked(variant); variant += 24) {
    // Variants of a foe lie 24 ids apart: foe 3 continues with 27 and 51, and 75 is past the
    // bound. The loop ends at the first variant not met, so a later one is not shown ahead of it.
    const ItemText* more = textOf(itemTables.foeTexts, variant);
    if (!more) break;
    lore += u"\n\n" + more->lore;
  }
  // The limit is higher than the 1024 used for items because up to three lore texts are joined
  // here.
  textBox(m, kMenuKindUnselectable, 1001, "CWPN DESC", known ? cut(lore, 4095) : textByKey("mslockedtaunt"),
          x2 + 2 * L.pad, L.row1 + q + L.pad, 1.9f * q + L.column2Width + 3.2f * q, 11 * q)
      ->setFontChoice(0);
}
}  // namespace

// Page 102: the six item categories of the data bank.
void buildDataBankCategories(MenuContainer& m) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m), t = L.tileSize;
  background(m, textByKey("msdatalore"), H / 2 - L.panelHalfHeight);
  auto* bank = textBox(m, kMenuKindUnselectable, 0, "header", textByKey("msdatabank"), 0,
                       0.2f * H - L.unit / 4, W, 4 * L.unit);
  bank->setFontLarge();
  bank->alignCentre();
  auto* name = textBox(m, kMenuKindUnselectable, 1003, "header", textByKey("msaugs"), 0,
                       0.3f * H - L.unit / 4, W, 4 * L.unit);
  name->setFontMedium();
  name->alignCentre();
  m.selectedElement = nullptr;
  for (int i = 0; i < 6; ++i) {
    // The columns run from -2 to 1 around the middle of the screen, which centres a row of four.
    // Categories 4 and 5 start a second row under the two left cells.
    const float x = W / 2 + static_cast<float>(i % 4 - 2) * (t + L.pad),
                y = static_cast<float>(i / 4) * (t + L.pad) + L.row1 + t / 2;
    auto* cell = slotPicture(m, kMenuKindDataBankTab, i, x, y, t, t, 36, 34, 34);
    cell->targetPage = 103;
    if (i == m.dataBankCategory) select(m, cell);
    if (const Tex icon = loreCategories.loreCategoryIcons[static_cast<std::size_t>(i)])
      m.add<MenuElement>(1, kMenuKindUnselectable, i, 0, 0, x, y, t, t, nullptr, icon, icon);
  }
  m.addButtonHints(false);
}

// Pages 103 and 104: the tabs and the chosen category's entries.
void buildDataBankEntries(MenuContainer& m) {
  const MenuLayout& L = m.layout;
  const float H = fh(m), q = L.slotSize;
  const int recent = takeRecentUnlock(true);
  // A recent unlock overrides the category chosen before: ids below 15 open the foes, the others
  // the bosses. This has to happen before the category is read for the title, the tabs and the
  // list.
  if (recent != 0) m.dataBankCategory = recent < 15 ? 6 : 7;
  const int category = m.dataBankCategory;
  const std::u16string title =
      category >= 0 && category <= 7 ? textByKey(kCategoryTitles[category]) : std::u16string(u"NYI");
  background(m, title, H / 2 - L.panelHalfHeight);
  struct Glyph {
    Tex texture;
    int j;
  };
  // The second number is a column on the same grid as the tabs. Eight tabs fill columns 5 to 12,
  // so the key glyphs at 4 and 13 flank them and the pad glyphs at 3 and 14 stand outside those.
  const Glyph glyphs[] = {{KeybindElement::keyGlyph(16), 4},
                          {KeybindElement::keyGlyph(18), 13},
                          {KeybindElement::padGlyph(4), 3},
                          {KeybindElement::padGlyph(5), 14}};
  for (const Glyph& g : glyphs)
    m.add<MenuElement>(1, kMenuKindUnselectable, 0, 0, 0,
                       L.panelLeft + q + static_cast<float>(g.j) * (q + L.pad), L.panelTop - q - L.pad, q, q,
                       nullptr, g.texture, g.texture);
  m.selectedElement = nullptr;
  // With a language other than 0, the tabs for foes and bosses are left out and the other six move
  // one column right, to 6 to 11, which keeps them centred between the glyphs.
  const int shift = options.language != 0 ? 1 : 0;
  for (int c = 0; c < 8; ++c) {
    if (shift && c >= 6) continue;
    const bool sel = c == category;
    const float x = L.panelLeft + q + static_cast<float>(c + 5 + shift) * (q + L.pad),
                y = L.panelTop - q - 3 * L.pad;
    auto* tab = sel ? slotPicture(m, kMenuKindDataBankTab, c, x, y, q, q, 38, 37, 37)
                    : slotPicture(m, kMenuKindDataBankTab, c, x, y, q, q, 36, 34, 34);
    tab->targetPage = 103;
    // With dataBankTabFlag set, no tab is selected here and the selection is left to the entries
    // built below.
    if (sel && !m.dataBankTabFlag) select(m, tab);
    if (const Tex icon = loreCategories.loreCategoryIcons[static_cast<std::size_t>(c)])
      m.add<MenuElement>(1, kMenuKindUnselectable, c, 0, 0, x, y, q, q, nullptr, icon, icon);
  }
  // The entries must be built after the tabs: both builders overwrite selectedElement with a cell
  // of their own and then take the description from it.
  if (category == 6 || category == 7)
    dataBankFoes(m, title, recent);
  else
    dataBankItems(m, title);
  m.addButtonHints(false);
}

// Page 105: the tapes, six a row, locked until found.
void buildTapeCollection(MenuContainer& m) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m), u = L.unit;
  // The sizes on this page are written for a unit of 162 and scaled by u / 162, so at u = 81 the
  // column step of 128 becomes 64 and the row step of 160 becomes 80.
  const float x0 = 0.25f * W - u / 2, y0 = 0.1f * H;
  slotPicture(m, kMenuKindUnselectable, 0, x0 - 64 * u / 162, y0 - 64 * u / 162, 864 * u / 162, 864 * u / 162,
              43, 43, 43);
  m.selectedElement = nullptr;
  // Counts only the listed tapes, so unlisted ones leave no hole in the grid. The subject id is
  // still the index in tapeRecords, which is what leads back to the tape.
  int k = 0;
  for (std::size_t index = 0; index < tapeRecords.size(); ++index) {
    const TapeRecord& tape = tapeRecords[index];
    if (!tape.listed) continue;
    const float x = x0 + static_cast<float>(k % 6) * 128 * u / 162,
                y = y0 + static_cast<float>(k / 6) * 160 * u / 162;
    auto* cell = slotPicture(m, kMenuKindTape, 0, x, y, 0.6f * u, 0.6f * u, 41, 41, 41);
    cell->setSubjectId(static_cast<int>(index));
    // The lock is a separate unselectable element over the cell. The cell below keeps its kind and
    // subject id, so a locked tape can still hold the selection, as the first listed one does when
    // the page opens.
    if (!tape.unlocked) {
      const Tex lock = menuTextureSlot(28);
      m.pushTopElement(std::make_unique<MenuElement>(1, kMenuKindUnselectable, 0, 0, 0, x, y, 0.6f * u,
                                                     0.6f * u, lock, lock, lock));
    }
    if (k == 0 && !m.selectedElement) select(m, cell);
    ++k;
  }
}

// Page 106: the owned loadout items in the tape grid's cells.
void buildLoadoutCollection(MenuContainer& m) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m), u = L.unit;
  const float x0 = 0.25f * W - u / 2, y0 = 0.1f * H;
  slotPicture(m, kMenuKindBackdrop, 0, x0 - 64 * u / 162, y0 - 64 * u / 162, 864 * u / 162, 864 * u / 162, 43,
              43, 43);
  std::vector<int> list;
  listLoadoutItems(list, 6, 4, 0);
  m.selectedElement = nullptr;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const int k = static_cast<int>(i), id = list[i];
    const float x = x0 + static_cast<float>(k % 6) * 128 * u / 162,
                y = y0 + static_cast<float>(k / 6) * 160 * u / 162;
    // The id is also the item's position in unlockState.loadoutItems, so listLoadoutItems must
    // yield only ids inside that table. The icon itself serves as the cell, with no frame behind
    // it.
    const Tex icon = unlockState.loadoutItems[static_cast<std::size_t>(id)].largeIcon;
    auto* cell =
        m.add<MenuElement>(1, kMenuKindLoadoutRecord, 0, 0, 0, x, y, 0.6f * u, 0.6f * u, icon, icon, icon);
    cell->setSubjectId(id);
    // The first item is selected when the page opens; with no items the page shows just its
    // backdrop and selectedElement stays null.
    if (k == 0 && !m.selectedElement) select(m, cell);
  }
}
