// The in-run inventory pages (3 normal, 4 slot swap, 5 back from a core
// switch) and the compact level info page (107): the chosen player's stats,
// slots, cores and augments, the highlighted slot's texts and three buttons.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/stage_records.h"
#include "game/hud/hud_common.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"
#include "game/run/run_counters.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

using namespace page_builder;

namespace {

// The player whose stats show: index 1 for owner 10, else the owner itself;
// a player played elsewhere gives way to player 0.
const sPlayer* statPlayer(const MenuContainer& m) {
  // An unset view is turned into a null list, so the single test below covers a missing list, an
  // index out of range and an empty entry. Callers must be ready for null.
  const ListView<sPlayer>* list = m.previewPlayers ? &m.previewPlayers : nullptr;
  const int i = m.menuOwner == 10 ? 1 : m.menuOwner;
  if (!list || i < 0 || static_cast<std::size_t>(i) >= list->size() || !(*list)[static_cast<std::size_t>(i)])
    return nullptr;
  const sPlayer* p = (*list)[static_cast<std::size_t>(i)];
  // The fallback can itself yield an empty first entry, which is one more reason for the callers'
  // null tests.
  if (!p->isLocal()) p = list->empty() ? nullptr : (*list)[0];
  return p;
}

// Uses the same mapping as statPlayer but without a range test, so buildLevelInfo clamps the
// result before using it as an input index.
int statIndex(const MenuContainer& m) { return m.menuOwner == 10 ? 1 : m.menuOwner; }

// The player of the HUD, the loadout display and the core count: the owner
// mod 10, with anything above 1 read as 0.
int ownerIndex(const MenuContainer& m) {
  // Owner 10 gives 0 here but 1 in statPlayer and statIndex, so these helpers cannot be swapped
  // for one another. Owner 11 gives 1, owner 12 gives 0, and a negative owner gives 0.
  const int i = m.menuOwner % 10;
  return i > 1 || i < 0 ? 0 : i;
}
// Unlike statPlayer, this takes the index as it is and does not care whether the player is local.
// The result is null for a bad index and may be null for an entry that is not filled.
const sPlayer* playerAt(const MenuContainer& m, int i) {
  const ListView<sPlayer>* list = m.previewPlayers ? &m.previewPlayers : nullptr;
  if (!list || i < 0 || static_cast<std::size_t>(i) >= list->size()) return nullptr;
  return (*list)[static_cast<std::size_t>(i)];
}

// Health or energy turned into a stat: the divisor 4000 / f is unsigned, so a
// factor above 4000 or a negative one gives 0 and then adds nothing.
std::int64_t converted(std::int64_t amount, std::int32_t factor) {
  // A zero factor means no conversion and must leave before the division below.
  if (factor == 0) return 0;
  // Both divisions drop the remainder, so nearby factors can act alike. A factor of 20 gives the
  // divisor 200 and turns 5000 into 25; a factor of 1500 gives 2, not 2.67, and turns 5000 into
  // 2500.
  const std::uint32_t divisor = 4000u / static_cast<std::uint32_t>(factor);
  if (divisor == 0) return 0;
  return amount / static_cast<std::int64_t>(divisor);
}
}  // namespace

// Values 0 to 3 come from the player, 4 to 6 from the run as a whole, and any other index gives 0.
// The bonuses further down touch values 0 and 1 alone.
int inventoryStatValue(const sPlayer& p, int i) {
  std::int32_t v = 0;
  switch (i) {
    case 0:
    case 1:
    case 2:
    case 3: v = p.stats[static_cast<std::size_t>(i)]; break;
    case 4: v = memoriaCount(); break;
    case 5: v = getPotentia(); break;
    case 6: v = runValues.rerollCount; break;
    default: return 0;
  }
  // Whole-number division: a counter of 150 adds 7 to both of the first two stats.
  if (p.nutBonus && i <= 1) v += runCounters[4].value() / 20;
  // The converted amounts are 64 bits wide, so the sum is made at that width and cut back to 32
  // bits in the return.
  std::int64_t total = v;
  if (i == 0) total += converted(p.hp, p.healthToStrength);
  if (i == 1) total += converted(p.energy, p.energyToPower);
  return static_cast<std::int32_t>(total);
}

// The first four values always carry a sign, so 0 reads "+0" and -12 reads "-12". From index 4 on
// only the magnitude is written, and -5 would read "5".
std::u16string inventoryStatText(int i, int v) {
  // Widening before taking the magnitude matters for INT32_MIN, whose magnitude of 2147483648 does
  // not fit in 32 bits.
  const long long magnitude = std::llabs(static_cast<long long>(v));
  std::u16string text =
      i < 4 ? crt::wformat(u"%ls%d", std::u16string(v < 0 ? u"-" : u"+"), static_cast<int>(magnitude))
            : crt::wformat(u"%d", static_cast<int>(magnitude));
  // The cast to int above cannot hold this one magnitude, so its text is built again from the
  // 64-bit number.
  if (v == INT32_MIN) text = (i < 4 ? u"-" : u"") + crt::widen(std::to_string(magnitude));
  return cut(text, 31);
}

namespace {
// The three textures are, in order, the highlighted look, the first look and the normal look, as
// slotCard names them. Icons pass null as the first.
MenuElement* picture(MenuContainer& m, int mode, int kind, int value, int target, int action, float x,
                     float y, float w, float h, Tex t0, Tex t1, Tex t2) {
  return m.add<MenuElement>(mode, kind, value, target, action, x, y, w, h, std::move(t0), std::move(t1),
                            std::move(t2));
}
MenuElement* pictureSlot(MenuContainer& m, int kind, float x, float y, float w, float h, int slot) {
  return slotPicture(m, kind, 0, x, y, w, h, slot, slot, slot);
}

// An item icon on a card: square, 0.7 of the card's height.
void cardIcon(MenuContainer& m, int value, int target, float x, float y, float w, float h, const Tex& icon) {
  // With a 203 by 126 card the side is 88.2. The icon starts 38.5 + 18.27 = 56.77 from the left,
  // because the square is first centred and then moved by 0.09 of the width, and 11.34 from the
  // top.
  const float side = 0.7f * h, inset = (1 - 0.7f) * 0.3f;
  picture(m, 3, kMenuKindUnselectable, value, target, 0, x + (w - h) / 2 + inset * w, y + inset * h, side,
          side, nullptr, icon, icon);
}

struct ItemTexts {
  std::u16string name, description;
};
// An id without a text entry yields visible placeholder strings, so callers can use the result
// without a test.
ItemTexts itemTexts(int id) {
  const ItemText* texts = textOf(itemTables.itemTextTable, id);
  if (!texts) return {u"NAME ERROR", u"DESC ERROR TOO :|"};
  return {texts->name, texts->description};
}

// A missing list or an index out of range gives 0, the same id that marks an empty place.
int coreId(const MenuContainer& m, int i) {
  const auto* list = m.playerInventory;
  return list && i >= 0 && static_cast<std::size_t>(i) < list->size()
             ? (*list)[static_cast<std::size_t>(i)].id
             : 0;
}

// The information texts follow the highlighted slot or core.
void updateInformation(MenuContainer& m) {
  // Runs after the information boxes have been added, since it finds them by searching the
  // elements. With no selection, or one that is neither a slot card nor a core card, the texts
  // stay as they were.
  const MenuElement* s = m.selectedElement;
  if (!s) return;
  int id;
  // An index outside the twelve slots is read as item 0 instead of reaching past the array.
  if (s->kind == kMenuKindPowerSlotCard)
    id = s->index >= 0 && s->index < 12 ? m.slotItems[static_cast<std::size_t>(s->index)] : 0;
  else if (s->kind == kMenuKindCoreCard)
    id = coreId(m, s->index);
  else
    return;
  const ItemTexts t = itemTexts(id);
  for (auto& e : m.elements) {
    // The boxes are known by index alone: 1000 is the name, 1001 the description and 1002 a
    // picture. Another element given one of these numbers would be overwritten too.
    if (e->index == 1000 && e->hasLabel()) e->setLabelText(t.name);
    if (e->index == 1001 && e->hasLabel()) e->setLabelText(t.description);
    if (e->index == 1002) e->setAllTextures(itemIcon(id));
  }
}

std::u16string coreCountText(const sPlayer& p) {
  return cut(crt::wformat(u"%lld / %lld", static_cast<long long>(p.equipBudgetUsed),
                          static_cast<long long>(p.equipCapacity)),
             9);
}

int characterOf(const sPlayer* p) { return p ? p->character : 0; }

// Working state shared by the steps of one inventory page. It refers to the menu and does not own
// it, so it must not outlive the build. Positions are design units multiplied by s.
struct InventoryBuild {
  MenuContainer& m;
  float s, W, H;
  bool swapMode, coreReturn, swapShown = false;

  // While a swap is under way, the primary, core and augment cards become unselectable, which
  // leaves the slot cards as the places to pick.
  int cardKind(int normal) const { return swapMode ? kMenuKindUnselectable : normal; }

  // Builds the background of a slot; slotIcon adds the item on top in a separate call. Slot cards
  // keep their kind in swap mode because they are what a swap chooses between.
  MenuElement* slotCard(int slot, float x, float y, float w, float h, bool fusion) {
    const bool equipped = swapMode && slot == m.swapSource;
    const Tex hi = menuTextureSlot(fusion ? 91 : 88);
    // The swap source stands out. A plain source uses 89 for both resting looks, whereas a fusion
    // source uses 92 for the first look and returns to 90 for the normal one.
    const Tex first = menuTextureSlot(fusion ? (equipped ? 92 : 90) : (equipped ? 89 : 87));
    const Tex normal = menuTextureSlot(fusion ? 90 : (equipped ? 89 : 87));
    MenuElement* card = picture(m, 1, kMenuKindPowerSlotCard, slot, 4, 0, x, y, w, h, hi, first, normal);
    // The source card becomes the selection, and swapShown keeps a second match from taking it
    // over.
    if (swapMode && slot == m.swapSource && !swapShown) {
      select(m, card);
      swapShown = true;
    }
    return card;
  }
  void slotIcon(int slot, float x, float y, float w, float h) {
    // An empty slot holds 0 and gets no icon, just its card.
    const int id = slot >= 0 && slot < 12 ? m.slotItems[static_cast<std::size_t>(slot)] : 0;
    if (id != 0) cardIcon(m, slot, 4, x, y, w, h, itemIcon(id));
  }
  void primaryCard() {
    const float x = 450 * s, y = 302 * s, w = 203 * s, h = 126 * s;
    const Tex lit = menuTextureSlot(85), unlit = menuTextureSlot(84);
    picture(m, 1, cardKind(kMenuKindPrimaryCard), 0, 3, 0, x, y, w, h, lit, unlit, unlit);
    cardIcon(m, 0, 3, x, y, w, h, itemIcon(m.equipment[0]));
  }
  void panelsAndTexts(const char* title1, const char* desc1, const char* title2, const char* desc2) {
    pictureSlot(m, kMenuKindUnselectable, 218 * s, 294 * s, 923 * s, 140 * s, 96);
    pictureSlot(m, kMenuKindUnselectable, 218 * s, 454 * s, 858 * s, 140 * s, 96);
    textBox(m, kMenuKindUnselectable, 0, "PWRTITLE", textByKey(title1) + u":", 300 * s, 320 * s, 152 * s,
            1080 * s)
        ->setLabelFont(8);
    auto* d1 = textBox(m, kMenuKindUnselectable, 0, "PWRDESC", textByKey(desc1), 300 * s, 366 * s, 152 * s,
                       1080 * s);
    d1->setLabelFont(10);
    d1->setTextGrey();
    textBox(m, kMenuKindUnselectable, 0, "PWRTITLE", textByKey(title2) + u":", 300 * s, 480 * s, 248 * s,
            1080 * s)
        ->setLabelFont(8);
    auto* d2 = textBox(m, kMenuKindUnselectable, 0, "PWRDESC", textByKey(desc2), 300 * s, 526 * s, 248 * s,
                       1080 * s);
    d2->setLabelFont(10);
    d2->setTextGrey();
  }

  // Builds the layout used for character 0. Twelve cards appear: the primary weapon, slots 0 to 2
  // beside it, fusion slots 8 to 10 below, and reserve slots 3 to 7 on the right.
  void powersLayout() {
    panelsAndTexts("menu_ui_powers", "menu_ui_powerdesc", "menu_ui_fusions", "menu_ui_fusiondesc");
    // Three signs at x 680, 852 and 1024, one for each pair of neighbouring cards in the row of
    // four; the step of 172 matches the cards.
    for (int j = 0; j < 3; ++j)
      textBox(m, kMenuKindUnselectable, 0, "PLUSSIGN", u"+", 680 * s + static_cast<float>(j) * 172 * s,
              430 * s, 248 * s, 1080 * s);
    primaryCard();
    const float w = 203 * s, h = 126 * s;
    for (int j = 0; j < 3; ++j) {
      // Column 0 belongs to the primary card, so slot j takes column j + 1: 622, 794 and 966
      // before scaling.
      const float x = 450 * s + static_cast<float>(j + 1) * 172 * s, y = 302 * s;
      slotCard(j, x, y, w, h, false);
      slotIcon(j, x, y, w, h);
    }
    for (int j = 0; j < 3; ++j) {
      // The fusion row starts 102 to the right of the primary card, so each fusion card sits below
      // the gap between two cards above it.
      const float x = 552 * s + static_cast<float>(j) * 172 * s, y = 462 * s;
      slotCard(8 + j, x, y, w, h, true);
      slotIcon(8 + j, x, y, w, h);
    }
    pictureSlot(m, kMenuKindUnselectable, 1065 * s, 281 * s, 159 * s, 338 * s, 75);
    // Reserve cards are three quarters of a normal card: 203 * 0.75 and 126 * 0.75.
    const float rw = 152.25f * s, rh = 94.5f * s;
    for (int j = 0; j < 5; ++j) {
      // Three cards on the first line and two on the second. For j = 4, which is slot 7, this
      // gives x = 1379 and y = 405.2 before scaling.
      const float x = 1250 * s + static_cast<float>(j % 3) * 129 * s,
                  y = 302 * s + static_cast<float>(j / 3) * 103.2f * s;
      slotCard(3 + j, x, y, rw, rh, true)->setSlant(1.0f);
      slotIcon(3 + j, x, y, rw, rh);
    }
    const float ry = 302 * s + 1.6f * 129 * s;
    textBox(m, kMenuKindUnselectable, 0, "RSVTITLE", textByKey("menu_ui_reserve") + u":", 1250 * s, ry,
            248 * s, 1080 * s)
        ->setLabelFont(8);
    auto* d = textBox(m, kMenuKindUnselectable, 0, "RSVDESC", textByKey("menu_ui_reserve_desc"), 1250 * s,
                      ry + 46 * s, 496 * s, 1080 * s);
    d->setLabelFont(10);
    d->setTextGrey();
  }

  // Builds the layout used for character 1: the primary weapon followed by a three by three grid
  // of slots 0 to 8, with no fusion or reserve cards.
  void techLayout() {
    panelsAndTexts("menu_ui_aceweapon", "menu_ui_aceweapondesc", "menu_ui_techs", "menu_ui_techdesc");
    primaryCard();
    // Maps grid places to slots: the top line shows slots 3 to 5, the middle one 0 to 2 and the
    // bottom one 6 to 8. Place 3, the start of the middle line, therefore shows slot 0.
    static constexpr int kOrder[] = {3, 4, 5, 0, 1, 2, 6, 7, 8};
    // Cards are 0.7 of the normal size, and the column step of 120.4 below is likewise 0.7 of 172.
    const float w = 142.1f * s, h = 88.2f * s, side = 0.7f * h;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        const int slot = kOrder[3 * r + c];
        const float x = 450 * s + static_cast<float>(c + 2) * 120.4f * s,
                    y = 302 * s + static_cast<float>(r) * 96.32f * s;
        slotCard(slot, x, y, w, h, false);
        const int id = m.slotItems[static_cast<std::size_t>(slot)];
        if (id == 0) continue;
        // The tech that follows the primary weapon shows that weapon's look.
        int shown = id;
        // Only the picture changes. The slot keeps id 181, so the information texts still describe
        // the item itself, and with any other primary weapon the item shows its own icon.
        if (id == 181) {
          const int primary = m.equipment[0];
          shown = primary == 35 ? 41 : primary == 36 ? 43 : primary == 37 ? 44 : id;
        }
        const Tex icon = itemIcon(shown);
        picture(m, 3, kMenuKindUnselectable, slot, 4, 0, x + (w - h) / 2 + 0.09f * w, y + 0.09f * h, side,
                side, nullptr, icon, icon);
      }
  }

  void statRow() {
    const sPlayer* p = statPlayer(m);
    if (!p) return;
    // The seventh value, the reroll count, is shown once upgrade 15 is owned.
    const int entries = upgradeLevel(15) != 0 ? 7 : 6;
    for (int i = 0; i < entries; ++i) {
      const float x = 338 * s + static_cast<float>(i) * 167 * s;
      const Tex ring = menuTextureSlot(93);
      // The ring is added ahead of the icon because both fill the same square.
      picture(m, 1, kMenuKindUnselectable, 0, 0, 0, x, 204 * s, 60 * s, 60 * s, ring, ring, ring);
      const Tex icon = i < 4    ? menuTextureSlot(44 + i)
                       : i == 4 ? itemIcon(7)
                       : i == 5 ? itemIcon(852)
                                : uiTextures.memoryIcons[15];
      picture(m, i < 4 ? 1 : 3, kMenuKindUnselectable, 0, 0, 0, x, 204 * s, 60 * s, 60 * s, icon, icon, icon);
      const int v = inventoryStatValue(*p, i);
      auto* value = textBox(m, kMenuKindUnselectable, 0, "atk", inventoryStatText(i, v), x + 72 * s, 219 * s,
                            1080 * s, 1080 * s);
      if (v < 0) value->setTextRed();
      // A divider follows each entry except the last, so the row does not end with one.
      if (i + 1 < entries) pictureSlot(m, kMenuKindUnselectable, x + 122 * s, 196 * s, 36 * s, 72 * s, 74);
    }
  }

  void coreGrid() {
    const auto* list = m.playerInventory;
    // The layout is chosen with one place more than the cores held: 10 cores already make n = 11
    // and switch to the denser grid.
    const int count = list ? static_cast<int>(list->size()) : 0, n = count + 1;
    int p = 5;
    float k = 1;
    // More cores mean more columns and smaller cards. Seven columns at k = 1.5 take 7 * 52 = 364
    // of the panel's 406 units, where five full-size columns take 390. The larger threshold must
    // be tested last so that it wins.
    if (n > 10) p = 7, k = 1.5f;
    if (n > 21) p = 9, k = 2;
    static constexpr float kPipWidth[] = {22, 10, 22, 32, 40, 46};
    for (int i = 0; i < count; ++i) {
      const auto& entry = (*list)[static_cast<std::size_t>(i)];
      // An empty entry is skipped but keeps its place, since the position comes from i. The index
      // on each card therefore still matches the inventory list, which coreId relies on.
      if (entry.id == 0) continue;
      const float c = static_cast<float>(i % p), r = static_cast<float>(i / p);
      const float X = 235 * s + c * 78 * s / k, Y = 690 * s + r * 93 * s / k;
      const Tex hi = menuTextureSlot(entry.active ? 83 : 81), lo = menuTextureSlot(entry.active ? 82 : 79);
      MenuElement* card =
          picture(m, 1, cardKind(kMenuKindCoreCard), i, 3, 21, X, Y, 70 * s / k, 83 * s / k, hi, lo, lo);
      card->setSubjectB(1);
      // Page 5 puts the selection back on the core that was under the cursor before the switch.
      if (coreReturn && m.coreCursor == i) select(m, card);
      const Tex icon = itemIcon(entry.id);
      picture(m, 3, kMenuKindUnselectable, i, 0, 0, X, 690 * s - 7 * s + r * 93 * s / k, 70 * s / k,
              70 * s / k, nullptr, icon, icon);
      // The clamped cost serves as an index into the six widths and as an offset to the texture
      // slot. A cost of 7 is drawn as 5: width 46, with slot 114 for an active core and 108 for an
      // inactive one.
      const int cost = std::clamp(itemEquipCost(entry.id), 0, 5);
      const float w = kPipWidth[cost] * s;
      const Tex pip = menuTextureSlot((entry.active ? 109 : 103) + cost);
      picture(m, 1, kMenuKindUnselectable, i, 0, 0, X + (40 * s - w / 2) / k,
              690 * s - 7 * s / k + r * 93 * s / k + 71 * s / k, w / k, 10 * s / k, nullptr, pip, pip);
    }
  }

  // Item 531 shows how full the counter it stands for is.
  Tex augmentIcon(int id) const {
    // Both numbers are cut to whole thousands before they are compared. A count of 2500 out of
    // 5000 gives 2 and 5, hence the middle icon 532. The full test comes first, so a maximum below
    // 1000, or no player at all, gives 533.
    if (id != 531) return itemIcon(id);
    const sPlayer* p = playerAt(m, ownerIndex(m));
    const std::int64_t a = p ? p->item531Count / 1000 : 0, b = p ? p->item531Max / 1000 : 0;
    return itemIcon(a >= b ? 533 : a <= 0 ? 531 : 532);
  }

  void augmentGrid() {
    const auto augments = m.augmentEntries();
    // The extra place is always drawn as an empty card after the last augment, so even an empty
    // list shows one card.
    const int count = static_cast<int>(augments.size()), n = count + 1;
    int p = 7;
    float k = 1;
    // The tests run from the smallest threshold to the largest and the last match wins: 14
    // augments make n = 15 and pick nine columns, 26 pick eleven and 43 pick eighteen.
    if (n >= 15) p = 9, k = 1.33f;
    if (n >= 27) p = 11, k = 1.5f;
    if (n >= 44) p = 18, k = 2;
    for (int i = 0; i < n; ++i) {
      const float c = static_cast<float>(i % p), r = static_cast<float>(i / p);
      const float X = 660 * s + c * 78 * s / k, Y = 690 * s + r * 93 * s / k;
      const Tex lit = menuTextureSlot(80), unlit = menuTextureSlot(78);
      picture(m, 1, cardKind(kMenuKindAugmentCard), i, 0, 0, X, Y, 70 * s / k, 83 * s / k, lit, unlit, unlit)
          ->setSubjectB(1);
      // The bounds test must stay first, because the extra card has no entry behind it.
      if (i >= count || augments[static_cast<std::size_t>(i)].id == 0) continue;
      const auto& a = augments[static_cast<std::size_t>(i)];
      const Tex icon = augmentIcon(a.id);
      picture(m, 3, kMenuKindUnselectable, i, 0, 0, X, 690 * s - 7 * s + r * 93 * s / k, 70 * s / k,
              70 * s / k, nullptr, icon, icon);
      // A count is written only for stacks; a single augment shows just its icon.
      if (a.count > 1)
        textBox(m, kMenuKindUnselectable, 501, "psvcount", cut(crt::wformat(u"x%d", a.count), 9), X, Y,
                70 * s / k, 70 * s / k)
            ->alignRight();
    }
  }
};
}  // namespace

// Pages 3, 4 and 5: one page in three modes; page 5 is recorded as 3.
int buildInventory(MenuContainer& m, int page) {
  // The initialisers follow the order of the members: menu, scale, width, height, swap mode,
  // return from a core switch. swapShown keeps its default.
  InventoryBuild b{m, m.layout.s, fw(m), fh(m), page == 4, page == 5};
  const float s = b.s, W = b.W, H = b.H;
  m.add<MenuBackground>(static_cast<float>(m.screenWidth / 2), static_cast<float>(m.screenHeight / 2),
                        m.screenHeight, m.pageAnimated);
  // The menu's HUD is built anew with each page.
  if (m.previewPlayers) {
    // Clearing comes before setup so that nothing from the previous page is left over; the
    // controls preview further down is added to this new HUD.
    m.hud.clear();
    m.hud.setup(static_cast<int>(m.screenWidth), static_cast<int>(m.screenHeight), m.previewPlayers, true,
                m.menuOwner);
  }
  b.statRow();
  pictureSlot(m, kMenuKindUnselectable, 208 * s, 274 * s, 1527 * s, 6 * s, 73);
  const sPlayer* owner = playerAt(m, ownerIndex(m));
  // Any other menuCharacter gets neither slot layout.
  if (m.menuCharacter == 0) b.powersLayout();
  if (m.menuCharacter == 1) b.techLayout();
  if (m.previewPlayers) {
    const int c = characterOf(owner);
    // 172 units, the distance between two cards of powersLayout. The branch for character 1
    // multiplies it by 0.7, giving 120.4, the column step of techLayout, so the previews line up
    // with the cards.
    const float step = 622 * s - 450 * s;
    if (c == 1)
      m.hud.addControlsPreview(static_cast<int>(m.screenHeight), 0.7f * step, m.menuOwner, c,
                               450 * s + 0.35f * step, 307 * s);
    else
      m.hud.addControlsPreview(static_cast<int>(m.screenHeight), step, m.menuOwner, c, 450 * s + 0.25f * step,
                               292 * s);
  }
  pictureSlot(m, kMenuKindUnselectable, 208 * s, 626 * s, 1527 * s, 6 * s, 73);
  textBox(m, kMenuKindUnselectable, 0, "CORES", menuTextById(773), 218 * s, 644 * s, 406 * s, 1080 * s)
      ->setLabelFont(8);
  pictureSlot(m, kMenuKindUnselectable, 218 * s, 677 * s, 406 * s, 224 * s, 77);
  if (owner)
    textBox(m, kMenuKindUnselectable, 502, "corecount", coreCountText(*owner), 368 * s, 647 * s, 406 * s,
            1080 * s);
  b.coreGrid();
  textBox(m, kMenuKindUnselectable, 0, "AUGS", menuTextById(671), 648 * s, 644 * s, 562 * s, 1080 * s)
      ->setLabelFont(8);
  pictureSlot(m, kMenuKindUnselectable, 648 * s, 677 * s, 562 * s, 224 * s, 76);
  b.augmentGrid();
  // A swap starts with the texts of the item being moved; otherwise the primary weapon is
  // described.
  const int shownItem = b.swapMode && m.swapSource >= 0 && m.swapSource < 12
                            ? m.slotItems[static_cast<std::size_t>(m.swapSource)]
                            : m.equipment[0];
  const ItemTexts t = itemTexts(shownItem);
  textBox(m, kMenuKindInfoPane, 1000, "CWPN TITLE", t.name, 1250 * s, 649 * s, 640 * s, 1080 * s)
      ->setLabelFont(8);
  textBox(m, kMenuKindInfoPane, 1001, "CWPN DESC", t.description, 1250 * s, 701 * s, 640 * s, 1080 * s)
      ->setLabelFont(0);
  // Must follow the two text boxes above, as it writes into them. If the page opened with a slot
  // or core card selected, its texts replace those just set.
  updateInformation(m);
  static constexpr int kText[] = {647, 649, 650}, kTarget[] = {0, 9, 44};
  static constexpr float kX[] = {0.61f, 0.73f, 0.85f};
  for (int i = 0; i < 3; ++i) {
    // The sixth argument is false during a swap, where the cards other than slots are switched off
    // as well.
    auto* button = m.add<BanetButton>(menuTextById(kText[i]), kX[i] * W, H / 2 + 461 * s, 0, m.screenHeight,
                                      !b.swapMode, kTarget[i], 0, 0.7f);
    button->setLabelFont(10);
    button->setSubjectB(2);
  }
  // The returned number keeps swap mode apart from normal mode and turns page 5 into 3, so a later
  // build does not restore the core selection again.
  return 3 + (page == 4 ? 1 : 0);
}

namespace {
void slanted(MenuElement* e) { e->setSlant(1.0f); }
}  // namespace

// Page 107: the inventory in one centred panel with the level's name, the
// active run modifiers, the lives and the seed.
void buildLevelInfo(MenuContainer& m) {
  // The sections are placed from a few shared edges, computed first. With s = 1 at 1920 by 1080
  // these are infoLeft 680, infoTop 189, infoRight 1240, powersTop 373, powersRow 417, augmentsTop
  // 697, augmentsRow 741 and coresLeft 334, so changing an early one shifts the sections derived
  // from it.
  const float s = m.layout.s, W = fw(m), H = fh(m);
  const float infoLeft = W / 2 - 290 * s + 2.5f * 4 * s;
  const float infoTop = H / 2 - 426 * s + static_cast<float>(m.screenHeight * 75 / 1080);
  const float infoRight = infoLeft + 4 * 136 * s + 4 * 4 * s;
  const float powersTop = infoTop + 40 * s + 4 * s + 136 * s + 4 * s, powersRow = powersTop + 44 * s;
  const float augmentsTop = powersRow + 2 * 136 * s + 2 * 4 * s, augmentsRow = augmentsTop + 4 * s + 40 * s;
  const float infoWidth = 580 * s, coresLeft = W / 2 - 626 * s;
  const int fontPick = options.language >= 1 && options.language <= 5 ? 1 : 3;
  const sPlayer* owner = playerAt(m, ownerIndex(m));
  const int c = characterOf(owner);
  // Shape of the slot grid. The default is one line of three cards; character 5 gets four cards
  // and smaller reserve cards, character 1 a three by three grid at two thirds size that starts
  // two columns in.
  int gridColumns = 3, gridRows = 1, gridShift = 1;
  float gridScale = 1, reserveDivisor = 2;
  if (c == 5) gridColumns = 4, reserveDivisor = 2.5f;
  if (c == 1) gridRows = 3, gridScale = 1.5f, gridShift = 2;
  static constexpr int kTechOrder[] = {3, 4, 5, 0, 1, 2, 6, 7, 8}, kPlainOrder[] = {0, 1, 2, 3, 4, 5, 6, 7};
  // Turns a place in the grid into a slot, with 0 for a place out of range. It goes by
  // menuCharacter, while the shape of the grid goes by the character of the player shown.
  auto slotAt = [&](int position) {
    if (m.menuCharacter == 1) return position >= 0 && position < 9 ? kTechOrder[position] : 0;
    return position >= 0 && position < 8 ? kPlainOrder[position] : 0;
  };
  const Tex panel = menuTextureSlot(34), yellow = menuTextureSlot(36);

  m.add<MenuBackground>(static_cast<float>(m.screenWidth / 2), static_cast<float>(m.screenHeight / 2),
                        m.screenHeight, false);
  static constexpr int kText[] = {647, 649, 650}, kTarget[] = {0, 9, 44};
  static constexpr float kX[] = {0.2f, 0.5f, 0.8f};
  for (int i = 0; i < 3; ++i) {
    auto* button = m.add<OrrelButton>(menuTextById(kText[i]), kX[i] * W, H / 2 + 426 * s, 0, m.screenHeight,
                                      true, kTarget[i], 0, 0.7f);
    button->setFontChoice(fontPick);
    if (i == 0) {
      // The first button has to be selected here, since the end of this function places the
      // description beside the selection.
      m.selectedElement = button;
      button->setSelected(true, false);
    }
  }
  const int level = currentLevelNumber();
  // Level name, modifiers and lives belong to a level and are left out at level 0 or below.
  if (level > 0) {
    pictureSlot(m, kMenuKindUnselectable, infoRight + infoWidth / 3 - 190 * s, infoTop - 4 * s,
                0.6f * infoWidth + 40 * s, 36 * s, 34);
    const std::u16string stage = cut(menuTextById(stageNameTextId(currentLevel.themeNumber)), 63);
    textBox(m, kMenuKindUnselectable, 0, "LEVELDESC", cut(crt::wformat(u"L%d - %ls", level, stage), 127),
            infoRight + 0.1833f * infoWidth - 200 * s, infoTop, 0.9f * infoWidth + 60 * s, 36 * s)
        ->alignCentre();
    const float q = 136 * s / 2.5f, g = 4 * s + q;
    const float x0 = infoRight + infoWidth / 3 - 190 * s + 0.55f * infoWidth;
    // Counts the modifiers drawn, not those looked at, so inactive ones leave no gap.
    int k = 0;
    for (int i = 0; i < 17; ++i) {
      if (!isSkullActive(i)) continue;
      // Six to a line, filled from right to left. With s = 1 the step g is 58.4, so k = 7 is one
      // step left of x0 and one line down.
      const float x = x0 - static_cast<float>(k % 6) * g,
                  y = infoTop + 45 * s + static_cast<float>(k / 6) * g;
      slanted(picture(m, 1, kMenuKindUnselectable, k, 4, 0, x, y, q, q, yellow, panel, panel));
      if (const Tex icon = runMarks.skulls[static_cast<std::size_t>(i)].icon)
        picture(m, 1, kMenuKindUnselectable, k, 0, 0, x, y, q, q, icon, icon, icon);
      ++k;
    }
    const float lx = 0.5f * W - 540 * s, ly = 0.17f * H;
    slanted(picture(m, 1, kMenuKindUnselectable, k, 4, 0, lx, ly, q, q, yellow, panel, panel));
    if (const Tex icon = itemIcon(7))
      picture(m, 1, kMenuKindUnselectable, k, 0, 0, lx, ly, q, q, icon, icon, icon);
    // Padded to two digits: 5 is written as "x 05".
    textBox(m, kMenuKindUnselectable, 0, "LIVES", cut(crt::wformat(u"x %02d", memoriaCount()), 39),
            lx + 0.3f * g, ly + 0.25f * g, 3 * q, q)
        ->alignCentre();
  }
  m.add<MenuSubheader>(menuTextById(670), infoLeft - 50 * s, powersTop, m.screenHeight);
  slanted(picture(m, 1, kMenuKindPrimaryCard, 0, 3, 0, infoLeft, powersRow, 136 * s, 136 * s, yellow, panel,
                  panel));
  {
    const Tex icon = itemIcon(m.equipment[0]);
    picture(m, 3, kMenuKindUnselectable, 0, 3, 0, infoLeft, powersRow, 136 * s, 136 * s, nullptr, icon, icon);
  }
  // Draws a slanted card and, if the slot holds an item, its icon over it. The checked lookup lets
  // callers pass a slot number without testing it first.
  auto gridCard = [&](int slot, float x, float y, float size) {
    slanted(picture(m, 1, kMenuKindPowerSlotCard, slot, 4, 0, x, y, size, size, yellow, panel, panel));
    const int id = slot >= 0 && slot < 12 ? m.slotItems[static_cast<std::size_t>(slot)] : 0;
    if (id != 0) {
      const Tex icon = itemIcon(id);
      picture(m, 3, kMenuKindUnselectable, slot, 4, 0, x, y, size, size, nullptr, icon, icon);
    }
  };
  // 136 for one line of cards, about 90.7 for the three by three grid at s = 1. The preview added
  // to the HUD further down uses the same size plus the gap.
  const float t = 136 * s / gridScale;
  for (int r = 0; r < gridRows; ++r)
    for (int col = 0; col < gridColumns; ++col)
      gridCard(slotAt(3 * r + col), infoLeft + static_cast<float>(col + gridShift) * (t + 4 * s),
               powersRow + static_cast<float>(r) * (t + 4 * s), t);
  if (m.menuCharacter == 0) {
    // Fusion slots 8 to 10 go on a second line at 0.8 size, pushed right by the remaining 0.2 of a
    // card.
    for (int j = 0; j < 3; ++j)
      gridCard(8 + j, infoLeft + static_cast<float>(j + gridShift) * 140 * s + 0.2f * 136 * s,
               powersRow + 140 * s, 0.8f * 136 * s);
    float ox = infoLeft + (static_cast<float>(gridColumns) + 0.5f) * 140 * s;
    // Lowers the small cards beside the large ones. With a divisor of 2 the offset is 136 / 4 =
    // 34, which centres a card of 68 against one of 136.
    const float oy = powersRow + 136 * s / (8 / reserveDivisor);
    if (gridColumns > 3) ox += static_cast<float>(gridColumns - 3) * 0.1f * 136 * s;
    const float v = 136 * s / reserveDivisor;
    // The reserve takes what the main line leaves over: slots 3 to 7 after three columns, 4 to 7
    // after four.
    for (int j = 0; j < 8 - gridColumns; ++j)
      gridCard(slotAt(j + gridColumns), ox + static_cast<float>(j + 1) * (v + 4 * s), oy, v);
  }
  m.add<MenuSubheader>(menuTextById(671), infoLeft - 50 * s, augmentsTop, m.screenHeight);
  {
    const auto augments = m.augmentEntries();
    const int count = static_cast<int>(augments.size()), n = count + 1;
    // From 47 augments on, n reaches 48 and the grid changes to sixteen smaller columns. As in
    // augmentGrid, the last card is always empty.
    const int p = n >= 48 ? 16 : 12;
    const float k = n >= 48 ? 1.33f : 1;
    for (int i = 0; i < n; ++i) {
      const float X = infoLeft + static_cast<float>(i % p) * 70 * s / k,
                  Y = augmentsRow + static_cast<float>(i / p) * 70 * s / k, size = 66 * s / k;
      slanted(picture(m, 1, kMenuKindAugmentCard, i, 0, 0, X, Y, size, size, yellow, panel, panel));
      if (i >= count || augments[static_cast<std::size_t>(i)].id == 0) continue;
      const auto& a = augments[static_cast<std::size_t>(i)];
      const Tex icon = itemIcon(a.id);
      picture(m, 3, kMenuKindUnselectable, i, 0, 0, X, Y, size, size, nullptr, icon, icon);
      if (a.count > 1) {
        auto* e = textBox(m, kMenuKindUnselectable, 501, "psvcount", cut(crt::wformat(u"x%d", a.count), 9), X,
                          Y, size, size);
        e->alignBottom();
        e->alignRight();
      }
    }
  }
  m.add<MenuSubheader>(menuTextById(672), infoLeft - 50 * s, infoTop, m.screenHeight);
  pictureSlot(m, kMenuKindUnselectable, infoLeft, infoTop + 44 * s, infoWidth, 136 * s, 34)->setSlant(0.25f);
  if (const sPlayer* p = statPlayer(m)) {
    const float a = 42 * s;
    // Only the four signed stats appear here. Each takes 3.5 icon widths, so with s = 1 the
    // columns are 147 apart.
    for (int i = 0; i < 4; ++i) {
      const float x = infoLeft + static_cast<float>(i) * 3.5f * a;
      pictureSlot(m, kMenuKindUnselectable, x, infoTop + 180 * s - 1.15f * a, a, a, 44 + i);
      const int v = inventoryStatValue(*p, i);
      auto* value =
          textBox(m, kMenuKindUnselectable, 0, "atk", inventoryStatText(i, v),
                  infoLeft + 1.3f * a + static_cast<float>(i) * 3.5f * a, infoTop + 136 * s, 2.7f * a, a);
      if (v < 0) value->setTextRed();
    }
  }
  const Tex opaque = menuTextureSlot(40);
  // A starting position only. The loop at the end of the function moves the elements of kind
  // kMenuKindInfoPane beside the selection, so changes here show only when nothing is selected.
  const float Bx = infoRight, By = powersTop - infoTop + powersRow;
  picture(m, 1, kMenuKindInfoPane, 0, 0, 0, Bx, By, infoWidth, 4 * 66 * s + 3 * 4 * s - 44 * s, opaque,
          opaque, opaque);
  {
    const ItemTexts texts = itemTexts(m.equipment[0]);
    textBox(m, kMenuKindInfoPane, 1000, "CWPN TITLE", texts.name, Bx + 8 * s, By, infoWidth - 16 * s, 66 * s)
        ->setFontChoice(3);
    textBox(m, kMenuKindInfoPane, 1001, "CWPN DESC", texts.description, Bx + 8 * s, By + 70 * s,
            infoWidth - 16 * s, 132 * s);
  }
  {
    // The glyph shown belongs to binding 12 of the player whose stats appear. The clamp keeps the
    // player index at 0 or 1 for the option and binding lookups.
    const int P = std::clamp(statIndex(m), 0, 1);
    Tex glyph;
    if (inputDeviceOption(P) != 0) {
      const int button = keyBindings.button(P, 12);
      // One table holds both sets of glyphs: keys take 0 to 255 and pad buttons follow from 256,
      // so button 3 is entry 259.
      if (button >= 0 && button < 24) glyph = uiTextures.keyGlyphs[static_cast<std::size_t>(256 + button)];
    } else {
      const int key = keyBindings.key(P, 12);
      if (key >= 0 && key < 256) glyph = uiTextures.keyGlyphs[static_cast<std::size_t>(key)];
    }
    // Covers a binding out of range as well as a glyph that is not loaded; entry 264 stands for
    // pad button 8.
    if (!glyph) glyph = uiTextures.keyGlyphs[264];
    const float ty = static_cast<float>(m.screenHeight * 130 / 1080);
    picture(m, 1, kMenuKindInfoPane, 1003, 0, 0, Bx + 50, By + ty, 66 * s, 66 * s, glyph, glyph, glyph);
    // The text beside the glyph appears in languages 0 and 8 alone; the glyph itself is shown in
    // each language.
    if (options.language == 0 || options.language == 8)
      textBox(m, kMenuKindInfoPane, 1004, "PWR SWP", menuTextById(887), Bx + 120, By + 150 * s,
              infoWidth - 50, 2 * 66 * s + 4 * s);
  }
  if (m.previewPlayers) {
    // The order is fixed: clear the old HUD, set it up for the present screen and players, then
    // add the preview to it.
    m.hud.clear();
    m.hud.setup(static_cast<int>(m.screenWidth), static_cast<int>(m.screenHeight), m.previewPlayers, true,
                m.menuOwner);
    m.hud.addControlsPreview(static_cast<int>(m.screenHeight), 136 * s / gridScale + 4 * s, m.menuOwner, c,
                             infoLeft, powersRow);
  }
  if (level > 0 && !isGameMode6to9() && playMode.gameMode != kGameModeBossRush) {
    // The seed is written in base 36 after a cast to unsigned. A 64-bit number needs at most 13
    // such digits, so the limit of 20 leaves room.
    const std::u16string seed =
        cut(crt::widen(seedToBase36(static_cast<std::uint64_t>(runCourse.runSeed))), 20);
    auto* e = textBox(m, kMenuKindUnselectable, 0, "seed",
                      cut(crt::wformat(u"%ls: %ls", menuTextById(673), seed), 63), 0.75f * W, 0.95f * H,
                      0.24f * W, 0.045f * H);
    e->alignBottom();
    e->alignRight();
  }
  m.add<MenuSubheader>(menuTextById(773), coresLeft - 50 * s, infoTop + 44 * s, m.screenHeight);
  if (const sPlayer* p = playerAt(m, m.menuOwner))
    textBox(m, kMenuKindUnselectable, 502, "corecount", coreCountText(*p), coresLeft, infoTop + 94 * s,
            4 * 66 * s + 3 * 4 * s, 33 * s);
  if (const auto* list = m.playerInventory) {
    const Tex eq = menuTextureSlot(37), litEq = menuTextureSlot(38);
    // The list position is used for both the place and the card's index. Skipping an empty entry
    // therefore leaves a hole, and coreId can still look up the right core.
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto& entry = (*list)[i];
      if (entry.id == 0) continue;
      const float X = coresLeft + static_cast<float>(i % 4) * 70 * s,
                  Y = infoTop + 144 * s + static_cast<float>(i / 4) * 70 * s;
      // Active cores use their own pair of textures; both kinds lead to target 3 with action 21.
      slanted(entry.active ? picture(m, 1, kMenuKindCoreCard, static_cast<int>(i), 3, 21, X, Y, 66 * s,
                                     66 * s, litEq, eq, eq)
                           : picture(m, 1, kMenuKindCoreCard, static_cast<int>(i), 3, 21, X, Y, 66 * s,
                                     66 * s, yellow, panel, panel));
      const Tex icon = itemIcon(entry.id);
      picture(m, 3, kMenuKindUnselectable, static_cast<int>(i), 0, 0, X, Y, 66 * s, 66 * s, nullptr, icon,
              icon);
    }
  }
  // The description box and its texts sit beside the selection.
  if (const MenuElement* sel = m.selectedElement) {
    // d is rounded down to whole pixels while u stays fractional. At H = 1080 they are 30 and 1.
    const float u = H / 1080, d = static_cast<float>(m.screenHeight * 30 / 1080);
    const float ax = sel->x + sel->width / 2, ay = sel->y + sel->height / 2;
    for (auto& e : m.elements) {
      if (e->kind != kMenuKindInfoPane) continue;
      float dx = 0, dy = 0;
      switch (e->index) {
        // Offsets from the middle of the selected element. At H = 1080 the description sits 30
        // right and 85 down, the name 30 and 15, the glyph 80 and 160, and its text 150 and 180.
        // The box itself has index 0 and starts exactly at the middle.
        case 1001: dx = d, dy = d + 55 * u; break;
        case 1000: dx = d, dy = d - 15 * u; break;
        case 1003: dx = d + 50, dy = d + 130 * u; break;
        case 1004: dx = d + 120, dy = d + 150 * u; break;
        default: break;
      }
      e->x = ax + dx;
      e->y = ay + dy;
      // A label holds its own position and would stay behind if only its element moved. The
      // centring request comes last so that it applies to the new place.
      if (e->label) {
        e->label->x = e->x;
        e->label->y = e->y;
      }
      e->requestLabelCentring();
    }
  }
  m.addButtonHints(false);
}
