// Small helpers the page builders share: the screen size, textured and
// plain elements, the default selection, item pictures and text cut to a
// fixed buffer.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "game/menus/menu_container.h"
#include "game/menus/menu_pages.h"
#include "game/render/ui_element.h"
#include "game/run/run_rules.h"

namespace page_builder {
using Tex = std::shared_ptr<Texture>;

inline float fw(const MenuContainer& m) { return static_cast<float>(m.screenWidth); }
inline float fh(const MenuContainer& m) { return static_cast<float>(m.screenHeight); }

inline MenuElement* image(MenuContainer& m, int kind, int target, int action, float x, float y, float w,
                          float h, Tex t0, Tex t1, Tex t2) {
  return m.add<MenuElement>(1, kind, 0, target, action, x, y, w, h, std::move(t0), std::move(t1),
                            std::move(t2));
}

inline MenuElement* imageSlot(MenuContainer& m, int kind, int target, int action, float x, float y, float w,
                              float h, int slot) {
  const Tex t = menuTextureSlot(slot);
  return image(m, kind, target, action, x, y, w, h, t, t, t);
}

// Every helper below takes the kind and value first, then the place and
// size, then what is shown.
// A picture of three menu textures by slot: highlighted, initial, normal.
inline MenuElement* slotPicture(MenuContainer& m, int kind, int value, float x, float y, float w, float h,
                                int s0, int s1, int s2) {
  return m.add<MenuElement>(1, kind, value, 0, 0, x, y, w, h, menuTextureSlot(s0), menuTextureSlot(s1),
                            menuTextureSlot(s2));
}

// A named text in its box, with no action.
inline MenuElement* textBox(MenuContainer& m, int kind, int value, const char* name, std::u16string_view text,
                            float x, float y, float w, float h) {
  return m.add<MenuElement>(1, kind, value, name, text, u"", 0, 0, x, y, w, h);
}

inline void select(MenuContainer& m, MenuElement* e) {
  if (!e) return;
  m.selectedElement = e;
  e->setSelected(true, false);
}

// The picture of an item id; none outside the table.
inline Tex itemIcon(int id) {
  return id >= 0 && static_cast<std::size_t>(id) < uiTextures.itemIcons.size()
             ? uiTextures.itemIcons[static_cast<std::size_t>(id)]
             : nullptr;
}

// The texts of an id in an item or foe text table; none for an id it lacks.
inline const ItemText* textOf(const std::map<int, ItemText>& table, int id) {
  const auto it = table.find(id);
  return it == table.end() ? nullptr : &it->second;
}

// A text copied into a buffer of `size` characters keeps `size` of them.
inline std::u16string cut(std::u16string_view text, std::size_t size) {
  return std::u16string(text.substr(0, std::min(text.size(), size)));
}
}  // namespace page_builder

// Builders of the pages in the other page files.
void buildModeSelect(MenuContainer& m, int page);
void buildFileSelect(MenuContainer& m);
void buildTapeLibrary(MenuContainer& m);
void buildChunkTestComplete(MenuContainer& m);
void buildEditorLink(MenuContainer& m, int page);
void buildMakerWarning(MenuContainer& m);
// Pages 3-5 (returns the page recorded) and 107.
int buildInventory(MenuContainer& m, int page);
void buildLevelInfo(MenuContainer& m);
// The modifier pages 74, 77-79 and the hardcore challenges 75 and 76.
void buildSkullSelection(MenuContainer& m, int page);
void buildHardcoreChallenge(MenuContainer& m, int page);
// The mode choice (71) and the casual start (72, 73).
void buildModeChoice(MenuContainer& m);
void buildCasualStart(MenuContainer& m);
// The run summary and the prompt pages; false for another page.
bool buildPromptPage(MenuContainer& m, int page);
// The headline key of a run summary page for a draw modulo 100.
std::string summaryHeadlineKey(int page, int r);
// The machines' pages: 8, 80, 81, 83 and the data bank 102-106.
void buildChoiceBall(MenuContainer& m);
void buildCampaignMap(MenuContainer& m);
void buildMemoryIndex(MenuContainer& m);
void buildEntropyCluster(MenuContainer& m);
void buildDataBankCategories(MenuContainer& m);
void buildDataBankEntries(MenuContainer& m);
void buildTapeCollection(MenuContainer& m);
void buildLoadoutCollection(MenuContainer& m);
// The leaderboard pages: 84/85 solo or co-op, 86/87 the boards, 89-98 one board.
void buildLeaderboardChoice(MenuContainer& m, int page);
void buildBoardList(MenuContainer& m, int page);
void buildLeaderboard(MenuContainer& m, int page);
// The multiplayer pages 62, 63, 65-68 and 114.
void buildNetworkPage(MenuContainer& m, int page);
// The run modifiers the entropy cluster leaves out.
bool isSkullHiddenInCluster(int s);
class sPlayer;
// A stat of the inventory's stat row (0-3 the player's, 4 memoria, 5
// potentia, 6 rerolls) and its text.
int inventoryStatValue(const sPlayer& p, int i);
std::u16string inventoryStatText(int i, int v);
