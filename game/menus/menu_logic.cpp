// The menu's input side: directional navigation, activation of the selected
// element, the seed field's typing, and the information panels that follow
// the selection.
#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "game/core/game_globals.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/core/random.h"
#include "game/core/sound_system.h"
#include "game/hud/screen_overlays.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_pages.h"
#include "game/menus/page_builder.h"
// The player's code makes sPlayer::activateItem and deactivateItem.
#include "game/player/player_services.h"
#include "game/render/ui_element.h"
#include "game/run/item_kinds.h"
#include "game/run/run_rules.h"
#include "game/run/run_values.h"
#include "game/saves/campaign.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

namespace {
bool isOptionPage(int page) { return MenuContainer::isOptionsPage(page); }
bool isListPage(int page) { return MenuContainer::isOptionsListPage(page); }

struct Pos {
  float x, y;
};
// Navigation measures between these points: an element's own point where it has one, else its
// centre. An element at x 100 that is 60 wide counts as x 130.
Pos navPosition(const MenuElement& e) {
  if (e.hasNavPoint) return {e.navX, e.navY};
  return {e.x + e.width / 2, e.y + e.height / 2};
}

// Writes to every element that carries the index, so a page without such a label is left alone and
// one with several gets them all filled.
void setLabel(MenuContainer& m, int index, const std::u16string& text) {
  for (auto& e : m.elements)
    if (e->index == index && e->hasLabel()) e->setText(text);
}

void setPicture(MenuContainer& m, int index, const std::shared_ptr<Texture>& t) {
  for (auto& e : m.elements)
    if (e->index == index) e->setAllTextures(t);
}
}  // namespace

namespace {
// The title, description and picture of an item; nothing changes for an
// item without texts.
void showItem(MenuContainer& m, int id) {
  const ItemText* text = page_builder::textOf(itemTables.itemTextTable, id);
  if (!text) return;
  setLabel(m, 1000, text->name);
  setLabel(m, 1001, text->description);
  const auto i = static_cast<std::size_t>(id);
  // An id without an icon clears the picture, so the one of the item shown before does not stay
  // beside the new text.
  setPicture(m, 1002, id >= 0 && i < uiTextures.itemIcons.size() ? uiTextures.itemIcons[i] : nullptr);
}

// Reads an item id from a list of plain ids or of records with an `id`. A null list or an index
// outside it gives 0.
int listItem(const auto* list, int index) {
  if (!list || index < 0 || static_cast<std::size_t>(index) >= list->size()) return 0;
  const auto& entry = (*list)[static_cast<std::size_t>(index)];
  // Has to be decided at compile time, since `entry.id` would not compile for a list of ints.
  if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, int>)
    return entry;
  else
    return entry.id;
}

// The bonus of a full armour set, or kEmptyItem. Slot order counts and all four pieces must belong
// to the same set: {878, 866, 874, 870} is k = 1 and gives kFirstSetBonus + 1, while one piece of
// another set gives nothing.
int setBonus(const std::array<int, 4>& slots) {
  for (int k = 0; k < kSetBonusCount; ++k)
    if (slots == std::array<int, 4>{877 + k, 865 + k, 873 + k, 869 + k}) return kFirstSetBonus + k;
  return kEmptyItem;
}

// Lights lamp `on` and puts out the other three. A number outside 0 to 3 puts out all four.
void switchLamps(MenuContainer& m, int on) {
  for (auto& e : m.elements)
    if (auto* lamps = dynamic_cast<LampElement*>(e.get()); lamps && lamps->kind == kMenuKindLamps)
      for (int j = 0; j < 4; ++j) {
        if (j == on)
          lamps->switchLampOn(j);
        else
          lamps->switchLampOff(j);
      }
}
}  // namespace

// Fills the page's panel from element `w`: label 1000 takes the title, 1001 the description, 1002
// the picture and 1003 the category name. Kinds that read the same on any page come first, then
// the mode choice of pages 27 and 28, then the rest. A return without a write leaves the former
// texts standing.
void refreshInfoPanels(MenuContainer& m, MenuElement& w) {
  switch (w.kind) {
    case kMenuKindPowerSlotCard:
      if (w.index >= 0 && w.index < 12) showItem(m, m.slotItems[static_cast<std::size_t>(w.index)]);
      return;
    case kMenuKindUnlockEntry: {
      // The campaign has its own upgrade list, so the same index can mean another upgrade there.
      const auto& list = playMode.gameMode == kGameModeCampaign ? unlockState.campaignUpgrades
                                                                : unlockState.standardUpgrades;
      if (itemPool.isAvailable(w.index)) {
        const int u = w.index >= 0 && static_cast<std::size_t>(w.index) < list.size()
                          ? list[static_cast<std::size_t>(w.index)].upgrade
                          : 1;
        // Titles start after 911 and descriptions after 931: upgrade 1, also used for an index
        // outside the list, reads texts 912 and 932.
        setLabel(m, 1000, menuTextById(911 + u));
        setLabel(m, 1001, menuTextById(931 + u));
      } else {
        setLabel(m, 1000, menuTextById(779));
        setLabel(m, 1001, menuTextById(780));
      }
      return;
    }
    case kMenuKindSkullRaise:
    case kMenuKindSkullLower:
      if (w.index >= 0 && w.index < 17) {
        setLabel(m, 1000, runMarks.skulls[static_cast<std::size_t>(w.index)].name);
        setLabel(m, 1001, runMarks.skulls[static_cast<std::size_t>(w.index)].description);
      }
      return;
    default: break;
  }
  // Decided by page and value, not by kind, so it has to come before the second switch. Value 0
  // reads "standard_mode" and "standard_mode_desc".
  if ((m.currentPage == 27 || m.currentPage == 28) && (w.value == 0 || w.value == 1)) {
    const std::string key = w.value == 0 ? "standard_mode" : "mega_mode";
    setLabel(m, 1000, textByKey(key));
    setLabel(m, 1001, textByKey(key + "_desc"));
    return;
  }
  switch (w.kind) {
    case kMenuKindModeOption: {
      static constexpr int kTitle[] = {187, 186, 188}, kDesc[] = {190, 189, 191};
      static constexpr const char* kPicture[] = {"img/Menu/reverent.dds", "img/Menu/normal.dds",
                                                 "img/Menu/defiant.dds"};
      // An index outside 0 to 2 gets the texts of entry 1, but the picture is then left as it was.
      const int i = w.index >= 0 && w.index <= 2 ? w.index : 1;
      setLabel(m, 1000, menuTextById(kTitle[i]));
      std::u16string desc = menuTextById(kDesc[i]);
      if (i == 0) desc += u"\n\n" + menuTextById(228);
      setLabel(m, 1001, desc);
      if (w.index >= 0 && w.index <= 2) setPicture(m, 1002, menuTexture(kPicture[i]));
      return;
    }
    case kMenuKindMapCell: {
      const CampaignMapCell cell = campaignMap.cellByNumber(w.index);
      const ItemText* text = page_builder::textOf(itemTables.itemTextTable, cell.kind);
      if (!text) return;
      showItem(m, cell.kind);
      // Must follow showItem, which writes the bare name to the same label. A cell of value 250
      // ends up as the name followed by ($250).
      setLabel(m, 1000, text->name + crt::wformat(u" ($%d)", cell.value));
      return;
    }
    case kMenuKindPrimaryCard: showItem(m, m.equipment[0]); return;
    case kMenuKindCoreCard: showItem(m, listItem(m.playerInventory, w.index)); return;
    case kMenuKindAugmentCard: {
      const auto augments = m.augmentEntries();
      const int n = w.index >= 0 && static_cast<std::size_t>(w.index) < augments.size()
                        ? augments[static_cast<std::size_t>(w.index)].id
                        : 0;
      const ItemText* text = page_builder::textOf(itemTables.itemTextTable, n);
      if (!text) return;
      // Every other item shows its fixed texts. For 531 the description is built here, and without
      // a preview player it stays the plain one.
      if (n != 531) {
        showItem(m, n);
        return;
      }
      // Item 531 shows the player's counter it stands for.
      setLabel(m, 1000, text->name);
      std::u16string desc = text->description;
      const auto p = static_cast<std::size_t>(m.menuOwner);
      if (m.previewPlayers && p < m.previewPlayers.size() && m.previewPlayers[p]) {
        const sPlayer& player = *m.previewPlayers[p];
        // Capped first, then shown in thousands with the remainder cut off: a count of 2500 with a
        // maximum of 5000 reads 2 / 5, and a count of 7500 reads 5 / 5.
        const std::int64_t shown = std::min(player.item531Count, player.item531Max);
        desc = crt::wformat(u"%ls %d / %d", desc, static_cast<int>(shown / 1000),
                            static_cast<int>(player.item531Max / 1000));
      }
      setLabel(m, 1001, desc);
      return;
    }
    case kMenuKindArmourSlot: {
      int n = 0;
      if (w.index >= 0 && w.index <= 3)
        n = m.armourSlots[static_cast<std::size_t>(w.index)];
      else if (w.index == 4)
        n = setBonus(m.armourSlots);
      showItem(m, n);
      // Index 4, the set bonus, shares the last lamp with slot 3.
      switchLamps(m, std::min(w.index, 3));
      return;
    }
    case kMenuKindDataBankTab: {
      const auto& names = loreCategories.loreCategoryNames;
      if (w.index >= 0 && static_cast<std::size_t>(w.index) < names.size())
        setLabel(m, 1003, names[static_cast<std::size_t>(w.index)]);
      return;
    }
    case kMenuKindItemEntry: {
      const ItemText* text = page_builder::textOf(itemTables.itemTextTable, w.value);
      if (!text) return;
      // A locked entry hides its name and draws one of five texts, 824 to 828, anew each time the
      // panel is refreshed.
      if (isLoreEntryUnlocked(w.value)) {
        setLabel(m, 1000, text->name);
        setLabel(m, 1001, text->description);
      } else {
        setLabel(m, 1000, menuTextById(779));
        setLabel(m, 1001, menuTextById(824 + crt::rand() % 5));
      }
      return;
    }
    case kMenuKindFoeEntry: {
      const int n = w.value;
      const auto found = itemTables.foeTexts.find(n);
      if (found == itemTables.foeTexts.end()) return;
      // Foe n has its variants at n + 24 and n + 48, so foe 5 also looks at flags 29 and 53. The
      // range check keeps those sums inside the flags that are used, 1 to 72.
      auto flagged = [](int v) {
        return v >= 1 && v <= 72 && foeEncounterFlags[static_cast<std::size_t>(v)];
      };
      const bool second = flagged(n + 24), third = flagged(n + 48);
      if (!(flagged(n) || second || third)) {
        setLabel(m, 1000, menuTextById(779));
        setLabel(m, 1001, u"You haven't encountered this foe yet.");
        return;
      }
      std::u16string desc = found->second.description;
      auto variant = [&](int v) {
        const auto t = itemTables.foeTexts.find(v);
        return t == itemTables.foeTexts.end() ? std::u16string() : t->second.description;
      };
      // Meeting only the third form reveals the second one's text too. The third form's own text
      // depends on isAnyVariantUnlocked instead of the flag read above. A variant without an entry
      // adds just the blank line.
      if (second || third) desc += u"\n\n" + variant(n + 24);
      if (isAnyVariantUnlocked(n + 48)) desc += u"\n\n" + variant(n + 48);
      setLabel(m, 1000, found->second.name);
      setLabel(m, 1001, desc);
      return;
    }
    case kMenuKindTapeButton: {
      m.chosenTape = w.value;  // the library opens on it again
      const TapeRecord tape = tapeRecord(w.value);
      setLabel(m, 1000, tape.unlocked ? tape.name : menuTextById(779));
      setLabel(m, 1001, tape.unlocked ? tape.description : menuTextById(779));
      return;
    }
    default: return;
  }
}

// Moves the selection in direction d: 0 and 1 go toward smaller and larger x, 2 and 3 toward
// smaller and larger y. While a setting is being edited the same input changes its value instead.
// The result is true when something was selected, moved or adjusted.
bool MenuContainer::navigate(int d) {
  if (currentPage == 70) return false;
  // With nothing selected the first input only picks the front element and does not move on from
  // it. Pages 66 and 67 stay without a selection.
  if (!selectedElement) {
    if (!elements.empty() && currentPage != 66 && currentPage != 67) {
      selectedElement = elements.front().get();
      selectedElement->setSelected(true, false);
      return true;
    }
    return false;
  }
  const bool optionPage = isOptionPage(currentPage) || isListPage(currentPage);
  const bool controls = currentPage == 16 || currentPage == 17;
  if (editing && (optionPage || (controls && selectedElement->kind == kMenuKindDualRow))) {
    // While editing, only setting 49 takes directions 2 and 3; the others are adjusted with 0 and
    // 1.
    if ((d == 2 || d == 3) && selectedElement->value != 49) return false;
    options.adjust(selectedElement->value, d);
    refreshOptionRows();
    return true;
  }
  if (optionPage && (d == 0 || d == 1)) return false;

  // A copy of the candidates: a tab switch rebuilds the page.
  std::vector<MenuElement*> candidates;
  // activate sets navigateOverlay, and with it the selection moves among the overlay's elements
  // only.
  const ElementList& list = navigateOverlay ? overlayElements : elements;
  for (const auto& e : list) {
    if (e.get() == selectedElement) continue;
    if (e->kind == kMenuKindUnselectable || e->kind == kMenuKindInfoPane || e->kind == kMenuKindLamps ||
        e->kind == kMenuKindMultiRow)
      continue;
    candidates.push_back(e.get());
  }
  const Pos s = navPosition(*selectedElement);
  const int r = selectedElement->row;
  // The highest row among the candidates, needed for the wrap in pass 1. The controls pages skip
  // the passes, so it stays 0 there.
  int m = 0;
  if (!controls)
    for (MenuElement* c : candidates) m = std::max(m, c->row);
  const float H = static_cast<float>(screenHeight), W = static_cast<float>(screenWidth);
  const bool zeroDx = isOptionPage(currentPage) || isListPage(currentPage) || currentPage == 71;

  MenuElement* best = nullptr;
  if (!controls) {
    // Each pass widens the search and runs only if the one before found nothing: the same row, the
    // wrap between last and first row, rows at most one apart, then any row. Apart from the wrap,
    // a candidate must lie ahead in the direction.
    for (int pass = 0; pass < 4 && !best; ++pass) {
      double bestDistance = std::numeric_limits<double>::infinity();
      bool first = true;
      for (MenuElement* c : candidates) {
        Pos p = navPosition(*c);
        if (pass == 0 && c->row != r) continue;
        if (pass == 1) {
          if (d == 3 && r == m && c->row == 0) {
            if (p.y == s.y) continue;
            // Moves the candidate one screen on, so the wrap is measured as a short step: with a
            // height of 1080, going from y 1000 to y 100 counts as 1180, a distance of 180.
            if (p.y < s.y) p.y += H;
          } else if (d == 2 && r == 0 && c->row == m) {
            if (p.y == s.y) continue;
            if (p.y > s.y) p.y -= H;
          } else {
            continue;
          }
        }
        if (pass == 2 && std::abs(c->row - r) > 1) continue;
        if (pass != 1) {
          const bool ahead = d == 0 ? p.x < s.x : d == 1 ? p.x > s.x : d == 2 ? p.y < s.y : p.y > s.y;
          if (!ahead) continue;
        }
        double dx = p.x - s.x, dy = p.y - s.y;
        double distance;
        // Only a pass's first accepted candidate gets here. For action 89 this matters: its offset
        // across the direction weighs 2, while later candidates weigh 100.
        if (first) {
          // The first candidate of a pass is measured the plain way.
          if (zeroDx || c->kind == kMenuKindTextEntry) dx = 0;
          distance = d <= 1 ? std::sqrt(dx * dx + 4 * dy * dy) : std::sqrt(4 * dx * dx + dy * dy);
        } else if (d <= 1) {
          const double k = selectedElement->action == 89 ? 100 : 2;
          // Offsets across the direction cost more, so elements in line win. With k = 2, dx 30 and
          // dy 20 give 50; with k = 100 the same place is about 2000 away.
          distance = std::sqrt(dx * dx + k * k * dy * dy);
        } else {
          if (zeroDx || c->kind == kMenuKindTextEntry) dx = 0;
          distance = std::sqrt(4 * dx * dx + dy * dy);
        }
        first = false;
        // Strictly less, so of two equally distant candidates the earlier in the list wins.
        if (distance < bestDistance) {
          bestDistance = distance;
          best = c;
        }
      }
    }
  }
  if (!best) {
    // Last resort, and the only search on the controls pages. Candidates behind the selection are
    // moved one screen ahead, so this search wraps around the edges. The weight says how strongly
    // a candidate out of line is held back.
    const double w = controls                                        ? 4
                     : (currentPage == 3 || currentPage == 4)        ? 10
                     : selectedElement->kind == kMenuKindAugmentCard ? 2
                                                                     : 6;
    // An augment card keeps the mild weight 2 even on pages 3 and 4, where the others use 10.
    const double wk = selectedElement->kind == kMenuKindAugmentCard ? 2 : w;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (MenuElement* c : candidates) {
      Pos p = navPosition(*c);
      if (d == 0) {
        if (p.x == s.x) continue;
        if (p.x > s.x) p.x -= W;
      } else if (d == 1) {
        if (p.x == s.x) continue;
        // With a width of 1920, going from x 1800 to x 100 counts as 2020, which is 220 away.
        // Candidates already ahead keep their place and compete with the wrapped ones.
        if (p.x < s.x) p.x += W;
      } else if (d == 2) {
        if (p.y == s.y) continue;
        if (p.y > s.y) p.y -= H;
      } else {
        if (p.y == s.y) continue;
        if (p.y < s.y) p.y += H;
      }
      double dx = p.x - s.x;
      const double dy = p.y - s.y;
      if (d >= 2 && (isOptionPage(currentPage) || currentPage == 71)) dx = 0;
      const double distance =
          d <= 1 ? std::sqrt(dx * dx + wk * wk * dy * dy) : std::sqrt(wk * wk * dx * dx + dy * dy);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = c;
      }
    }
  }
  if (!best) return false;
  // Reaching a tab opens its page at once. `best` belongs to the old page, so the selection is
  // looked up again by the page now open.
  if (best->kind == kMenuKindLoadoutTab) {
    openPage(best->targetPage, false, true);
    for (auto& e : elements)
      if (e->targetPage == currentPage) {
        selectedElement = e.get();
        e->setSelected(true, false);
        break;
      }
    return true;
  }
  refreshInfoPanels(*this, *best);
  // refreshInfoPanels lights a lamp for armour slots only. Moving to another kind has to put it
  // out here, or it would stay lit.
  if (currentPage == 3 && best->kind != kMenuKindArmourSlot)
    for (auto& e : elements)
      if (auto* lamps = dynamic_cast<LampElement*>(e.get()); lamps && lamps->kind == kMenuKindLamps)
        for (int j = 0; j < 4; ++j) lamps->switchLampOff(j);
  if (selectedElement) selectedElement->setSelected(false, false);
  selectedElement = best;
  best->setSelected(true, false);
  return true;
}

namespace {
// Turns the change code returned by options.apply into the command that activate hands to its
// caller. Codes 40 to 51 map to 35 to 46, each five lower. 0 means that the change asks for no
// command.
int commandForChange(int c) {
  switch (c) {
    case 5: return 22;
    case 6: return 25;
    case 8: return 24;
    case 9: return 26;
    case 11: return 29;
    case 12: return 30;
    case 13: return 27;
    case 27: return 34;
    case 28: return 47;
    case 29: return 48;
    case 30: return 61;
    case 32: return 31;
    case 37: return 32;
    case 53: return 27;
    default: return c >= 40 && c <= 51 ? c - 5 : 0;
  }
}
}  // namespace

// Carries out an element and returns a code for the caller, often the element's own action, with 0
// for nothing further to do. The order of the checks matters, as an element can match several.
// Many branches rebuild the page and so end the life of `e`, which is why what they return is read
// beforehand.
int MenuContainer::activate(MenuElement* e) {
  if (!e) return 0;
  // Action 64 gets past this check whatever the element's kind is.
  if (e->action != 64 && (e->kind == kMenuKindUnselectable || e->kind == kMenuKindBackdrop ||
                          e->kind == kMenuKindInfoPane || e->kind == kMenuKindLamps))
    return 0;
  if (e->kind == kMenuKindOption) {
    // One option is lit at a time: the former choice is dimmed before the new one is lit. An
    // option that already has the wanted look keeps its state time, so its transition does not
    // start over.
    if (chosenOption && chosenOption->state != UIElement::kLookDimmed) {
      chosenOption->previousState = chosenOption->state;
      chosenOption->state = UIElement::kLookDimmed;
      chosenOption->stateTime = 0;
    }
    chosenOption = e;
    if (e->state != UIElement::kLookSelected) {
      e->previousState = e->state;
      e->state = UIElement::kLookSelected;
      e->stateTime = 0;
    }
  }
  // The character goes to the owner as it was before this activation; action 2 changes the owner
  // only afterwards.
  if (e->targetPage == 50 || e->targetPage == 53) ownerCharacter[static_cast<std::size_t>(menuOwner & 1)] = 0;
  if (e->targetPage == 51 || e->targetPage == 52) ownerCharacter[static_cast<std::size_t>(menuOwner & 1)] = 1;
  if (e->action == 2) menuOwner = 1;
  if (isOptionPage(currentPage) && e->index == 13) {
    options.setDefaults(false);
    refreshOptionRows();
    return 22;
  }
  const bool summaryRunning = revealingIcons || countingUp || revealingRows || typingText;
  // While the summary is still playing, action 63 only completes it: icons, rows, text and
  // counters jump to their final values. The next activation then goes on, so this has to stand
  // before the upload check. Action 64 completes the summary at any time and does nothing else.
  if ((e->action == 63 && summaryRunning) || e->action == 64) {
    revealingIcons = countingUp = revealingRows = typingText = false;
    iconsShown = static_cast<std::uint32_t>(runValues.defeatedBosses.size());
    rowsShown = summaryAugmentIcons();
    charsShown = summaryTextLength;
    counterValues = counterTargets;
    return 0;
  }
  // Leaving with an upload under way or failed goes to page 36 first. The page test lets the same
  // action through once that page is open.
  if (e->action == 63 && (uploadState == kUploadSubmitting || uploadState == kUploadFailed) &&
      currentPage != 36) {
    openPage(36, true, false);
    return 0;
  }
  if (e->action == 72) {
    if (platform) platform->openOverlayWebPage(webPages.store);
    return 0;
  }
  if (e->action == 115) {
    chosenEntry = e->index;
    openPage(e->targetPage, true, true);
    return 115;
  }
  // Action 89 is kept out of this branch, which would open a page; it has to reach the seed roll
  // at the end.
  if ((e->kind == kMenuKindButton || e->kind == kMenuKindModeOption) && e->action != 89) {
    if (currentPage == 62 && e->targetPage == 65) hostChoice = false;
    if (currentPage == 63) hostChoice = e->index == 0;
    // Only the last three digits count: index 2003 chooses 3.
    if (e->action == 75) domainChoice = e->index % 1000;
    if (e->action == 66) {
      const auto& l = lastSubmission;
      // The values are passed as copies, so submitRunScores can overwrite lastSubmission while it
      // runs. The button then becomes unselectable, and activating it again returns at the top
      // without sending a second time.
      submitRunScores(l.detail1, l.score1, l.score2, l.hasSecondScore, l.detail2, l.force);
      e->disabled = true;
      e->kind = kMenuKindUnselectable;
      if (selectedElement == e) e->setSelected(false, false);
      for (auto& other : elements)
        if (other->action == 63 || other->action == 64) {
          other->setSelected(true, false);
          selectedElement = other.get();
        }
      return 0;
    }
    if (e->action == 117) return 117;
    // The confirmation sounds of the end-of-run question.
    if (e->targetPage == 44) menuSound = 183;
    if (currentPage == 44) menuSound = e->targetPage == 3 ? 184 : 185;
    if (e->action == 8) menuSound = 180;
    const bool keep = !(currentPage == 24 || currentPage == 27 || currentPage == 28);
    // Pages 84 and 85 open only with a network; otherwise the activation ends here.
    if ((e->targetPage == 84 || e->targetPage == 85) && !(platform && platform->getNetwork())) return 0;
    if (e->targetPage == 0) queueSound(348);
    // Copied because openPage may delete `e`.
    const int action = e->action;
    openPage(e->targetPage, keep, true);
    return action;
  }
  navigateOverlay = e->kind == kMenuKindLoadoutTab || e->kind == kMenuKindLoadoutRecord;
  if (e->kind == kMenuKindLoadoutTab && !overlayElements.empty())
    selectedElement = overlayElements.front().get();
  int result = e->action;
  if (e->kind == kMenuKindLoadoutRecord) {
    // A pick-list record: equip it when bought, else buy it first.
    const int id = e->value;
    // The three results tell the caller what happened: 18 equipped an owned item, 17 bought and
    // equipped it, 14 could not buy it.
    if (isUnlockBought(id)) {
      chooseLoadoutItem(id);
      result = 18;
    } else if (buyUnlockItem(id)) {
      chooseLoadoutItem(id);
      result = 17;
    } else {
      result = 14;
    }
    // The rebuild deletes the element: nothing after this reads it.
    openPage(currentPage, false, true);
    return result;
  }
  switch (e->kind) {
    case kMenuKindAugmentCard:
    case kMenuKindPrimaryCard:
    case kMenuKindArmourSlot: return e->action;
    case kMenuKindPowerSlotCard: return activateSlot(e->index, e->action);
    case kMenuKindCoreCard: activateInventoryEntry(e->index); return 0;
    case kMenuKindSkullRaise:
    case kMenuKindSkullLower:
      // A change rebuilds the page: nothing after it reads `e`.
      if (changeModifierLevel(e->index, e->kind == kMenuKindSkullRaise)) return result;
      break;
    case kMenuKindUnlockEntry:
      // As with the skulls, only a purchase rebuilds the page; a refused one goes on with `e`
      // intact.
      if (buyPermanentUpgrade(e->index)) return result;
      break;
    case kMenuKindMapCell: campaignMapCell = e->index; break;
    case kMenuKindItemCell: {
      activateCasualPick(e->index);
      return result;
    }
    default: break;
  }
  // Relies on the browser kinds being numbered in one unbroken run from next page to jump to top.
  if (e->kind >= kMenuKindNextPage && e->kind <= kMenuKindJumpToTop) {
    // The browser buttons rebuild the page: nothing after this reads `e`.
    activateBrowserButton(e->kind);
    return result;
  }
  if (e->kind == kMenuKindDataBankTab) {
    dataBankTabFlag = false;
    dataBankCategory = e->index;
    openPage(e->targetPage, false, true);
    // `result` was copied before the rebuild, so `e` is not needed here.
    return result;
  }
  if (e->action == 124) {
    listChoice = e->index;
    if (e->kind == kMenuKindTapeButton) chosenTape = e->value;
    openPage(e->targetPage, true, true);
    return 124;
  }
  const bool controls = currentPage == 16 || currentPage == 17;
  if (isOptionPage(currentPage) || isListPage(currentPage) ||
      (controls && (e->kind == kMenuKindDualRow || e->kind == kMenuKindSwitchRow))) {
    if (e->kind == kMenuKindDualRow) {
      // The first activation starts editing and remembers working values 2 and 3; the second ends
      // it and applies the options. A change that needs a command returns that command, any other
      // falls through to the element's action.
      if (!editing) {
        editing = true;
        options.savedVolumes = {options.working[2], options.working[3]};
      } else {
        editing = false;
        const int c = options.apply();
        if (const int command = commandForChange(c)) return command;
      }
    } else if (e->kind == kMenuKindSwitchRow) {
      // The row's own display is flipped by hand, apart from the option itself, which adjust
      // changes.
      if (auto* b = dynamic_cast<BoolElement*>(e)) b->isOn = !b->isOn;
      options.adjust(e->value, 0);
      const int c = options.apply();
      // Of all the change codes only these five give a command from a switch row, such as 6 giving
      // 25. Other changes are applied just the same and return the element's action.
      if (c == 6 || c == 9 || c == 11 || c == 12 || c == 37) return commandForChange(c);
    }
  } else if (controls && e->kind == kMenuKindKeyBindingRow && !editing) {
    editing = true;
    fadeStart = gameClocks.realClock;
  }
  if (currentPage == 78 || currentPage == 79) {
    if (e->kind == kMenuKindTextEntry) {
      // The first activation opens the field for typing. The second, which typeKey also makes for
      // its confirming keys, turns the text into the run's seed and returns 88.
      if (!editing) {
        editing = true;
        return e->action;
      }
      runCourse.runSeed = static_cast<std::int64_t>(parseSeedBase36(seedText));
      editing = false;
      return 88;
    }
    if (e->action == 89) {
      // The skull mask is added to the run's seed but not to the stored roll. In multiplayer a
      // roll of 100 is stored as 150, and with a mask of 5 the run's seed is 155. The text is
      // rebuilt from the full sum.
      const auto roll = static_cast<std::uint64_t>(random31());
      runCourse.rolledSeed = menuFlags.multiPlayer ? roll + 50 : roll;
      runCourse.runSeed = static_cast<std::int64_t>(runCourse.rolledSeed + activeSkullMask());
      seedText = seedToBase36(static_cast<std::uint64_t>(runCourse.runSeed));
      showSeedText();
      return 89;
    }
  }
  return result;
}

// A swap takes two activations: page 3 stores the first slot and opens page 4, the next one names
// the second slot, swaps and returns to page 3.
int MenuContainer::activateSlot(int slot, int action) {
  if (currentPage == 3) {
    swapSource = slot;
    openPage(4, false, false);
    return action;
  }
  // Anywhere else (the swap page, the level info page) the slot is the
  // second of a swap with the slot last chosen on page 3.
  swapTarget = slot;
  // Only slots 0 to 10 trade items. With either one outside, the items stay put, but the page
  // still opens on the target.
  if (swapSource >= 0 && swapSource < 11 && swapTarget >= 0 && swapTarget < 11)
    std::swap(slotItems[static_cast<std::size_t>(swapSource)],
              slotItems[static_cast<std::size_t>(swapTarget)]);
  openSlotPage(swapTarget, true);
  // Choosing the same slot twice changes nothing and returns 0, which tells it apart from a real
  // swap.
  return swapSource == swapTarget ? 0 : 62;
}

// Returns to page 3 with this slot selected. The old elements are gone after openPage, so the slot
// is found again by its index. The panel is refreshed here because navigate was not involved.
void MenuContainer::openSlotPage(int slot, bool instant) {
  openPage(3, false, false);
  for (auto& e : elements)
    if (e->kind == kMenuKindPowerSlotCard && e->index == slot) {
      if (selectedElement) selectedElement->setSelected(false, instant);
      selectedElement = e.get();
      e->setSelected(true, false);
      refreshInfoPanels(*this, *e);
      break;
    }
}

void MenuContainer::activateCasualPick(int entry) {
  // A cell whose item is not on list B has no entry to pick.
  const int v = itemList2At(entry);
  if (v <= 0) return;
  if (const auto it = std::find(casualStartItems.begin(), casualStartItems.end(), v);
      it != casualStartItems.end()) {
    casualStartItems.erase(it);
  } else {
    // At most three picks are kept and the oldest gives way: with 4, 5, 6 chosen, picking 7 leaves
    // 5, 6, 7. Picking a chosen item again removes it instead.
    if (casualStartItems.size() >= 3) casualStartItems.erase(casualStartItems.begin());
    casualStartItems.push_back(v);
  }
  lastToggledItem = v;
  openPage(72, false, true);
}

// Puts a part of category 8 on or takes it off, if the player's capacity permits. An owner, list
// or entry that does not exist is ignored without a sound.
void MenuContainer::activateInventoryEntry(int entry) {
  const int p = menuOwner % 10;
  if (p < 0 || !previewPlayers || previewPlayers.size() <= static_cast<std::size_t>(p) || !playerInventory ||
      entry < 0 || playerInventory->size() <= static_cast<std::size_t>(entry))
    return;
  sPlayer* player = previewPlayers[static_cast<std::size_t>(p)];
  if (!player) return;
  coreCursor = entry;
  // A copy, since the inventory is changed further down while the id and the active mark are still
  // needed.
  const sPlayer::InventoryEntry shown = (*playerInventory)[static_cast<std::size_t>(entry)];
  const int n = shown.id;
  if (n == 0 || itemCategory(n) != 8) return;
  // A negative need means that the part gives capacity. With 10 free, a part of need 15 cannot be
  // put on, and a part of need -20 cannot be taken off, because 20 would have to be free. Taking
  // off a part with a need of 0 or more is allowed at any time.
  const std::int64_t need = itemEquipCost(n) - player->armourDiscount(n);
  const std::int64_t free = player->equipCapacity - player->equipBudgetUsed;
  // Taking off a part that gives capacity needs that much capacity free.
  const bool allowed = shown.active ? (need >= 0 || free >= -need) : free >= need;
  if (!allowed) {
    queueSound(161);
    return;
  }
  if (shown.active)
    player->deactivateItem(n);
  else
    player->activateItem(n);
  // The list and the equipment copies are brought up to date before page 5 is rebuilt.
  playerInventory = &player->inventory;
  // As setPickups copies them: character 4 keeps its powers there.
  for (std::size_t i = 0; i < equipment.size(); ++i) {
    if (player->character == 4)
      equipment[i] = i < 9 ? player->weaponSlots[i] : 0;
    else
      equipment[i] = i < player->slotItems.size() ? player->slotItems[i] : 0;
  }
  openPage(5, false, true);
}

// Moves a skull one level within 0 to its maximum. At either end it plays sound 161 and returns
// false, with the page untouched. True tells activate that the page was rebuilt and the old
// element must not be read.
bool MenuContainer::changeModifierLevel(int modifier, bool raise) {
  if (modifier < 0 || modifier >= static_cast<int>(runMarks.skulls.size())) return false;
  Skull& skull = runMarks.skulls[static_cast<std::size_t>(modifier)];
  if (raise ? skull.level >= skull.maxLevel : skull.level <= 0) {
    queueSound(161);
    return false;
  }
  // The level and the note of the last change are set before page 83 is rebuilt.
  skull.level += raise ? 1 : -1;
  queueSound(169);
  lastSkullChanged = modifier;
  lastSkullRaised = raise;
  openPage(83, false, true);
  stationNotices.modifierStationNotice = true;
  requestDeferredAction(0);  // the unlock save
  return true;
}

bool MenuContainer::buyPermanentUpgrade(int entry) {
  // A refused purchase ends here, before any sound, notice or save; activate takes false to mean
  // that the page still stands.
  if (!itemPool.buyUpgrade(entry)) return false;
  lastUnlockEntry = entry;
  queueSound(351);
  openPage(81, false, true);
  stationNotices.upgradeStationNotice = true;
  requestDeferredAction(0);  // the unlock save
  return true;
}

void MenuContainer::activateBrowserButton(int kind) {
  switch (kind) {
    case kMenuKindNextPage:
      // At the end of the board there is nothing further: the page stays
      // as it is and asks nothing again.
      if (firstRank + 10 >= totalEntries) return;
      // With 25 entries the first rank goes 1, 11, 21 and then stays, as 31 is past the end.
      firstRank += 10;
      break;
    // An answer can set any first rank, so stepping back from 5 has to stop at 1.
    case kMenuKindPreviousPage: firstRank = std::max(firstRank - 10, 1); break;
    // Offset 0 is the latest day that can be reached and earlier days are negative. A week forward
    // from -3 would be 4 and is held at 0.
    case kMenuKindNextDay: dayOffset = std::min(dayOffset + 1, 0); break;
    case kMenuKindPreviousDay: --dayOffset; break;
    case kMenuKindNextWeek: dayOffset = std::min(dayOffset + 7, 0); break;
    case kMenuKindPreviousWeek: dayOffset -= 7; break;
    case kMenuKindFriendsFilter: friendsOnly = !friendsOnly; break;
    case kMenuKindAroundMyScore:
      aroundMe = true;
      friendsOnly = false;
      break;
    case kMenuKindJumpToTop:
      firstRank = 1;
      friendsOnly = false;
      break;
    default: return;
  }
  // A new day, week or filter starts again at the top. This test and the next depend on the order
  // of the kinds: the friends filter resets the rank but keeps scoreRanks.
  if (kind >= kMenuKindNextDay && kind <= kMenuKindFriendsFilter) firstRank = 1;
  // Another day or week has ranks of its own.
  if (kind >= kMenuKindNextDay && kind <= kMenuKindPreviousWeek) scoreRanks.clear();
  querySent = false;
  openPage(currentPage, false, true);
  // The rebuilt page has new elements, so the selection goes to the button of the same kind, and
  // the same button can be pressed repeatedly.
  for (auto& e : elements)
    if (e->kind == kind) {
      if (selectedElement) selectedElement->setSelected(false, false);
      selectedElement = e.get();
      e->setSelected(true, false);
      break;
    }
}

void MenuContainer::showSeedText() {
  const std::u16string shown = crt::widen(std::string_view(seedText).substr(0, 20));
  for (auto& e : elements)
    if (e->kind == kMenuKindTypedText) e->setText(shown);
}

// Feeds one key to the selected text entry and returns whether it confirmed or changed the text.
// An inputHandled that is already set blocks it, so one input is not used twice.
bool MenuContainer::typeKey(int keyCode, bool shift) {
  if (!selectedElement || selectedElement->kind != kMenuKindTextEntry || inputHandled) return false;
  if ((keyCode == 28 || keyCode == 57) && editing) {
    inputHandled = true;
    // `editing` is set here, so on the seed pages this takes activate's second step and stores the
    // seed.
    activate(selectedElement);
    seedConfirmed = true;
    return true;
  }
  // The seed text holds 19 characters and its terminator.
  bool ok = true;
  // A full text accepts only key 14, and an empty one refuses just that key.
  if (seedText.size() >= 19) ok = keyCode == 14;
  if (seedText.empty() && keyCode == 14) ok = false;
  const bool changed = ok && appendKeyChar(seedText, keyCode, shift, 19);
  // Set for refused keys too, so a key the field does not accept still counts as used.
  inputHandled = true;
  if (changed) showSeedText();
  return changed;
}
