#include <gtest/gtest.h>

#include <vector>

#include "editor/menus/menu_test_support.h"
#include "editor/service/obj_api_communicator.h"
#include "platform/gamemaker/draw.h"

namespace morvick {
namespace {

// With the fixture's sprites the column stands at x 118 and button i at
// y 214.2 + 54.4 i; each hit box reaches 104 pixels left and right and 23
// up and down.
double buttonY(int i) { return 214.2 + 54.4 * i; }

class NormalPage : public testsupport::MenuFixture {
 protected:
  objMainMenu& mainMenu() {
    objMainMenu& m = open();
    m.usingMouse = true;
    frame([] { mouse(1000, 700); });  // the first frame, away from the buttons
    played();
    return m;
  }
  void TearDown() override {
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    MenuFixture::TearDown();
  }
  // The glow of the last frame.
  gm::graphics::DrawnPicture glow() const {
    const auto g = drawsOf(829);
    EXPECT_EQ(g.size(), 1u);
    return g.empty() ? gm::graphics::DrawnPicture{} : g[0];
  }
  bool restarted(const objMainMenu& m) const {
    return m.buttonHighlightSizeMultiplier == 1.5 && m.buttonHighlightAlpha == 1 &&
           !m.buttonHighlightAlphaIncrease && m.buttonHoverAlpha == 0;
  }
};

TEST_F(NormalPage, HoverAndClick) {
  objMainMenu& m = mainMenu();
  // Resting on the selected button: nothing.
  frame([] { mouse(118, buttonY(0)); });
  EXPECT_TRUE(played().empty());
  EXPECT_EQ(m.selection, 0);
  // Onto the next one, at the very edge of its box: one sound and a restart.
  frame([] { mouse(118 + 104, buttonY(1) + 23); });
  EXPECT_EQ(played(), std::vector<double>{8});
  EXPECT_EQ(m.selection, 1);
  EXPECT_TRUE(restarted(m));
  frame([] { mouse(118 + 104, buttonY(1) + 23); });
  EXPECT_TRUE(played().empty());
  // Outside every box: the selection stays.
  frame([] { click(118 + 105, buttonY(2)); });
  EXPECT_EQ(m.selection, 1);
  EXPECT_TRUE(played().empty());
  // A click on another button: 8, then 29, and that button's action.
  frame([] { click(118, buttonY(3)); });
  EXPECT_EQ(played(), (std::vector<double>{8, 29}));
  EXPECT_EQ(m.menuPhase, 4);
}

TEST_F(NormalPage, TheMouseCountsOnlyInMouseMode) {
  objMainMenu& m = mainMenu();
  m.usingMouse = false;
  m.prevMouseX = 118;
  m.prevMouseY = buttonY(2);
  // A pointer resting on a button in keyboard mode does not select it.
  frame([] { mouse(118, buttonY(2)); });
  EXPECT_FALSE(m.usingMouse);
  EXPECT_EQ(m.selection, 0);
  EXPECT_TRUE(played().empty());
}

TEST_F(NormalPage, Keys) {
  struct Case {
    const char* name;
    double start;
    std::vector<int> keys;
    double selection;
    double phase;
    std::vector<double> sounds;
  };
  const Case cases[] = {
      {"up wraps to the last", 0, {gm::vk_up}, 5, 0, {8}},
      {"down wraps to the first", 5, {gm::vk_down}, 0, 0, {8}},
      {"down", 1, {gm::vk_down}, 2, 0, {8}},
      {"up wins over down", 2, {gm::vk_up, gm::vk_down}, 1, 0, {8}},
      {"up, then enter confirms the new one", 1, {gm::vk_up, gm::vk_enter}, 0, 1, {8, 29}},
      {"enter", 3, {gm::vk_enter}, 0, 4, {29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    objMainMenu& m = mainMenu();
    m.usingMouse = false;
    m.selection = c.start;
    frame([&] {
      for (int k : c.keys) key(k);
    });
    EXPECT_EQ(m.selection, c.selection);
    EXPECT_EQ(m.menuPhase, c.phase);
    EXPECT_EQ(played(), c.sounds);
    gm::instance_destroy(m);
    menu_ = nullptr;
  }
}

TEST_F(NormalPage, ASingleButtonListKeepsItsSelection) {
  objMainMenu& m = mainMenu();
  m.buttonNames = gm::Value::array({gm::Value::array({"only"})});
  m.menuCreateOutlinedTextSurfaces(true);
  m.buttonHighlightSizeMultiplier = 1;
  frame([] { key(gm::vk_up); });
  EXPECT_EQ(m.selection, 0);
  EXPECT_EQ(played(), std::vector<double>{8});
  EXPECT_FALSE(restarted(m));
}

TEST_F(NormalPage, ALockedMenuIgnoresInputButKeepsPulsing) {
  objMainMenu& m = mainMenu();
  canUseMenu = false;
  const double alpha = m.buttonHighlightAlpha;
  frame([] { click(118, buttonY(2)); });
  frame([] {
    key(gm::vk_down);
    key(gm::vk_enter);
  });
  EXPECT_EQ(m.selection, 0);
  EXPECT_EQ(m.menuPhase, 0);
  EXPECT_TRUE(played().empty());
  EXPECT_NE(m.buttonHighlightAlpha, alpha);
  EXPECT_GE(drawsOf(828).size(), 6u);  // still drawn
}

TEST_F(NormalPage, TheGlowAfterASelectionChange) {
  objMainMenu& m = mainMenu();
  m.usingMouse = false;
  frame([] { key(gm::vk_down); });
  ASSERT_TRUE(restarted(m));
  frame();
  EXPECT_NEAR(glow().xscale, 1.4 * 0.6, 1e-9);
  EXPECT_NEAR(glow().alpha, 0.986, 1e-9);
  EXPECT_EQ(glow().y, buttonY(1));
  for (int f = 2; f <= 5; ++f) frame();
  EXPECT_NEAR(glow().xscale, 0.6, 1e-9);
  for (int f = 6; f < 63; ++f) frame();
  EXPECT_GT(glow().alpha, 0.5);
  frame();
  EXPECT_EQ(glow().alpha, 0.5);
  EXPECT_TRUE(m.buttonHighlightAlphaIncrease);
}

TEST_F(NormalPage, TheSelectedPlateFadesIn) {
  objMainMenu& m = mainMenu();
  m.usingMouse = false;
  frame([] { key(gm::vk_down); });
  std::vector<double> overlay;
  for (int f = 0; f < 6; ++f) {
    frame();
    const auto plates = drawsOf(828);
    // Buttons 0 and 1, then the overlay of the selected one when it fades.
    ASSERT_GE(plates.size(), 6u);
    EXPECT_EQ(plates[0].frame, 0);
    if (plates.size() == 7) {
      EXPECT_EQ(plates[1].frame, 0);
      EXPECT_EQ(plates[2].frame, 1);
      overlay.push_back(plates[2].alpha);
    } else {
      EXPECT_EQ(plates[1].frame, 1);
    }
  }
  ASSERT_EQ(overlay.size(), 5u);
  for (std::size_t i = 0; i < overlay.size(); ++i) EXPECT_NEAR(overlay[i], 0.2 * double(i), 1e-9);
}

}  // namespace
}  // namespace morvick
