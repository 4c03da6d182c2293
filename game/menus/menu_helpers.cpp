// Small operations of the menu container that the pages, the activation and
// the frame call: the shown player, caption texts, run seeds, the prompt
// rows, option row values, and the menu's texture set.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "game/core/game_globals.h"
#include "game/core/input_devices.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/core/platform.h"
#include "game/menus/menu_container.h"
#include "game/menus/menu_pages.h"
#include "game/menus/menu_texture_paths.h"
#include "game/menus/page_builder.h"
#include "game/render/fx_registry.h"
#include "game/render/render_helpers.h"
#include "game/render/text_font.h"
#include "game/run/run_rules.h"
#include "game/saves/saves.h"
#include "game/world/player.h"
#include "platform/win32/crt.h"

// Shorthand for textById that the rest of this unit uses to turn text numbers into captions.
std::u16string menuTextById(int id) { return textById(id); }

// Points the menu at one player's belongings. The player whose index equals menuOwner wins.
// Failing that, a nonzero owner takes the second entry of a list of two or more, and any other
// case takes the first. Nothing is written until a player is found, so a failed call leaves the
// previous character, items and slots in place.
void MenuContainer::setPickups(ListView<sPlayer> list) {
  sPlayer* chosen = nullptr;
  for (sPlayer* p : list)
    if (p && p->index == menuOwner) {
      chosen = p;
      break;
    }
  if (!chosen) {
    if (list.size() >= 2 && menuOwner != 0) {
      // A null second entry ends the call at once, without the log line that the other failures
      // write.
      if (!list[1]) return;
      chosen = list[1];
    } else if (!list.empty() && list[0]) {
      chosen = list[0];
    }
  }
  if (!chosen) {
    logLine("ERROR: SETPICKUPS CALLED W/O pl->at(0)");
    return;
  }
  previewPlayers = list;
  menuCharacter = chosen->character;
  // These are addresses inside the player and not copies, so the player must outlive their use
  // here. augmentEntries reads the items through playerItems on each call and therefore sees later
  // pickups.
  playerItems = &chosen->items;
  playerInventory = &chosen->inventory;
  // Reads past the end of the source give 0, so the loops below can ask for more entries than a
  // player's list holds.
  auto at = [](const auto& source, std::size_t i) -> int {
    return i < std::size(source) ? static_cast<int>(source[i]) : 0;
  };
  const auto& powers = chosen->weaponSlots;
  const auto& slots = chosen->slotItems;
  // Character 4 has the two lists swapped: slotItems comes from the player's slotItems and
  // equipment from weaponSlots. Only entries 0 to 8 are written, so 9 to 11 keep what they held
  // before the call. The other characters fill all twelve.
  if (menuCharacter == 4) {
    for (std::size_t i = 0; i < 9; ++i) {
      slotItems[i] = at(slots, i);
      equipment[i] = at(powers, i);
    }
  } else {
    for (std::size_t i = 0; i < 12; ++i) {
      slotItems[i] = at(powers, i);
      equipment[i] = at(slots, i);
    }
  }
  // The equipped item of each armour category: the first active entry of it.
  static constexpr int kArmourCategories[] = {7, 4, 5, 6};
  // The order of kArmourCategories fixes the meaning of each armour slot: slot 0 holds category 7,
  // slot 1 category 4, and so on. A slot is cleared first, so a category without an active entry
  // ends as 0 and not as the previous player's piece.
  for (std::size_t k = 0; k < 4; ++k) {
    armourSlots[k] = 0;
    for (const auto& entry : chosen->inventory)
      if (entry.active && itemCategory(entry.id) == kArmourCategories[k]) {
        armourSlots[k] = entry.id;
        break;
      }
  }
}

// Collapses the player's item list into one entry per id with a count, in the order of first
// appearance. Items 5, 9, 5 outside category 8 give {5, 2} and {9, 1}. Before setPickups has found
// a player there is nothing to read and the result is empty.
std::vector<MenuContainer::AugmentEntry> MenuContainer::augmentEntries() const {
  std::vector<AugmentEntry> out;
  if (!playerItems) return out;
  for (const int id : *playerItems) {
    if (itemCategory(id) == 8) continue;  // the parts have their own grid
    const auto it = std::find_if(out.begin(), out.end(), [id](const AugmentEntry& a) { return a.id == id; });
    if (it != out.end())
      ++it->count;
    else
      out.push_back({id, 1});
  }
  return out;
}

// Derives the number of icons from the highest index in 4000 to 4039 and not by counting elements,
// since several elements may carry the same index. Indexes 4000, 4000 and 4001 give 2; no element
// in the range gives 0.
std::uint32_t MenuContainer::summaryAugmentIcons() const {
  // An icon and its repeat count share the icon's number.
  std::uint32_t n = 0;
  for (const auto& e : elements)
    if (e->index >= 4000 && e->index < 4040) n = std::max(n, static_cast<std::uint32_t>(e->index - 4000 + 1));
  return n;
}

namespace {
// The loadout record a slot button or a record button stands for.
const LoadoutItem* captionRecord(const MenuContainer& m, const MenuElement& e) {
  // The lowest bit of menuOwner picks the loadout, which keeps the subscript at 0 or 1 for any
  // owner number.
  const auto& loadout = m.loadoutChoice[static_cast<std::size_t>(m.menuOwner & 1)];
  if (e.kind == kMenuKindLoadoutTab) {
    // Pages 54 to 57 stand for loadout slots 0 to 3, so a tab that leads to page 56 shows slot 2.
    // A slot without a record falls through to the null return.
    for (std::size_t i = 0; i < 4; ++i)
      if (e.targetPage == 54 + static_cast<int>(i) && loadout[i]) return loadout[i];
    return nullptr;
  }
  // A record button carries its record number in value. The bounds test comes before the cast,
  // which would turn a negative number into a huge subscript.
  if (e.value < 0 || e.value >= 400) return nullptr;
  return &unlockState.loadoutItems[static_cast<std::size_t>(e.value)];
}

// Shared body of selectionName and selectionDescription; the flag chooses between the two texts.
// No selection, a kind without a case, or an entry that cannot be found gives an empty string.
std::u16string caption(const MenuContainer& m, bool description) {
  const MenuElement* e = m.selectedElement;
  if (!e) return {};
  switch (e->kind) {
    case kMenuKindLoadoutTab:
    case kMenuKindLoadoutRecord: {
      const LoadoutItem* item = captionRecord(m, *e);
      return item ? (description ? item->description : item->name) : std::u16string();
    }
    case kMenuKindSkull: {
      if (e->value < 0 || e->value >= 17) return {};
      const Skull& skull = runMarks.skulls[static_cast<std::size_t>(e->value)];
      if (!description) return skull.name;
      // The name shows in either state, but until infoLoaded is set text 779 takes the place of
      // the description. Tapes below do the same with their unlocked flag.
      return skull.infoLoaded ? skull.description : menuTextById(779);
    }
    case kMenuKindItemCell: {
      // A cell is found by its index and not by its value, unlike the other kinds here. The index
      // goes through the second item list to an item id, and that id finds the texts.
      const int id = itemList2At(e->index);
      const ItemText* text = page_builder::textOf(itemTables.itemTextTable, id);
      return text ? (description ? text->description : text->name) : std::u16string();
    }
    case kMenuKindTape: {
      const TapeRecord& tape = tapeRecord(e->value);
      if (!description) return tape.name;
      return tape.unlocked ? tape.description : menuTextById(779);
    }
    default: return {};
  }
}
}  // namespace

std::u16string MenuContainer::selectionDescription() const { return caption(*this, true); }
std::u16string MenuContainer::selectionName() const { return caption(*this, false); }

// Takes a copy of the offers, so the caller's vector may go away afterwards. A null pointer keeps
// the offers already held, while an empty vector clears them.
void MenuContainer::setChoiceOptions(const std::vector<ChoiceOption>* offers) {
  if (!offers) return;
  choiceOptions = *offers;
}

// A chosenEntry outside the list, negative or left over from a longer one, gives an option built
// from 0 instead of reading past the end.
ChoiceOption MenuContainer::currentChoiceOption() const {
  if (chosenEntry >= 0 && static_cast<std::size_t>(chosenEntry) < choiceOptions.size())
    return choiceOptions[static_cast<std::size_t>(chosenEntry)];
  return ChoiceOption(0);
}

// Returns 0 both when entry 0 is chosen and when the choice is out of range, so a caller that must
// tell these apart has to look at chosenEntry itself.
int MenuContainer::currentChoiceIndex() const {
  return chosenEntry >= 0 && static_cast<std::size_t>(chosenEntry) < choiceOptions.size() ? chosenEntry : 0;
}

// Answers for the category the data bank currently shows, so the same entry number can change its
// answer when dataBankCategory changes. Outside categories 0 to 5 every entry counts as unlocked.
bool isLoreEntryUnlocked(int n) {
  const int category = menuContainer.dataBankCategory;
  if (category < 0 || category >= 6) return true;
  // The two flag tables differ in size: each is read within its own.
  const auto i = static_cast<std::size_t>(n);
  // The sign test stands first, because a negative n has already become a very large index in the
  // cast. A number past the end of a table reads as not set.
  const bool unlocked = n >= 0 && i < unlockState.itemPoolFlags.size() && unlockState.itemPoolFlags[i];
  const bool discovered = n >= 0 && i < unlockState.discoveredItems.size() && unlockState.discoveredItems[i];
  switch (category) {
    case 0:
    case 2: return unlocked;
    // This category needs both flags, so an entry beyond the shorter of the two tables can never
    // be unlocked here.
    case 4: return unlocked && discovered;
    default: return discovered;
  }
}

// Accepts a lobby answer only while page 66 is current, so one that arrives after the player has
// left does not pull the menu to page 67.
void MenuContainer::showLobbyList(const std::vector<LobbyEntry>* lobbies) {
  if (!lobbies || currentPage != 66) return;
  // The page must be opened before filling, because fillLobbyRows writes into the elements that
  // are present when it runs.
  openPage(67, false, true);
  fillLobbyRows(*lobbies);
}

// Fills up to eight rows, each a pair: index 1000 + i carries the caption and 2000 + i the button.
// With three lobbies, captions 1000 to 1002 get host lines, 1003 to 1007 are blanked and buttons
// 2000 to 2002 become selectable. A ninth lobby has no row.
void MenuContainer::fillLobbyRows(const std::vector<LobbyEntry>& list) {
  const std::vector<LobbyEntry>* lobbies = &list;
  const auto n = static_cast<int>(lobbies->size());
  auto hostLine = [&](int i) {
    std::u16string host = (*lobbies)[static_cast<std::size_t>(i)].name;
    // The name is cut to 199 characters before formatting and the whole line to 299 after it, so a
    // long translated prefix is bounded as well.
    if (host.size() > 199) host.resize(199);
    std::u16string line = crt::wformat(u"%ls: %ls", menuTextById(864), host);
    if (line.size() > 299) line.resize(299);
    return line;
  };
  for (auto& owned : elements) {
    MenuElement& e = *owned;
    if (e.index == 1000) {
      if (n > 0) {
        e.setText(hostLine(0));
      } else {
        // With no lobbies the first caption carries message 863 instead of a host, and the
        // selection is dropped because there is nothing to join.
        e.setText(menuTextById(863));
        e.setSelected(false, false);
        selectedElement = nullptr;
      }
    } else if (e.index >= 1001 && e.index <= 1007) {
      const int i = e.index - 1000;
      e.setText(i < n ? hostLine(i) : std::u16string());
    } else if (e.index >= 2000 && e.index <= 2007) {
      const int i = e.index - 2000;
      if (i < n) {
        e.kind = kMenuKindButton;
        if (i == 0) {
          // The old selection is released before the first row takes over, otherwise two elements
          // would show as selected.
          if (selectedElement) selectedElement->setSelected(false, false);
          selectedElement = &e;
          e.setSelected(true, false);
        }
      } else if (i == 0) {
        e.setSelected(false, false);
        selectedElement = nullptr;
      }
    }
  }
}

void MenuContainer::addWaitSpinner() {
  const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
  const GameDrawable* prototype = getFx(271);
  auto* spinner =
      add<MenuElement>(0.5f * W + 0.48f * H, 0.8f * H, H / 8, H / 8, 0.75f, 0.75f, 1, kMenuKindUnselectable,
                       0, 0, prototype ? copyDrawable(*prototype) : nullptr, 0);
  spinner->animationsFrozen = true;
  // The drawable is null when effect 271 is not registered; the element is still added then.
  if (spinner->drawable) spinner->drawable->setTimeScale(0.0005f, 0);
}

// Replaces picks in place with item 406: 431 when several players take part, 475 in an online
// session. Since 406 matches neither test, their order does not matter. Both replacements can
// apply, which leaves 406 in the list twice.
void MenuContainer::adjustCasualPicks(bool onlineSession) {
  for (int& item : casualStartItems) {
    if (item == 431 && menuFlags.multiPlayer) item = 406;
    if (item == 475 && onlineSession) item = 406;
  }
}

// Builds the number digit by digit: "zz" is 35 * 36 + 35 = 1295. Empty text and text of 21 or more
// characters give 0.
std::uint64_t parseSeedBase36(std::string_view text) {
  if (text.empty() || text.size() >= 21) return 0;
  std::uint64_t value = 0;
  for (char c : text) {
    // A character outside 0-9 and a-z, capitals included, counts as digit 0 but still shifts the
    // value: "1A" gives 36.
    std::uint64_t digit = 0;
    if (c >= '0' && c <= '9') digit = static_cast<std::uint64_t>(c - '0');
    if (c >= 'a' && c <= 'z') digit = static_cast<std::uint64_t>(c - 'a' + 10);
    // Any 64-bit seed fits in 13 digits. Longer input wraps modulo 2^64, which is well defined for
    // an unsigned type.
    value = value * 36 + digit;
  }
  return value;
}

// Peels off the lowest digit and puts it in front, so the text ends up with the highest digit
// first. Seed 0 gives an empty string, which parseSeedBase36 turns back into 0.
std::string seedToBase36(std::uint64_t seed) {
  std::string out;
  while (seed > 0) {
    const auto d = static_cast<int>(seed % 36);
    out.insert(out.begin(), static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10));
    seed /= 36;
  }
  return out;
}

std::uint64_t MenuContainer::typedSeed() const { return parseSeedBase36(seedText); }

// Keeps the first 19 characters, which stays below the length at which parseSeedBase36 gives up
// and returns 0.
void MenuContainer::setSeedText(std::string_view text) { seedText = std::string(text.substr(0, 19)); }

// Each prompt is a pair of elements, a centred text two row heights wide and a glyph to its right.
// The "back" label serves as the mark that the rows exist, because that row is added whatever
// noAccept says. A later call with a different noAccept therefore changes nothing.
void MenuContainer::addPromptRows(bool noAccept) {
  // The rows are added once: a second request adds nothing.
  for (const auto& e : elements)
    if (e->label && e->label->name == "back") return;
  const int player = menuOwner == 1 || menuOwner == 10 ? 1 : 0;
  // Options 54 and 55 hold the controller of player 0 and player 1. The values 0 and 255 mean none
  // is chosen, as in optionValueText, and then key glyphs are shown instead of pad glyphs.
  const bool pad = options.working[static_cast<std::size_t>(54 + player)] != 0 &&
                   options.working[static_cast<std::size_t>(54 + player)] != 255;
  auto glyph = [&](int action) {
    return pad ? KeybindElement::padGlyph(keyBindings.button(player, action))
               : KeybindElement::keyGlyph(keyBindings.key(player, action));
  };
  const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
  // At 1920x1080 x is 1694.4, a row is 67.5 high, accept stands at 918 - 16.875 = 901.125 and back
  // 54 lower at 955.125. The step is smaller than the row height, so the two boxes overlap by
  // 13.5.
  const float x = 0.8825f * W, rowHeight = H / 16, yAccept = 0.85f * H - rowHeight / 4,
              yBack = yAccept + 0.05f * H;
  auto row = [&](const char* name, int textId, float y, int action) {
    auto* text = add<MenuElement>(1, kMenuKindUnselectable, 0, name, menuTextById(textId), u"", 0, 0, x, y,
                                  2 * rowHeight, rowHeight);
    // The side flags are cleared before the centre flag goes in, so no earlier alignment remains
    // next to it.
    text->label->flags = (text->label->flags & ~(kTextRight | kTextLeft)) | kTextCentre;
    text->centreTextVertically();
    const auto g = glyph(action);
    add<MenuElement>(1, kMenuKindUnselectable, 0, 0, 0, x + 2 * rowHeight, y, rowHeight, rowHeight, g, g, g);
  };
  if (!noAccept) row("accept", 86, yAccept, 12);
  row("back", 87, yBack, 13);
}

// Writes the text for an option's working value and returns true. A false return leaves out
// untouched, so the row keeps its caption; that covers unknown ids, empty lists and, for some
// options, values out of range.
bool optionValueText(int id, std::u16string& out) {
  if (id < 0 || id >= Options::kOptionIds) return false;
  const double w = options.working[static_cast<std::size_t>(id)];
  const auto onOff = [&] { return menuTextById(w != 0 ? 22 : 23); };
  // A value without an entry shows text 52 and still counts as a success, unlike the cases that
  // return false.
  const auto pick = [&](std::initializer_list<int> ids) {
    const int i = static_cast<int>(w);
    return i >= 0 && i < static_cast<int>(ids.size()) ? menuTextById(*(ids.begin() + i)) : menuTextById(52);
  };
  switch (id) {
    case 0: {
      static const std::vector<DisplayMode> none;
      const auto& modes = platform ? platform->getDisplayModes() : none;
      if (modes.empty()) return false;
      // Clamps into the list at both ends: with two modes, 9 shows the last one and -1 the first.
      // The empty list was turned away above, so size() - 1 cannot wrap.
      const auto i = std::min(static_cast<std::size_t>(std::max(w, 0.0)), modes.size() - 1);
      out = crt::wformat(u"%dx%d", modes[i].width, modes[i].height);
      return true;
    }
    case 1: out = pick({48, 49, 50, 51}); return true;
    case 2:
    case 3: out = crt::wformat(u"%d%%", static_cast<int>(static_cast<std::int16_t>(w))); return true;
    case 7:
    case 22: out = crt::wformat(u"%d%%", static_cast<int>(std::trunc(w))); return true;
    case 8:
    case 9:
      // These options hold fractions. Multiplying as float decides what truncation sees: 0.29
      // becomes 29 in float, while the double product falls just below 29 and would show 28%.
      out = crt::wformat(u"%d%%", static_cast<int>(std::trunc(static_cast<float>(w) * 100.0f)));
      return true;
    case 10:
    case 11:
    case 12:
    case 24:
    case 40:
    case 41:
    case 48: out = onOff(); return true;
    case 15: out = pick({53, 54, 55}); return true;
    case 16:
    case 27: out = pick({58, 57, 56}); return true;
    case 17:
    case 18:
      // Checked before pick, so a value outside 0 to 2 leaves the row alone instead of showing
      // text 52.
      if (w < 0 || w > 2) return false;
      out = pick({59, 60, 61});
      return true;
    case 23: {
      if (options.languageNames.empty()) return false;
      const auto i = std::min(static_cast<std::size_t>(std::max(w, 0.0)), options.languageNames.size() - 1);
      out = options.languageNames[i];
      return true;
    }
    case 32: out = crt::wformat(u"%d%%", static_cast<int>(w)); return true;
    case 34: {
      static constexpr const char16_t* kIcons[] = {u"360", u"PS4", u"Switch", u"XB1"};
      const int i = static_cast<int>(w);
      if (i < 0 || i > 3) return false;
      out = kIcons[i];
      return true;
    }
    case 39: {
      const int i = static_cast<int>(w);
      if (i < 0 || static_cast<std::size_t>(i) >= options.levelLoadTypeNames.size()) return false;
      out = crt::widen(options.levelLoadTypeNames[static_cast<std::size_t>(i)].substr(0, 50));
      return true;
    }
    case 49: {
      const int i = static_cast<int>(w);
      if (i < 0 || static_cast<std::size_t>(i) >= options.soundTests.size()) return false;
      out = options.soundTests[static_cast<std::size_t>(i)].themeName;
      return true;
    }
    case 51: {
      // Entries 0 and 1 both show entry 1.
      const auto i = static_cast<std::size_t>(std::max(static_cast<int>(w), 1));
      if (i >= options.bossTests.size()) return false;
      out = options.bossTests[i].name;
      return true;
    }
    case 53:
    case 62: out = crt::wformat(u"%d", static_cast<int>(w)); return true;
    case 54:
    case 55: {
      const int c = controllerCount();
      int n = static_cast<int>(w);
      std::u16string name;
      // Values from 1 up name a controller, one more than its number in controllerName. Both 0 and
      // 255 display as 0 with text 62.
      if (n == 0 || n == 255) {
        n = 0;
        name = menuTextById(62);
      } else if (n > c) {
        // Producing the text changes the option here: a controller number above the connected
        // count is reset to 0 in both the working and the applied values. With none connected, a
        // stored 2 shows "0: " and text 63, and the next call shows text 62.
        options.working[static_cast<std::size_t>(id)] = options.applied[static_cast<std::size_t>(id)] = 0;
        n = 0;
        name = menuTextById(63);
      } else {
        name = controllerName(n - 1);
      }
      out = crt::wformat(u"%d: %ls", n, name);
      if (out.size() > 255) out.resize(255);
      return true;
    }
    case 67: {
      static constexpr const char* kKeys[] = {"ossoff", "ossmakerverifiedonly", "ossmakerwildwest"};
      const int i = static_cast<int>(w);
      out = i >= 0 && i <= 2 ? textByKey(kKeys[i]) : menuTextById(52);
      return true;
    }
    default: return false;
  }
}

// Brings the visible rows in line with the current options and key bindings without rebuilding the
// page. Through optionValueText it can also reset a controller option.
void MenuContainer::refreshOptionRows() {
  for (auto& e : elements) {
    if (e->kind == kMenuKindDualRow) {
      // The kind alone does not prove the class, so the cast result is tested before use. A row
      // without a value label is passed over.
      auto* row = dynamic_cast<DualElement*>(e.get());
      std::u16string text;
      if (row && row->valueLabel && optionValueText(row->value, text)) row->valueLabel->setDisplay(text);
    } else if (e->kind == kMenuKindKeyBindingRow) {
      if (auto* row = dynamic_cast<KeybindElement*>(e.get())) {
        row->keyCode = keyBindings.key(menuOwner, row->actionIndex);
        row->padCode = keyBindings.button(menuOwner, row->actionIndex);
      }
    }
  }
}

// ---- the menu texture set

namespace {

// Runs parallel to kMenuTexturePaths: holder i belongs to path i. The lookup in menuTexture relies
// on that.
std::array<std::shared_ptr<Texture>, std::size(kMenuTexturePaths)> menuTextureHolders;
// Kept outside the table and loaded on demand, so loadMenuTextures does not touch them.
std::shared_ptr<Texture> titleImage, menuLogo, creditsEndPicture;
}  // namespace

// Loads the whole table once; further calls return at once until releaseMenuTextures clears the
// flag.
void loadMenuTextures() {
  if (menuTexturesLoaded) return;
  for (std::size_t i = 0; i < menuTextureHolders.size(); ++i)
    loadTexture(menuTextureHolders[i], kMenuTexturePaths[i], nullptr, -1);  // the whole mip chain
  menuTexturesLoaded = true;
}

// Gives up this unit's references only, so a texture that someone else still holds stays alive.
// The flag has to be cleared together with the holders, or the next loadMenuTextures would return
// early and leave them empty.
void releaseMenuTextures() {
  menuTextureHolders = {};
  titleImage.reset();
  menuLogo.reset();
  creditsEndPicture.reset();
  menuTexturesLoaded = false;
  releaseElementTextures();
}

// Fills the same holder that slot 30 tests, so once it is loaded that slot has nothing left to do.
void loadMenuLogo() { loadTexture(menuLogo, "img/UI/menu_d/menu_logo.png"); }

// The path table may list a path more than once, and occurrence picks among the duplicates,
// counting from 0. It returns null for an unlisted path, and also for a listed one whose holder
// has not been filled yet.
std::shared_ptr<Texture> menuTexture(std::string_view path, int occurrence) {
  for (std::size_t i = 0; i < menuTextureHolders.size(); ++i)
    if (path == kMenuTexturePaths[i] && occurrence-- == 0) return menuTextureHolders[i];
  return nullptr;
}

std::shared_ptr<Texture> bossPortrait(int boss) {
  switch (boss) {
    // Bosses 0 and 1 share one path that is looked up as two separate entries, the first and the
    // second.
    case 0: return menuTexture("img/UI/bp/zp.png", 0);
    case 1: return menuTexture("img/UI/bp/zp.png", 1);
    case 5: return menuTexture("img/UI/bp/echo.png");
    case 6: return menuTexture("img/UI/bp/absol.png");
    case 7: return menuTexture("img/UI/bp/legacy.png");
    case 10: return menuTexture("img/UI/bp/hoot.png");
    case 11: return menuTexture("img/UI/bp/tempo.png");
    default: return nullptr;
  }
}

// Slots 29, 30 and 67 load their picture on first request, and again after a release has emptied
// the holder. The remaining slots only look into the set that loadMenuTextures fills and give null
// before that.
std::shared_ptr<Texture> menuTextureSlot(int slot) {
  switch (slot) {
    case 29:
      if (!titleImage) loadTexture(titleImage, "img/Zarn_start.png");
      return titleImage;
    case 30:
      if (!menuLogo) loadMenuLogo();
      return menuLogo;
    case 67:
      // The picture that closes the credits after the game's end.
      if (!creditsEndPicture) loadTexture(creditsEndPicture, kCreditsEndPicturePath);
      return creditsEndPicture;
    case 31: return menuTexture("img/Menu/bar.dds");
    case 34: return menuTexture("img/UI/menu/menu_panel.dds");
    case 35: return menuTexture("img/UI/menu/menu_panel_lit.dds");
    case 38: return menuTexture("img/UI/menu/menu_panel_lit_eq.dds");
    case 28: return menuTexture("img/lock.dds");
    case 48: return menuTexture("img/Keys/qn2.dds");
    case 49: return menuTexture("img/Icons/multiplayer/solo.png");
    case 50: return menuTexture("img/Icons/multiplayer/couchCoOp.png");
    case 51: return menuTexture("img/Icons/multiplayer/network.dds");
    case 52: return menuTexture("img/Icons/multiplayer/friends.dds");
    case 53: return menuTexture("img/Icons/multiplayer/public.dds");
    case 54: return menuTexture("img/Icons/multiplayer/wireless.dds");
    case 55: return menuTexture("img/Icons/multiplayer/host.dds");
    case 56: return menuTexture("img/Icons/multiplayer/join.dds");
    case 58: return menuTexture("img/Icons/seq/zidi_icon.png");
    case 59: return menuTexture("img/Icons/seq/ace_icon.png");
    case 26: return menuTexture("img/UI/greenpart.dds");
    case 61: return menuTexture("img/Menu/reverent.dds");
    case 62: return menuTexture("img/Menu/normal.dds");
    case 63: return menuTexture("img/Menu/defiant.dds");
    case 66: return menuTexture("img/UI/menu/menu_community_chat.png");
    case 69: return menuTexture("img/fmod.dds");
    case 102: return menuTexture("img/UI/menu_d/menu_gigundo_panel.png");
    default: break;
  }
  // The inventory and machine pages' slots.
  static constexpr std::pair<int, const char*> kInventory[] = {
      {36, "img/UI/menu/menu_panel_yellow.dds"},
      {37, "img/UI/menu/menu_panel_eq.dds"},
      {40, "img/UI/menu/menu_panel_opaque.dds"},
      {44, "img/UI/menu_d/statusicon_strength.png"},
      {45, "img/UI/menu_d/statusicon_power.png"},
      {46, "img/UI/menu_d/statusicon_speed.png"},
      {47, "img/UI/menu_d/statusicon_jump.png"},
      {64, "img/Icons/seq/minus.png"},
      {65, "img/Icons/seq/plus.png"},
      {73, "img/UI/menu_d/bg_horizontal_divider.png"},
      {74, "img/UI/menu_d/menu_vertical_small_divider.png"},
      {75, "img/UI/menu_d/menu_vertical_large_divider.png"},
      {76, "img/UI/menu_d/menu_aug_holder_box.png"},
      {77, "img/UI/menu_d/menu_core_holder_box.png"},
      {78, "img/UI/menu_d/menu_aug_unlit.png"},
      {79, "img/UI/menu_d/menu_core_unlit_uneq.png"},
      {80, "img/UI/menu_d/menu_aug_lit.png"},
      {81, "img/UI/menu_d/menu_core_lit_uneq.png"},
      {82, "img/UI/menu_d/menu_core_unlit_eq.png"},
      {83, "img/UI/menu_d/menu_core_lit_eq.png"},
      {84, "img/UI/menu_d/menu_power_primary_unlit.png"},
      {85, "img/UI/menu_d/menu_power_primary_lit.png"},
      {87, "img/UI/menu_d/menu_power_power_unlit.png"},
      {88, "img/UI/menu_d/menu_power_power_selected.png"},
      {89, "img/UI/menu_d/menu_power_power_eq.png"},
      {90, "img/UI/menu_d/menu_power_fusion_unlit.png"},
      {91, "img/UI/menu_d/menu_power_fusion_lit.png"},
      {92, "img/UI/menu_d/menu_power_fusion_eq.png"},
      {93, "img/UI/menu_d/menu_icon_circle.png"},
      {94, "img/UI/menu_d/reset.png"},
      {96, "img/UI/menu_d/menu_zidi_power_shadow.png"},
      {103, "img/UI/menu_d/nc/coreaug_line.png"},
      {104, "img/UI/menu_d/nc/coreaug_dot1.png"},
      {105, "img/UI/menu_d/nc/coreaug_dot2.png"},
      {106, "img/UI/menu_d/nc/coreaug_dot3.png"},
      {107, "img/UI/menu_d/nc/coreaug_dot4.png"},
      {108, "img/UI/menu_d/nc/coreaug_dot5.png"},
      {109, "img/UI/menu_d/nc/coreaug_linelit.png"},
      {110, "img/UI/menu_d/nc/coreaug_dotlit1.png"},
      {111, "img/UI/menu_d/nc/coreaug_dotlit2.png"},
      {112, "img/UI/menu_d/nc/coreaug_dotlit3.png"},
      {113, "img/UI/menu_d/nc/coreaug_dotlit4.png"},
      {114, "img/UI/menu_d/nc/coreaug_dotlit5.png"}};
  // Reached only by slots without a case above. A number missing here too gives null.
  for (const auto& [n, path] : kInventory)
    if (n == slot) return menuTexture(path);
  return nullptr;
}
