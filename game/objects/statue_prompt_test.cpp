/*
 * Checks how statues and tutorial prompts set up their pictures, and which action, marker and
 * square each prompt type leads to. A shared helper reads the corners back from the finished mesh.
 * The statue cases use a rectangle at (10, 5), 4 wide and 6 high, which is why they expect a
 * centre of 12 and a base of 5.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/object_services.h"
#include "game/objects/objects_test_support.h"
#include "game/objects/room_objects.h"
#include "game/render/mesh.h"
#include "game/render/test_support.h"
#include "game/world/floating_text.h"

namespace {
using objects_testing::rect;

// A square's picture stands upright: the texture's top row (v = 0) along
// the square's top edge and its bottom row (v = 1) along the bottom one.
void expectUpright(const Mesh* quad) {
  // The corners can be read only from this mesh class; any other gives null here. A failed ASSERT
  // leaves just this helper, and the calling test goes on.
  const auto* m = dynamic_cast<const Mesh_DX9*>(quad);
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->vertices().size(), 4u);
  float top = m->vertices()[0].y, bottom = top;
  for (const auto& v : m->vertices()) top = std::max(top, v.y), bottom = std::min(bottom, v.y);
  // A flat quad would make every corner a top corner, so it is ruled out first.
  ASSERT_LT(bottom, top);
  // Comparing floats exactly works because top was copied from one of these same corners.
  for (const auto& v : m->vertices()) EXPECT_FLOAT_EQ(v.v, v.y == top ? 0.0f : 1.0f) << v.y;
}

TEST(SquarePictures, StatuesPromptsAndThePopUpStandUpright) {
  render_testing::RenderFolder render;
  render.testPlatform().useContext().beginScene();
  Statue statue(rect(10, 5, 4, 6));
  statue.setStatue(2);
  expectUpright(statue.mesh.get());
  // Type 10 is the pop-up, whose square differs from that of the other two.
  for (const int type : {1, 5, 10}) {
    SCOPED_TRACE(type);
    TutorialPrompt prompt(4, 6, type);
    expectUpright(prompt.mesh.get());
  }
}

TEST(Statues, StandOnTheOutlinesBottomAndIndicesTenAndElevenShowNothing) {
  Statue statue(rect(10, 5, 4, 6));
  EXPECT_EQ(statue.kind, 179);
  EXPECT_FLOAT_EQ(statue.baseY, 5);
  EXPECT_FLOAT_EQ(statue.centreX, 12);
  EXPECT_FALSE(statue.showsPicture());  // no square before its index is set
  const struct {
    int index;
    bool shown;
  } cases[] = {{0, false}, {2, true}, {10, false}, {11, false}, {16, true}};
  // One statue goes through all the cases, so each index has to replace the effect of the one
  // before. The mesh is made even for an index that shows nothing.
  for (const auto& c : cases) {
    statue.setStatue(c.index);
    EXPECT_TRUE(statue.meshReady);
    EXPECT_EQ(statue.showsPicture(), c.shown) << c.index;
  }
  // The square depends on the outline and not on the index: 5 - 0.25 is 4.75 and 5 + 4.87 is 9.87.
  EXPECT_FLOAT_EQ(statue.square[0], 12 - 2.56f);
  EXPECT_FLOAT_EQ(statue.square[1], 12 + 2.56f);
  EXPECT_FLOAT_EQ(statue.square[2], 4.75f);
  EXPECT_FLOAT_EQ(statue.square[3], 9.87f);
}

TEST(TutorialPrompts, TypesChooseTheActionTheMarkerOrThePopUp) {
  const struct {
    int type, action;
    bool plus, popup;
  } cases[] = {{0, 1, false, false}, {1, 2, false, false}, {2, 3, false, false}, {3, 9, false, false},
               {4, 5, false, false}, {5, 5, false, false}, {6, 10, true, false}, {7, 4, false, false},
               {8, 6, false, false}, {9, 10, true, false}, {10, 5, false, true}, {11, 5, false, false}};
  for (const auto& c : cases) {
    TutorialPrompt p(4, 6, c.type);
    EXPECT_EQ(p.kind, 203);
    EXPECT_EQ(p.action, c.action) << c.type;
    EXPECT_EQ(p.plusMode, c.plus) << c.type;
    EXPECT_EQ(p.popupMode, c.popup) << c.type;
    // The marker's text must exist for types 6 and 9 and be null for the others.
    EXPECT_EQ(p.plusText != nullptr, c.plus) << c.type;
    EXPECT_FLOAT_EQ(p.square[1], c.popup ? 3 : 1) << c.type;
  }
  TutorialPrompt marker(4, 6, 9);
  EXPECT_EQ(marker.plusText->text, u"+");
  EXPECT_FLOAT_EQ(marker.plusText->y, 9.25f);
  EXPECT_EQ(marker.plusText->red, 0xFF);
  EXPECT_EQ(marker.plusText->blue, 0xFF);
  EXPECT_EQ(marker.plusText->green, 0);
  // The first three clocks follow the fall from 0.1 to 0 in even steps, and 1750 tests a value in
  // a later cycle.
  for (const auto& [clock, p] : {std::pair{0.0, 0.1f}, {250.0, 0.05f}, {500.0, 0.0f}, {1750.0, 0.05f}})
    EXPECT_NEAR(TutorialPrompt::pulse(clock), p, 1e-6) << clock;
}
}  // namespace
