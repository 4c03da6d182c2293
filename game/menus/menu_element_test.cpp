/*
 * Checks menu elements, labels and their helpers mostly without a render context: each test builds
 * elements, moves a clock or option by hand, and reads back the fields or the recorded draws.
 * Several elements read global state such as the real clock, the screen size, the options and the
 * glyph tables, so a test sets these before the constructor or call that reads them. Tests that
 * put fake entries in shared tables restore or clear them when done. The title bar test is the one
 * that opens a context, because it inspects real quads.
 */
#include "game/menus/menu_element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "game/core/game_globals.h"
#include "game/core/options.h"
#include "game/core/stage_records.h"
#include "game/objects/room_objects.h"
#include "game/render/draw_state.h"
#include "game/render/mesh.h"
#include "game/render/test_support.h"
#include "game/render/ui_element.h"
#include "platform/testing/restore.h"

namespace {

// Turns on the recording that fills an element's `drawn` list for as long as the object lives. The
// destructor switches it off even when a failing ASSERT leaves the test early.
struct RecordDraws {
  RecordDraws() { uiDrawRecording.recordDraws = true; }
  ~RecordDraws() { uiDrawRecording.recordDraws = false; }
};

// The address is invented, so it must never be dereferenced, and the empty deleter keeps the last
// handle from freeing it. Handles compare by address, so two calls give equal textures and a test
// that must tell textures apart needs another address.
std::shared_ptr<Texture> someTexture() {
  // Any non-empty handle: the element only tests for one.
  return std::shared_ptr<Texture>(reinterpret_cast<Texture*>(0x1000), [](Texture*) {});
}

TEST(UIElement, TheCrossfadeDrawsTheOldLookFor500ms) {
  RecordDraws record;
  const auto t = someTexture();
  UIElement e(1, 10, 0, 10, false, 1, 0, 0, 10, 10, t, t, t);
  struct Case {
    double at;
    std::size_t passes;
    float alpha;
  };
  // The fade runs from the time given here. The old look's alpha falls in a straight line over 500
  // ms: at 1250 it is 1 - 250/500 = 0.5, at 1499 it is 0.002.
  e.setState(1000, 0);
  for (const Case& c : {Case{1000, 2, 1.0f}, Case{1250, 2, 0.5f}, Case{1499, 2, 0.002f}}) {
    e.draw(c.at, 0, false);
    // Must stop the test on a mismatch, since the next lines index the second pass.
    ASSERT_EQ(e.drawn.size(), c.passes) << c.at;
    EXPECT_EQ(e.drawn[1].look, 1);
    EXPECT_NEAR(e.drawn[1].alpha, c.alpha, 1e-3) << c.at;
  }
  e.draw(1501, 0, false);
  EXPECT_EQ(e.drawn.size(), 1u);
  // The first draw after the fade also settles the state, so no old look remains to be drawn.
  EXPECT_EQ(e.previousState, e.state);
  // Out of the dimmed look the new look shows at once; into it, a fade.
  e.setState(2000, 2);
  e.draw(2100, 0, false);
  EXPECT_EQ(e.drawn.size(), 2u);
  e.draw(3000, 0, false);
  e.setState(3000, 1);  // from 2, a normal request selects
  EXPECT_EQ(e.state, 0);
  e.draw(3100, 0, false);
  EXPECT_EQ(e.drawn.size(), 1u);
  // noFade ends the fade at once.
  e.setState(4000, 2);
  e.draw(4000, 0, true);
  EXPECT_EQ(e.drawn.size(), 1u);
}

// Kind 30 draws by the icon number passed to draw and needs no texture of its own: number 5 gives
// one pass with three null textures. An ordinary button with null textures gives none.
TEST(UIElement, IconKindsAndEmptyLooks) {
  RecordDraws record;
  UIElement icon(1, 30, 0, 10, false, 1, 0, 0, 10, 10, nullptr, nullptr, nullptr);
  icon.draw(0, 0, false);
  EXPECT_TRUE(icon.drawn.empty());  // icon 0: nothing
  icon.draw(0, 5, false);
  EXPECT_EQ(icon.drawn.size(), 1u);
  UIElement plain(1, 10, 0, 10, false, 1, 0, 0, 10, 10, nullptr, nullptr, nullptr);
  plain.draw(0, 0, false);
  EXPECT_TRUE(plain.drawn.empty());  // no texture for the look
}

TEST(TextLabel, SizesColoursAndBoxes) {
  const platform_testing::Restore keptHeight{screenState.screenHeight};
  struct Size {
    int slot, height, size;
  };
  // Sizes are given for 1080 lines and scale with the height: slot 3 at 720 lines is 56 * 720 /
  // 1080 = 37.3, kept as 37.
  for (const Size& c : {Size{3, 1080, 56}, Size{3, 720, 37}, Size{5, 1080, 22}, Size{7, 1080, 48},
                        Size{1, 1080, 13}, Size{0, 1080, 16}, Size{9, 720, 10}})
    EXPECT_EQ(labelTextSize(c.slot, c.height), c.size) << c.slot << " " << c.height;
  TextLabel l;
  // The edges are cut to whole pixels, not the sizes. The bottom edge is 20.2 + 30.9 = 51.1, so
  // the height is 51 - 20 = 31, where cutting 30.9 itself would give 30.
  l.init(10.7f, 20.2f, 100.5f, 30.9f, "name", u"Score: ", u"42");
  EXPECT_EQ(l.display, u"Score: 42");
  EXPECT_EQ(l.x, 10);
  EXPECT_EQ(l.y, 20);
  EXPECT_EQ(l.width, 101);  // trunc(111.2) - 10
  EXPECT_EQ(l.height, 31);
  using C = std::array<std::uint8_t, 3>;
  EXPECT_EQ(l.colour(false, false), (C{176, 226, 249}));
  EXPECT_EQ(l.colour(true, false), (C{255, 255, 140}));
  l.red = l.bronze = true;  // the first mark wins
  EXPECT_EQ(l.colour(false, false), (C{255, 0, 0}));
  EXPECT_EQ(l.colour(true, false), (C{255, 127, 127}));
  l.red = l.bronze = false;
  // White replaces only the ordinary colour. Passing true first still gives the usual yellow,
  // unlike red, which has a lighter red of its own.
  l.white = true;
  EXPECT_EQ(l.colour(false, false), (C{255, 255, 255}));
  EXPECT_EQ(l.colour(true, false), (C{255, 255, 140}));
  l.setFontByStyle(5);
  EXPECT_EQ(l.font, 3);
  // Style 9 leaves the font slot at the 3 set just before.
  l.setFontByStyle(9);
  EXPECT_EQ(l.font, 3);
  // The size passed in counts, not the label's own 101 by 31: 100 - 50/2 = 75 and 100 - 20/2 = 90.
  l.centreOn(100, 100, 50, 20);
  EXPECT_EQ(l.x, 75);
  EXPECT_EQ(l.y, 90);
  // The display buffer holds 4095 characters.
  l.setDisplay(std::u16string(5000, u'a'));
  EXPECT_EQ(l.display.size(), 4095u);
  screenState.screenHeight = 1080;
  l.draw(false, 0, false);  // the wrap copy is bounded; nothing is drawn without fonts
}

// Two ratios are at work. Bars appear only above 2:1, but once they do they leave a 16:9 picture:
// 2560 by 1080 keeps 1920, so each bar is (2560 - 1920) / 2 = 320. A 2160 by 1080 screen is
// exactly 2:1 and gets none, though it is wider than 16:9.
TEST(BlackBars, OnlyScreensWiderThanTwoToOne) {
  for (const auto& [w, h, bar] : std::initializer_list<std::tuple<int, int, float>>{
           {2560, 1080, 320}, {2160, 1080, 0}, {1920, 1080, 0}, {3440, 1440, 440}}) {
    blackBars.layout(w, h);
    EXPECT_EQ(blackBars.enabled(), bar > 0) << w;
    EXPECT_NEAR(blackBars.barWidth(), bar, 1e-3) << w;
  }
}

TEST(MenuElement, SelectionLabelsAndSlants) {
  gameClocks.realClock = 5000;
  MenuElement e(1, 10, 0, "", u"play", u"", 0, 0, 0, 0, 100, 20);
  EXPECT_EQ(e.ownerId, 10);
  EXPECT_TRUE(e.visible);
  // An instant selection backdates the state by a second, 5000 - 1000 = 4000, which puts the 500
  // ms crossfade already in the past.
  e.setSelected(true, true);
  EXPECT_EQ(e.state, 0);
  EXPECT_FLOAT_EQ(e.stateTime, 4000);
  e.setSelected(false, false);
  EXPECT_EQ(e.state, 2);
  EXPECT_EQ(e.previousState, 0);
  e.centreTextVertically();
  e.setTextGreen();
  EXPECT_EQ(e.label->flags & 4, 4);
  EXPECT_TRUE(e.label->green);
  e.alignRight();
  // The three horizontal alignments exclude each other, so aligning right must also clear the left
  // and centre bits. The mask leaves out bit 4, the vertical centring set above.
  EXPECT_EQ(e.label->flags & (2 | 0x20 | 8), 0x20);
  MenuElement plain(0, 0, 10, 10, 1, 10, 7);
  EXPECT_EQ(plain.value, 7);
  plain.setTextRed();  // nothing without a label
  EXPECT_FALSE(plain.hasLabel());
  MenuElement child(5, 6, 10, 10, 1, 10, 0);
  child.parent = &plain;
  const auto p = child.screenPosition();
  EXPECT_FLOAT_EQ(p.x, 5);  // a parent without a skeleton has no anchor
  EXPECT_FLOAT_EQ(p.y, 6);
}

TEST(MenuElement, ALabelOnAParentIsCentredFromTheParentsPosition) {
  // The parent is held by a plain pointer and declared first, so it outlives the child. The label
  // lands at the sum of both positions: 40 + 5 = 45 and 30 + 6 = 36.
  MenuElement parent(40, 30, 10, 10, 1, 10, 0);
  MenuElement child(5, 6, 100, 20, 1, 12, 0, "tag", u"x", u"", &parent, 3);
  EXPECT_EQ(child.parent, &parent);
  EXPECT_EQ(child.action, 3);
  EXPECT_DOUBLE_EQ(child.label->x, 45);
  EXPECT_DOUBLE_EQ(child.label->y, 36);
  EXPECT_EQ(child.label->flags & (2 | 4 | 8 | 0x20), 2 | 4);
  MenuElement alone(5, 6, 100, 20, 1, 12, 0, "tag", u"x", u"", nullptr, 0);
  EXPECT_DOUBLE_EQ(alone.label->x, 5);
  // Lamps: switching one off that is not on keeps its off time.
  gameClocks.realClock = 700;
  LampElement lamps(0, 0, 10, 10, 1, 15, 0);
  lamps.switchLampOff(2);
  EXPECT_FLOAT_EQ(lamps.lamps[2].offTime, 0);
  lamps.switchLampOn(2);
  gameClocks.realClock = 900;
  lamps.switchLampOff(2);
  EXPECT_FALSE(lamps.lamps[2].on);
  EXPECT_FLOAT_EQ(lamps.lamps[2].onTime, 700);
  EXPECT_FLOAT_EQ(lamps.lamps[2].offTime, 900);
  lamps.switchLampOn(7);  // outside the four: nothing
}

TEST(MenuElements, KindsAndTheirGeometry) {
  screenState.screenHeight = 1080;
  screenState.screenWidth = 1920;
  // Switch rows.
  options = {};
  // Both slots hold 1, so the first row can be off only because slot 7 is not shown as a switch.
  options.applied[7] = options.applied[4] = 1;
  BoolElement off(0, 0, 200, 100, 1, 7, u"dead zone");  // slot 7 is not a switch slot
  EXPECT_FALSE(off.isOn);
  EXPECT_EQ(off.kind, 59);
  BoolElement on(0, 0, 40, 100, 1, 4, u"quick drop");
  EXPECT_TRUE(on.isOn);
  // The switch's side is limited by both dimensions: half the width here (20, against 95 from the
  // height), and 0.95 of the height in the thin row (9.5, against 100 from the width).
  EXPECT_FLOAT_EQ(on.switchSide, 20);
  BoolElement thin(0, 0, 200, 10, 1, 4, u"x");
  EXPECT_FLOAT_EQ(thin.switchSide, 9.5f);
  options = {};
  // The three-piece button's highlight.
  struct Scale {
    double t;
    float f;
  };
  // After a larger start at 2.0 the scale swings between 1.3 and 1.7 every 2000 ms. The value at
  // 250 fits 1.5 + 0.2 * cos(pi/4) = 1.6414.
  for (const Scale& c : {Scale{0, 2.0f}, Scale{250, 1.6414f}, Scale{1000, 1.3f}, Scale{2000, 1.7f}})
    EXPECT_NEAR(OrrelButton::highlightScale(c.t), c.f, 1e-3) << c.t;
  OrrelButton small(u"go", 500, 500, 3, 1080, true, 0, 0, 0.5f);
  EXPECT_FLOAT_EQ(small.middleWidth, 240);  // type 3 keeps its middle
  EXPECT_FLOAT_EQ(small.width, 132);
  OrrelButton grey(u"no", 500, 500, 0, 1080, false, 0, 0, 1);
  EXPECT_EQ(grey.kind, 12);
  EXPECT_TRUE(grey.disabled);
  // Multi-column rows.
  MultiElement row(100, 0, 400, 20, 1, 3, 0, {u"a", u"b", u"c"}, {0.5f, 0.25f, 0.25f}, 3, false);
  ASSERT_EQ(row.extraLabels.size(), 2u);
  EXPECT_EQ(row.kind, 57);
  EXPECT_EQ(row.extraLabels[0]->x, 300);
  EXPECT_EQ(row.extraLabels[1]->x, 400);
  TitleDroplets droplets(1920, 1080, 11, 0, 0);
  EXPECT_TRUE(droplets.alternate);
  EXPECT_NEAR(droplets.period(), 285.714, 1e-2);
  TitleDroplets three(1920, 1080, 3, 0, 0);
  EXPECT_NEAR(three.period(), 352.941, 1e-2);
  // The background fades its band in.
  gameClocks.realClock = 1000;
  MenuBackground fading(960, 540, 1080, true), shown(960, 540, 1080, false);
  EXPECT_FLOAT_EQ(fading.bandAlpha(), 0);
  EXPECT_FLOAT_EQ(shown.bandAlpha(), 1);
  // The value row never highlights its value.
  DualElement dual(0, 0, 100, 10, 1, 56, 2, u"music", u"50%");
  // The value label starts at the default 0.6 of the row's width.
  EXPECT_FLOAT_EQ(static_cast<float>(dual.valueLabel->x), 60);
}

// A mesh that keeps the colour shift in force each time it is drawn.
class ShiftSeer : public Mesh {
 public:
  // Keeps a reference, so the vector must outlive the mesh. The tests declare their vectors before
  // the buttons that own these meshes.
  explicit ShiftSeer(std::vector<int>& seen) : seen_(seen) {}
  Vertex* lockVertices(int, bool) override { return nullptr; }
  bool unlockVertices() override { return true; }
  std::uint16_t* lockIndices(int) override { return nullptr; }
  bool unlockIndices() override { return true; }
  bool draw(const char*, int, int) override {
    seen_.push_back(drawState.colorShift);
    return true;
  }

 private:
  std::vector<int>& seen_;
};

// Both menu buttons draw in colour shift 7 while the run's current stage is
// stage 17, whatever the level's own stage is, grey when they cannot be
// chosen, and leave no shift behind.
// The title bar is its three quads: the caps close the middle to one bar
// of 854 by 106 at 1080 lines, centred on the title's point.
TEST(MenuTitle, ItsThreeQuadsMakeOneBar) {
  render_testing::RenderFolder folder;
  folder.testPlatform().useContext(64, 48);
  // The title's textures would belong to this test's context.
  const platform_testing::AtScopeEnd release([] { releaseElementTextures(); });
  const MenuTitle title(u"SETTINGS", 960, 100, 1080, 1);
  struct Box {
    // The extremes start inverted, so the first vertex replaces all four. A mesh that is null or
    // of another class leaves `corners` at 0, which the ASSERT below catches.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    std::size_t corners = 0;
  };
  const auto box = [](const std::unique_ptr<Mesh>& mesh) {
    Box b;
    if (const auto* m = dynamic_cast<const Mesh_DX9*>(mesh.get()))
      for (const Vertex& v : m->vertices()) {
        b.left = std::min(b.left, v.x), b.right = std::max(b.right, v.x);
        b.top = std::min(b.top, v.y), b.bottom = std::max(b.bottom, v.y);
        ++b.corners;
      }
    return b;
  };
  const Box left = box(title.leftCap), middle = box(title.middle), right = box(title.rightCap);
  for (const Box* b : {&left, &middle, &right}) {
    ASSERT_EQ(b->corners, 4u);
    EXPECT_FLOAT_EQ(b->top, 100 - 53);
    EXPECT_FLOAT_EQ(b->bottom, 100 + 53);
  }
  // Exact equality at the seams rules out both a gap and an overlap between the pieces.
  EXPECT_FLOAT_EQ(left.right, middle.left);
  EXPECT_FLOAT_EQ(middle.right, right.left);
  EXPECT_FLOAT_EQ(right.right - left.left, 854);
  EXPECT_FLOAT_EQ((left.left + right.right) / 2, 960);
}

TEST(MenuElements, ButtonsTakeTheStage17ColoursFromTheCurrentStage) {
  const platform_testing::Restore<StageRecord, int, DrawState> kept{runStages.stageRecords[0],
                                                                    currentLevel.levelStage, drawState};
  // Stage 17 wins over the grey: a button that cannot be chosen gets 7 there and 11 elsewhere.
  // Rows with level stage 17 and another stage id expect 0, so reading the level's stage would
  // fail them.
  const struct Case {
    std::int32_t stageId;
    int levelStage;
    bool selectable;
    int shift;
  } cases[] = {
      {17, 0, true, 7},  {17, 8, true, 7}, {17, 12, false, 7}, {7, 17, true, 0},
      {12, 17, true, 0}, {0, 17, true, 0}, {19, 0, true, 0},   {12, 0, false, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stage id " << c.stageId << ", level stage " << c.levelStage
                                      << (c.selectable ? "" : ", greyed"));
    runStages.stageRecords[0] = {};
    runStages.stageRecords[0].stageId = c.stageId;
    currentLevel.levelStage = c.levelStage;
    std::vector<int> orrelSeen, banetSeen;
    OrrelButton orrel(u"go", 500, 500, 0, 1080, c.selectable, 0, 0, 1);
    // Replaces the quad after construction, because the constructor builds its own. The one-entry
    // vectors expected below also prove that the piece is drawn exactly once.
    orrel.middle = std::make_unique<ShiftSeer>(orrelSeen);
    orrel.state = 1;  // not highlighted: the highlight needs a render context
    BanetButton banet(u"go", 500, 500, 0, 1080, c.selectable, 0, 0, 1);
    banet.background = std::make_unique<ShiftSeer>(banetSeen);
    banet.state = 1;
    orrel.draw(0);
    EXPECT_EQ(drawState.colorShift, 0);
    banet.draw(0);
    EXPECT_EQ(drawState.colorShift, 0);
    EXPECT_EQ(orrelSeen, std::vector<int>{c.shift});
    EXPECT_EQ(banetSeen, std::vector<int>{c.shift});
  }
}

TEST(KeybindElement, GlyphsFallBackToTheQuestionMark) {
  const auto question = someTexture();
  const auto j = std::shared_ptr<Texture>(reinterpret_cast<Texture*>(0x2000), [](Texture*) {});
  uiTextures.questionGlyph = question;
  uiTextures.keyGlyphs = {};
  uiTextures.keyGlyphs[36] = j;
  struct Case {
    int code;
    bool pad;
    std::shared_ptr<Texture> shows;
  };
  for (const Case& c :
       {Case{36, false, j}, Case{54, false, question}, Case{300, false, question}, Case{-1, false, question},
        Case{5, true, question}, Case{24, true, question}, Case{1000, true, question}})
    EXPECT_EQ(c.pad ? KeybindElement::padGlyph(c.code) : KeybindElement::keyGlyph(c.code), c.shows) << c.code;
  // The tables are global and the handles are fake, so they must not stay behind for code that
  // would really draw them.
  uiTextures.keyGlyphs = {};
  uiTextures.questionGlyph.reset();
  // The area is a share of the screen cut to whole pixels: 0.2 and 0.6 of the width give 384 and
  // 1152, and 0.38 of 1080 is 410.4, kept as 410.
  setBindingPromptArea(1920, 1080);
  EXPECT_EQ(bindingPrompts.bindingPromptArea.x, 384);
  EXPECT_EQ(bindingPrompts.bindingPromptArea.y, 410);
  EXPECT_EQ(bindingPrompts.bindingPromptArea.width, 1152);
  EXPECT_EQ(bindingPrompts.bindingPromptArea.height, 216);
}

TEST(KeybindElement, LoadingTheGlyphsGivesThePromptsTheFirstPlayersButtons) {
  const platform_testing::Restore keep(buttonIconTable, keyBindings, uiTextures.keyGlyphs,
                                       uiTextures.questionGlyph, options.applied[54]);
  buttonIconTable = nullptr;
  // Loading also installs the icon lookup, which is why it was set to null first. The fake glyphs
  // go in afterwards, so loading cannot overwrite them.
  KeybindElement::loadKeyGlyphs();
  ASSERT_TRUE(buttonIconTable);
  const auto question = someTexture();
  const auto key = std::shared_ptr<Texture>(reinterpret_cast<Texture*>(0x2000), [](Texture*) {});
  const auto pad = std::shared_ptr<Texture>(reinterpret_cast<Texture*>(0x3000), [](Texture*) {});
  uiTextures.questionGlyph = question;
  uiTextures.keyGlyphs = {};
  uiTextures.keyGlyphs[30] = key;
  // Pad glyphs share the table with the keys, at 256 plus the pad code.
  uiTextures.keyGlyphs[256 + 2] = pad;
  keyBindings.players[0][5] = {30, 2};
  // The second player's codes have no glyph here, so a lookup that used the wrong player would
  // show the question mark.
  keyBindings.players[1][5] = {31, 3};
  keyBindings.players[0][6] = {44, 9};
  const struct {
    double device;
    std::int32_t action;
    std::shared_ptr<Texture> shows;
  } cases[] = {{0, 5, key},      {1, 5, pad},      {255, 5, key},
               {0, 6, question}, {1, 6, question}, {0, 99, question}};
  for (const auto& c : cases) {
    // The lookup reads the device at each call, so changing the option is enough: 1 shows the
    // pad's button, 0 and 255 the key. A binding without a glyph and an action outside the table
    // both show the question mark.
    options.applied[54] = c.device;
    EXPECT_EQ(buttonIconTable(c.action), c.shows) << c.device << " " << c.action;
  }
}

TEST(AppendKeyChar, TheTextEntryRule) {
  std::string text;
  struct Case {
    int key;
    bool shift, accepted;
    const char* after;
  };
  // The cases build on one text, so their order matters. Shift leaves letters in lower case and 0
  // as a digit, but turns key 2 into an exclamation mark. Space (57) is refused and changes
  // nothing, while backspace (14) removes the last character and counts as accepted.
  for (const Case& c :
       {Case{30, false, true, "a"}, Case{30, true, true, "aa"}, Case{11, true, true, "aa0"},
        Case{2, true, true, "aa0!"}, Case{12, true, true, "aa0!_"}, Case{52, false, true, "aa0!_."},
        Case{57, false, false, "aa0!_."}, Case{14, false, true, "aa0!_"}}) {
    EXPECT_EQ(appendKeyChar(text, c.key, c.shift), c.accepted) << c.key;
    EXPECT_EQ(text, c.after);
  }
  // At the default limit of 38 a letter is refused, but backspace must still work or a full text
  // could not be corrected.
  std::string full(38, 'x');
  EXPECT_FALSE(appendKeyChar(full, 30, false));
  EXPECT_TRUE(appendKeyChar(full, 14, false));
  EXPECT_EQ(full.size(), 37u);
}

}  // namespace
