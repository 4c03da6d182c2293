// The run modifier pages before a run: the modifier grid (74 defiant, 77
// boss rush, 78 and 79 with the seed entry) and the daily and weekly
// hardcore challenges (75, 76).
#include <algorithm>
#include <string>

#include "game/core/text_tables.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"
#include "game/render/ui_element.h"
#include "game/run/run_rules.h"
#include "platform/win32/crt.h"

using namespace page_builder;

namespace {
MenuElement* iconOn(MenuContainer& m, int value, float x, float y, float w, float h, const Tex& icon) {
  return m.add<MenuElement>(1, kMenuKindUnselectable, value, 0, 0, x, y, w, h, nullptr, icon, icon);
}
OrrelButton* button(MenuContainer& m, const char* key, float x, int type, int target, int action) {
  const float y = fh(m) / 2 + m.layout.panelHalfHeight;
  auto* b = m.add<OrrelButton>(textByKey(key), x, y, type, m.screenHeight, true, target, action, 0.7f);
  b->setFontMedium();
  return b;
}
}  // namespace

void buildSkullSelection(MenuContainer& m, int page) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m), c = 115 * L.s, g = c + L.pad;
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  const char* title = page == 74 ? "msdefiantskulls" : page == 77 ? "msbossrushskulls" : "msseedentry";
  m.add<MenuTitle>(textByKey(title), W / 2, H / 2 - L.panelHalfHeight, m.screenHeight, 0.9f);
  if (page == 77)
    applyBossRushSkulls();
  else
    makeAllSkullsAvailable();
  m.add<MenuSubheader>(textByKey("msavailskulls"), L.panelLeft, L.panelTop, m.screenHeight);
  m.selectedElement = nullptr;
  for (int i = 0; i < 17; ++i) {
    const Skull& skull = runMarks.skulls[static_cast<std::size_t>(i)];
    const float x = (static_cast<float>(i % 10) + 0.75f) * g + L.panelLeft,
                y = static_cast<float>(i / 10) * g + L.row1;
    slotPicture(m, kMenuKindSkull, i, x, y, c, c, 38, 37, 37)->setSubjectId(i);
    if (skull.icon) iconOn(m, i, x, y, c, c, skull.icon);
    if (!skull.available) {
      const Tex lock = menuTextureSlot(28);
      m.pushTopElement(
          std::make_unique<MenuElement>(1, kMenuKindUnselectable, 0, 0, 0, x, y, c, c, lock, lock, lock));
    }
  }
  auto* play = button(m, "msplay", 0.72f * W, 0, 0, page == 74 ? 82 : 83);
  if (!m.selectedElement && page != 78 && page != 79) select(m, play);
  button(m, "msback", 0.28f * W, 0, page == 74 ? 71 : 43, 0);
  if (page != 78 && page != 79) return;
  const float y3 = 3 * g + L.panelTop, y4 = 3 * g + L.row1;
  button(m, "msgenseed", 0.5f * W, 1, 79, 89);
  m.add<MenuSubheader>(textByKey("msseedentry"), L.panelLeft, y3, m.screenHeight);
  m.add<MenuElement>(1, kMenuKindUnselectable, 0, "SEED INFO", textByKey("msseeddetails"), u"", 0, 0,
                     5.75f * g + L.panelLeft, y3 - 0.2f * g, W / 2, g);
  m.add<MenuElement>(1, kMenuKindUnselectable, 0, "SEED INFO", textByKey("msseeddetails2"), u"", 0, 0,
                     5.75f * g + L.panelLeft, y3 + 0.1f * g, W / 2, g);
  const float bx = 0.75f * g + L.panelLeft, bw = W / 2, bh = 1.5f * c + 2 * L.pad;
  auto* box = slotPicture(m, kMenuKindTextEntry, 0, bx, y4, bw, bh, 35, 34, 34);
  if (page == 79) select(m, box);
  if (page == 78) {
    runCourse.runSeed = static_cast<std::int64_t>(parseSeedBase36(m.seedText));
    m.seedFromText = true;
  }
  auto* code = m.add<MenuElement>(1, kMenuKindTypedText, 0, "CODE ZONE", u"", u"", 0, 0, bx, y4, bw, bh);
  code->setText(cut(crt::widen(std::string_view(m.seedText).substr(0, 20)), 50));
  code->setFontLarge();
}

void buildHardcoreChallenge(MenuContainer& m, int page) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m), t = L.tileSize;
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  const std::u16string title = crt::wformat(u"%ls %ls", textByKey(page == 76 ? "msweekly" : "msdaily"),
                                            textByKey("mshardcoreskullinfo"));
  m.add<MenuTitle>(cut(title, 128), W / 2, H / 2 - L.panelHalfHeight, m.screenHeight, 0.9f);
  m.add<MenuSubheader>(textByKey("msflavors"), L.panelLeft, L.panelTop, m.screenHeight);
  m.selectedElement = nullptr;
  for (int i = 0; i < 3; ++i) {
    const Skull& k = skullOfSet(i, page == 76);
    const float y = static_cast<float>(i) * (t + L.pad) + L.row1;
    slotPicture(m, kMenuKindUnselectable, i, L.panelLeft, y, t, t, 35, 34, 34);
    if (k.icon) iconOn(m, i, L.panelLeft, y, t, t, k.icon);
    const float nx = L.panelLeft + t + L.pad;
    slotPicture(m, kMenuKindUnselectable, i, nx, y, 2 * t, L.slotSize, 35, 34, 34);
    m.add<MenuElement>(1, kMenuKindUnselectable, 1000, "CWPN TITLE", k.name, u"", 0, 0, nx, y, 2 * t,
                       L.slotSize)
        ->setFontChoice(2);
    const float dx = L.panelLeft + 3 * t + 2 * L.pad, dw = L.column2Width - 3 * L.pad - 2 * t;
    slotPicture(m, kMenuKindUnselectable, i, dx, y, dw, t, 35, 34, 34);
    m.add<MenuElement>(1, kMenuKindUnselectable, 1001, "CWPN DESC", k.description, u"", 0, 0, dx, y, dw, t);
  }
  select(m, button(m, "msplay", 0.72f * W, 2, 0, 83));
  button(m, "msback", 0.28f * W, 2, 0, 85);
}

// Page 71: the three modes with the highlighted one's picture and texts.
void buildModeChoice(MenuContainer& m) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m);
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  m.add<MenuTitle>(textByKey("omschoosemode"), W / 2, H / 2 - L.panelHalfHeight, m.screenHeight, 0.9f);
  slotPicture(m, kMenuKindUnselectable, 1002, 0.48f * W, 0.19f * H, 0.2f * W, 0.2f * W, 62, 62, 62);
  struct Mode {
    const char* key;
    float y;
    int target, action;
  } modes[] = {{"omsreverent", 0.4f, 0, 81}, {"omsnormal", 0.5f, 0, 80}, {"omsdefiant", 0.6f, 74, 0}};
  for (int i = 0; i < 3; ++i) {
    auto* b = m.add<OrrelButton>(textByKey(modes[i].key), 0.28f * W, modes[i].y * H, 1, m.screenHeight, true,
                                 modes[i].target, modes[i].action, 0.7f);
    b->setFontMedium();
    b->kind = kMenuKindModeOption;
    b->value = i;
    b->index = i;
    if (i == 1) select(m, b);
  }
  const float x = L.column2 + 4 * L.pad + 2 * L.slotSize;
  m.add<MenuElement>(1, kMenuKindUnselectable, 1000, "CWPN TITLE", textByKey("omsnormal"), u"", 0, 0, x,
                     L.row1 + 0.3f * H, L.column2Width - 5 * L.pad, L.slotSize)
      ->setFontChoice(3);
  m.add<MenuElement>(1, kMenuKindUnselectable, 1001, "CWPN DESC", textByKey("omsnormaldesc"), u"", 0, 0, x,
                     L.row1 + L.slotSize + L.pad + 0.3f * H, L.column2Width - 2 * L.pad, 11 * L.slotSize)
      ->setFontChoice(0);
  m.addButtonHints(false);
  button(m, "msback", 0.5f * W, 0, 0, 85);
}

// Pages 72 and 73: up to three start items of a casual run.
void buildCasualStart(MenuContainer& m) {
  const MenuLayout& L = m.layout;
  const float W = fw(m), H = fh(m), u = 60 * L.s, g = u + L.pad;
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  m.add<MenuTitle>(textByKey("mscasualchoose"), W / 2, H / 2 - L.panelHalfHeight, m.screenHeight, 0.9f);
  const float y2 = L.row1 + 4.5f * g;
  m.add<MenuSubheader>(textByKey("msavail"), L.panelLeft, L.panelTop, m.screenHeight);
  m.add<MenuSubheader>(textByKey("msequipped"), L.panelLeft, y2, m.screenHeight);
  m.selectedElement = nullptr;
  const auto& picks = m.casualStartItems;
  auto chosen = [&](int id) { return std::find(picks.begin(), picks.end(), id) != picks.end(); };
  auto icon = [](int id) {
    return id >= 0 && static_cast<std::size_t>(id) < uiTextures.itemIcons.size()
               ? uiTextures.itemIcons[static_cast<std::size_t>(id)]
               : nullptr;
  };
  for (int k = 0; k < itemListCount(); ++k) {
    const int a = itemListAt(k);
    // The picks index list B, which holds every entry of list A.
    const auto& listB = itemTables.itemListB;
    const auto at = std::find(listB.begin(), listB.end(), a);
    const int value = at == listB.end() ? -1 : static_cast<int>(at - listB.begin());
    const float x = (static_cast<float>(k % 20) + 0.75f) * g + L.panelLeft,
                y = static_cast<float>(k / 20) * g + L.row1;
    const bool on = chosen(a);
    auto* cell = on ? slotPicture(m, kMenuKindItemCell, value, x, y, u, u, 38, 37, 37)
                    : slotPicture(m, kMenuKindItemCell, value, x, y, u, u, 36, 34, 34);
    cell->targetPage = 72;
    if (a == m.lastToggledItem && a != 0 && !m.selectedElement) select(m, cell);
    if (a != 0) m.add<MenuElement>(1, kMenuKindUnselectable, k, 72, 0, x, y, u, u, nullptr, icon(a), icon(a));
  }
  const float b = 1.5f * u, x0 = 0.75f * u + L.panelLeft;
  for (int i = 0; i < 3; ++i) {
    const float y = static_cast<float>(i) * (b + L.pad) + y2 + L.rowGap + L.pad;
    const float x1 = x0 + b + L.pad, x2 = x1 + 3 * b + 2 * L.pad, w2 = L.column2Width - 3 * L.pad - 2 * u;
    slotPicture(m, kMenuKindUnselectable, i, x0, y, b, b, 35, 34, 34);
    slotPicture(m, kMenuKindUnselectable, i, x1, y, 3 * b, L.slotSize, 35, 34, 34);
    slotPicture(m, kMenuKindUnselectable, i, x2, y, w2, b, 35, 34, 34);
    std::u16string name, description;
    if (static_cast<std::size_t>(i) < picks.size()) {
      const int c = picks[static_cast<std::size_t>(i)];
      if (const Tex t = icon(c))
        m.add<MenuElement>(1, kMenuKindUnselectable, i, 0, 0, x0, y, b, b, nullptr, t, t);
      const ItemText* texts = textOf(itemTables.itemTextTable, c);
      name = texts ? texts->name : u"LOOKUP ERROR";
      description = texts ? texts->description : u"LOOKUP ERROR";
    } else {
      name = textByKey("msemptyslot");
      const char* key = i == 0             ? "mscasualstring1"
                        : i == 1           ? "mscasualstring2"
                        : picks.size() < 2 ? "mscasualstring3"
                                           : "mscasualstring4";
      description = textByKey(key);
    }
    auto* title = m.add<MenuElement>(1, kMenuKindUnselectable, 1000, "CWPN TITLE", name, u"", 0, 0, x1, y,
                                     3 * b, L.slotSize);
    title->setFontChoice(2);
    title->centreTextVertically();
    m.add<MenuElement>(1, kMenuKindUnselectable, 1001, "CWPN DESC", description, u"", 0, 0, x2, y, w2, b)
        ->centreTextVertically();
  }
  auto* play = m.add<OrrelButton>(textByKey("msplay"), 0.62f * W, H / 2 + L.panelHalfHeight, 0,
                                  m.screenHeight, !picks.empty(), 0, 81, 0.7f);
  play->setFontMedium();
  if (!m.selectedElement && !m.elements.empty()) select(m, m.elements.front().get());
  button(m, "msback", 0.38f * W, 0, 0, 85);
}
