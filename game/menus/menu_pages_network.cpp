// The multiplayer pages: play mode (114), network kind (62), domain (63),
// join or host (65), the lobby list (66, 67) and leaving the lobby (68).
#include <string>

#include "game/core/text_tables.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"

using namespace page_builder;

namespace {
// One choice on a card page, filled by position in the tables below, so the member order must
// match them. cx and iconSide are fractions of the screen width; value, target and action go to
// the panel as its index, the page it opens and the code it hands on. title and description are
// text keys, not visible text.
struct Card {
  float cx;
  int value, target, action, icon;
  float iconSide;
  const char *title, *description;
};

void card(MenuContainer& m, const Card& c) {
  // x is the left edge of a panel centred on cx. At a width of 1920, cx = 0.3 gives 576 - 144 =
  // 432 for a panel 288 wide.
  const float W = fw(m), H = fh(m), x = c.cx * W - 0.075f * W;
  auto* panel = m.add<MenuElement>(1, kMenuKindButton, c.value, c.target, c.action, x, 0.22f * H, 0.15f * W,
                                   0.55f * H, menuTextureSlot(38), menuTextureSlot(34), menuTextureSlot(34));
  // Only the first card of a page finds no selection, so the order of the table decides which card
  // starts selected.
  if (!m.selectedElement) select(m, panel);
  // Both sides are taken from the width, so the icon stays square whatever the screen's
  // proportions.
  const float s = c.iconSide * W;
  imageSlot(m, kMenuKindUnselectable, 0, 0, c.cx * W - s / 2, 0.35f * H - s / 2, s, s, c.icon);
  // The icon and both texts lie over the panel but are unselectable; the panel is the card's one
  // element that can be chosen.
  auto* title = m.add<MenuElement>(1, kMenuKindUnselectable, 0, "solo", textByKey(c.title), u"", 0, 0, x,
                                   0.5f * H, 0.15f * W, 0.2f * H);
  title->setFontMedium();
  title->alignCentre();
  m.add<MenuElement>(1, kMenuKindUnselectable, 0, "solo", textByKey(c.description), u"", 0, 0, x, 0.65f * H,
                     0.15f * W, 0.2f * H)
      ->alignCentre();
}

void cardPage(MenuContainer& m, const char* titleKey, float titleY, std::initializer_list<Card> cards) {
  const float W = fw(m), H = fh(m);
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  // titleY is measured upwards from the middle on a screen 1080 high and scaled to the real
  // height: 426 puts the title at 540 - 426 = 114.
  m.add<MenuTitle>(textByKey(titleKey), W / 2, H / 2 - titleY * H / 1080, m.screenHeight, 0.9f);
  // Must come before the cards are added. With an old selection still set, card() would not select
  // the first one.
  m.selectedElement = nullptr;
  for (const Card& c : cards) card(m, c);
  m.addButtonHints(false);
}

// Page 66 shows that the list is loading, and page 67 holds the rows that are filled once lobbies
// are known. Both have eight rows, from 0.2 to 0.68 of the height.
void lobbyList(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m);
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  m.add<MenuTitle>(textByKey("msjointitle"), W / 2, H / 2 - 461 * H / 1080, m.screenHeight, 0.9f);
  auto row = [&](int i, int value, int target, int action) {
    const float y = 0.2f * H + static_cast<float>(i) * 0.06f * H;
    // Even and odd rows use different textures to give the list its stripes; the highlighted look
    // is the same for both.
    const int normal = i % 2 == 0 ? 35 : 34;
    m.add<MenuElement>(1, kMenuKindUnselectable, value, target, action, 0.175f * W, y, 0.65f * W, 0.06f * H,
                       menuTextureSlot(38), menuTextureSlot(normal), menuTextureSlot(normal));
  };
  auto loadingText = [&](int i, int value) {
    const float y = 0.2f * H + static_cast<float>(i) * 0.06f * H;
    auto* e = m.add<MenuElement>(1, kMenuKindUnselectable, value, "solo", textByKey("msloadinglobbylist"),
                                 u"", 0, 0, 0.175f * W, y, 0.65f * W, 0.06f * H);
    e->setFontMedium();
    e->alignCentre();
    e->centreTextVertically();
  };
  if (page == 66) {
    // While waiting, the rows are plain stripes without an action, and only the first carries the
    // loading text.
    for (int i = 0; i < 8; ++i) row(i, i, 66, 0);
    loadingText(0, 0);
  } else {
    for (int i = 0; i < 8; ++i) {
      // Row i and its text get separate number ranges, 2000 + i and 1000 + i, so each can be found
      // by index later. The row already carries action 75 but is built unselectable, so it cannot
      // be chosen until its kind is changed.
      row(i, 2000 + i, 0, 75);
      loadingText(i, 1000 + i);
    }
  }
  m.addButtonHints(false);
}

void leaveLobby(MenuContainer& m) {
  const float W = fw(m), H = fh(m);
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  m.add<MenuTitle>(textByKey("msleavelobbytitle"), W / 2, H / 2 - 426 * H / 1080, m.screenHeight, 0.9f);
  // The page's text buffer holds 127 characters and its terminator.
  auto* header =
      m.add<MenuElement>(1, kMenuKindUnselectable, 0, "header", cut(textByKey("msleavelobbydesc"), 127), u"",
                         0, 0, 0, 0.3f * H - H / 32, W, H / 2);
  header->setFontLarge();
  header->alignCentre();
  auto* stay = m.add<OrrelButton>(textByKey("msrr5"), W / 2, 0.6f * H, 2, m.screenHeight, true, 0, 0, 0.7f);
  stay->setFontMedium();
  m.selectedElement = nullptr;
  // The staying button is the preselected one, so confirming at once does not leave the lobby. It
  // has action 0, while the other button hands on 15.
  select(m, stay);
  m.add<OrrelButton>(textByKey("msyy4"), W / 2, 0.72f * H, 2, m.screenHeight, true, 0, 15, 0.7f)
      ->setFontMedium();
  m.addButtonHints(false);
}
}  // namespace

// Adds the elements of one multiplayer page to the container. Any number without a case of its own
// ends in the leave page, which is how 68 gets there.
void buildNetworkPage(MenuContainer& m, int page) {
  switch (page) {
    case 114:
      cardPage(m, "msmultiplayer", 426,
               {{0.3f, 0, 0, 15, 49, 0.1f, "mssolotitle", "mssolodesc"},
                {0.5f, 0, 0, 16, 50, 0.13f, "mscouchtitle", "mscouchdesc"},
                {0.7f, 0, 63, 0, 51, 0.13f, "msnetworktitle", "msnetworkdesc"}});
      return;
    case 62:
      // A new pass through the network choices starts from nothing.
      m.domainChoice = m.lobbyChoice = 0;
      m.hostChoice = false;
      cardPage(m, "mschoosenetworkmode", 461,
               {{0.4f, 0, 63, 0, 51, 0.13f, "msinternettitle", "msinternetdesc"},
                {0.6f, 0, 65, 0, 54, 0.13f, "mswirelesstitle", "mswirelessdesc"}});
      return;
    case 63:
      cardPage(m, "msdomain", 461,
               {{0.4f, 0, 65, 0, 52, 0.13f, "msfriendstitle", "msfriendsdesc"},
                {0.6f, 1, 65, 0, 53, 0.13f, "mspublictitle", "mspublicdesc"}});
      return;
    case 65:
      cardPage(m, "msjoinorhost", 461,
               {{0.4f, 0, 66, 76, 56, 0.13f, "msjointitle", "msjoindesc"},
                {0.6f, 1, 0, 73, 55, 0.13f, "mshosttitle", "mshostdesc"}});
      return;
    case 66:
    case 67: lobbyList(m, page); return;
    default: leaveLobby(m); return;
  }
}
