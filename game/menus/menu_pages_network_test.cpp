/*
 * Walks through the multiplayer pages as a player would and checks the cards, the lobby rows and
 * the leave page. The tests open a page, activate its elements or go back, and follow currentPage
 * along with the action that activate returns. Elements are read from the global menuContainer,
 * which is refilled at each page change, so lists of cards are fetched again after every step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/text_tables.h"
#include "game/menus/menu_container.h"
#include "game/menus/test_support.h"

namespace {

class NetworkPages : public menu_testing::MenuTest {
 protected:
  menu_testing::KeyTexts texts{"mscouchtitle", "msloadinglobbylist", "msrr5", "msyy4"};
  // Collects by kind alone, so on the list page it returns the lobby rows that have become
  // choosable and is empty while the list loads.
  std::vector<MenuElement*> cards() const {
    std::vector<MenuElement*> out;
    for (const auto& e : menuContainer.elements)
      if (e->kind == 10) out.push_back(e.get());
    return out;
  }
  // Compares the visible text, unlike a search by label name, which could not tell cards apart
  // because their texts all share one name.
  std::vector<const MenuElement*> labelled(const std::u16string& text) const {
    std::vector<const MenuElement*> out;
    for (const auto& e : menuContainer.elements)
      if (e->label && e->label->display == text) out.push_back(e.get());
    return out;
  }
};

TEST_F(NetworkPages, CardsOpenTheirPagesAndHandTheirActionsOn) {
  menu().openPage(114, false, true);
  auto c = cards();
  ASSERT_EQ(c.size(), 3u);
  EXPECT_EQ(menu().selectedElement, c[0]) << "solo first";
  EXPECT_EQ(c[0]->action, 15);
  EXPECT_EQ(c[1]->action, 16);
  EXPECT_FLOAT_EQ(c[1]->x, 0.5f * 1920 - 0.075f * 1920);
  EXPECT_FLOAT_EQ(c[1]->height, 0.55f * 1080);
  EXPECT_EQ(labelled(textByKey("mscouchtitle")).size(), 1u);
  // activate returns the element's action, so a card that only opens a page gives 0.
  EXPECT_EQ(menu().activate(c[2]), 0);
  EXPECT_EQ(menu().currentPage, 63) << "the network card skips page 62";

  c = cards();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0]->targetPage, 65);
  EXPECT_EQ(c[1]->targetPage, 65);
  EXPECT_EQ(c[0]->index, 0);
  EXPECT_EQ(c[1]->index, 1) << "public";
  menu().activate(c[1]);
  EXPECT_FALSE(menu().hostChoice);
  EXPECT_EQ(menu().currentPage, 65);
  c = cards();
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0]->targetPage, 66);
  EXPECT_EQ(c[0]->action, 76);
  EXPECT_EQ(c[1]->action, 73);
  // Here one press does both: the action is returned and the target page is opened.
  EXPECT_EQ(menu().activate(c[0]), 76);
  EXPECT_EQ(menu().currentPage, 66);
  menu().goBack();
  EXPECT_EQ(menu().currentPage, 65);

  // Values other than the defaults are set first, so the checks below prove that opening page 62
  // clears them.
  menu().domainChoice = 3;
  menu().hostChoice = true;
  menu().openPage(62, false, true);
  EXPECT_EQ(menu().domainChoice, 0);
  EXPECT_FALSE(menu().hostChoice);
  EXPECT_EQ(cards()[1]->targetPage, 65);
  menu().goBack();
  EXPECT_EQ(menu().currentPage, 114);
}

TEST_F(NetworkPages, TheLobbyListBeforeAndAfterTheLobbiesArrive) {
  menu().openPage(66, false, true);
  const std::u16string loading = textByKey("msloadinglobbylist");
  EXPECT_EQ(labelled(loading).size(), 1u) << "only row 0 says it is loading";
  EXPECT_TRUE(cards().empty());
  // Two lobbies for eight rows, so the test covers both filled rows and rows left over.
  std::vector<LobbyEntry> lobbies(2);
  lobbies[0].name = u"ann";
  lobbies[1].name = u"bob";
  menu().showLobbyList(&lobbies);
  EXPECT_EQ(menu().currentPage, 67);
  const auto c = cards();
  ASSERT_EQ(c.size(), 2u) << "a row per lobby becomes choosable";
  EXPECT_EQ(c[0]->index, 2000);
  EXPECT_EQ(c[0]->action, 75);
  EXPECT_EQ(menu().selectedElement, c[0]);
  EXPECT_EQ(labelled(loading).size(), 0u);
  // Index 1001 is the text of the second row and so belongs to the second lobby; 1002 is the first
  // row without a lobby, whose loading text must be blanked.
  EXPECT_EQ(menu().findByIndex(1001)->label->display, menuTextById(864) + u": bob");
  EXPECT_EQ(menu().findByIndex(1002)->label->display, u"");
}

TEST_F(NetworkPages, LeavingTheLobbyOffersStayFirstAndCutsALongDescription) {
  menu().openPage(68, false, true);
  ASSERT_NE(menu().selectedElement, nullptr);
  EXPECT_EQ(menu().selectedElement->label->display, textByKey("msrr5"));
  EXPECT_EQ(menu().selectedElement->action, 0);
  int leave = 0;
  for (const auto& e : menu().elements) leave += e->action == 15 ? 1 : 0;
  // Exactly one element may carry the leaving action, so it cannot also be on the preselected
  // button.
  EXPECT_EQ(leave, 1);

  // The text is longer than the limit by far: of 300 characters the page may show the first 127.
  textTable.liveByKey["msleavelobbydesc"] = std::u16string(300, u'x');
  menu().openPage(68, false, true);
  const MenuElement* header = nullptr;
  for (const auto& e : menu().elements)
    if (e->label && e->label->name == "header") header = e.get();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->label->display, std::u16string(127, u'x'));
}
}  // namespace
