/*
 * Drives the message box through whole simulated frames and checks what a user would see and hear:
 * its size, slide, frame pieces, fill, answers and the input flags it blocks and frees. The
 * fixture swaps the real outputs for records. Drawn pictures go to drawn_, console lines to
 * console_, script runs to log_, and sounds are read back from the audio record. A test usually
 * opens a box, steps once so that its alarm lays it out, lets it settle, then feeds input for one
 * frame and compares the records.
 */
#include "editor/builder/builder_message.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor/builder/builder_links.h"
#include "editor/builder/builder_start.h"
#include "editor/builder/builder_view.h"
#include "editor/common/settings_values.h"
#include "editor/text/text_test_support.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/error.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"

namespace morvick {
namespace {

using V = gm::Value;

// A view of 1280 x 720 at the room's corner, a monospaced font whose lines
// are 10 pixels high, and whole frames of the runtime.
class MessageBox : public testsupport::TextFixture {
 protected:
  // The order matters: the base fixture comes first because program_ is used below, and the font
  // must be added and selected before its line height can be measured.
  void SetUp() override {
    TextFixture::SetUp();
    gm::engine::reset(true);
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                               program_ / "Font" / "Mono.ttf");
    textState.font = gm::font_add("Font/Mono.ttf", 6, false, false, 32, 127);
    gm::draw_set_font(textState.font);
    // The expected box heights and positions below rest on this line height, so the setup stops
    // here if the font measures differently.
    ASSERT_EQ(gm::string_height("x"), 10);
    // These are the three frame pieces that the box draws by index; the drawing tests find them in
    // drawn_ by the same numbers.
    put(program_ / "Sprites" / "sprites.txt", "28 1 8 16 0 0\n29 1 16 8 0 0\n30 1 16 16 0 0\n");
    gm::sprites::reset();
    // The map starts without entries, and the tests expect a message such as "chunkLoaded" to come
    // through the layout unchanged.
    textState.strings = gm::ds_map_create();
    builderView.viewX = builderView.viewY = 0;
    builderView.builderViewWidth = 1280;
    builderView.builderViewHeight = 720;
    editorSettings.sfxVolume = 1;
    builderSession.canUseEditor = builderSession.canUseAssetMenu = true;
    builderLinks = {};
    gm::audio::reset(false);
    gm::input::reset(false);
    gm::setConsoleSink([this](const std::string& line) { console_.push_back(line); });
    gm::graphics::setDrawObserver([this](const gm::graphics::DrawnPicture& p) { drawn_.push_back(p); });
  }
  void TearDown() override {
    // Both callbacks capture this, so they are dropped before the fixture goes away.
    gm::graphics::setDrawObserver({});
    gm::setConsoleSink({});
    // Closes a box left open by a test, so that the next one starts without an instance.
    destroyMessage();
    builderLinks = {};
    gm::ds_map_destroy(textState.strings);
    gm::sprites::reset();
    gm::input::reset(false);
    TextFixture::TearDown();
  }
  // Runs one frame with the given input. The input is set between newFrame and the engine's frame
  // so that drawEnd sees it as pressed in that frame, and it is released afterwards so that it
  // does not last into the next one.
  template <class Input>
  void step(Input&& input) {
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    // Cleared before the frame, so after a step drawn_ holds that frame's pictures only.
    drawn_.clear();
    gm::engine::frame();
    gm::input::releaseAll();
  }
  // Frames without input. A call such as step(60) picks this overload because a plain function
  // wins over an equally good template; a lambda goes to the template.
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) step([] {});
  }
  // Null when no box is open, which settle relies on to stop.
  static objMessageBox* box() { return gm::instance_find<objMessageBox>(0); }
  // Frames until the box stands still in the middle of the view.
  void settle() {
    // Capped at 100 frames so that a box that does not come to rest fails a test instead of
    // hanging it. If a script replaces the box on the way, the loop goes on with the new one,
    // whose messageY starts at 0.
    for (int i = 0; i < 100 && box() && box()->messageY != gm::round(builderView.builderViewHeight / 2); ++i)
      step();
  }
  // Makes a method value, since runScript ignores values that are not methods. The name is logged
  // before the extra work runs.
  V script(const std::string& name, std::function<void()> also = {}) {
    return gm::method(V(), [this, name, also](V&, std::span<V>) {
      log_.push_back(name);
      if (also) also();
      return V();
    });
  }
  // Returns what happened since the last call and forgets it. Sounds are listed first and scripts
  // after them, so "30 yes " tells what ran but not which of the two came first.
  std::string heard() {
    std::string s;
    for (const gm::audio::Call& c : gm::audio::record())
      if (c.function == "audio_play_sound") s += gm::string(c.args.at(0)) + " ";
    gm::audio::clearRecord();
    for (const std::string& l : log_) s += l + " ";
    log_.clear();
    return s;
  }
  std::vector<gm::graphics::DrawnPicture> drawsOf(double sprite) const {
    std::vector<gm::graphics::DrawnPicture> found;
    for (const auto& p : drawn_)
      if (p.index == sprite) found.push_back(p);
    return found;
  }
  // Lines of text, 5 pixels a character.
  static std::string lines(int n) {
    // For example, lines(2) gives "a\na", which is 20 pixels high in the fixture's font.
    std::string s = "a";
    for (int i = 1; i < n; ++i) s += "\na";
    return s;
  }

  std::vector<std::string> log_, console_;
  std::vector<gm::graphics::DrawnPicture> drawn_;
};

TEST_F(MessageBox, OptionalArgumentsAndReplacing) {
  drawMessage(1, "first");
  objMessageBox* b = box();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->script, V(-4));
  EXPECT_EQ(b->noScript, V(-4));
  EXPECT_TRUE(b->playSound);
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_FALSE(builderSession.canUseAssetMenu);
  EXPECT_EQ(b->depth, -1000);
  // Replaced before it could run its script: the old box and its scripts are gone.
  drawMessage(0, "busy", script("old"), script("oldNo"));
  drawMessage(2, "question", script("yes"), script("no"), false);
  EXPECT_EQ(gm::instance_number<objMessageBox>(), 1);
  EXPECT_EQ(box()->message, "question");
  EXPECT_FALSE(box()->playSound);
  // Long enough for a box without buttons to have come to rest and run its script, so the silence
  // shows that "busy" is really gone.
  step(60);
  EXPECT_EQ(heard(), "");  // no script, and no opening sound
  EXPECT_FALSE(builderSession.canUseEditor);
  // With nothing open, closing still gives the input back.
  destroyMessage();
  // Set by hand with no box open, to show that destroyMessage frees the flags without finding an
  // instance.
  builderSession.canUseEditor = builderSession.canUseAssetMenu = false;
  destroyMessage();
  EXPECT_TRUE(builderSession.canUseEditor);
  EXPECT_TRUE(builderSession.canUseAssetMenu);
  // While the tutorial runs it decides the editor's flag itself.
  builderLinks.tutorialExists = [] { return true; };
  drawMessage(1, "tutorial");
  destroyMessage();
  // Still false from drawMessage: with a running tutorial destroyMessage frees the asset menu
  // only.
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_TRUE(builderSession.canUseAssetMenu);
}

// The height is the text plus 64, rounded to a multiple of 16. 20 gives 84 / 16 = 5.25, so 80; 24
// gives 5.5, so 96; 40 gives 6.5, which also ends at 96 because gm::round takes halves to the even
// number.
TEST_F(MessageBox, HeightsAndTheSlideIntoTheMiddle) {
  const double taller = gm::font_add("Font/Mono.ttf", 6.5, false, false, 32, 127);
  struct Case {
    double font;
    int lines;
    double textHeight, boxHeight;
  };
  for (const Case& c :
       {Case{textState.font, 2, 20, 80}, Case{taller, 2, 24, 96}, Case{textState.font, 4, 40, 96}}) {
    SCOPED_TRACE(c.textHeight);
    const double old = textState.font;
    // The box's alarm takes its font from textState, so the case's font has to be in place before
    // the step.
    textState.font = c.font;
    drawMessage(1, lines(c.lines));
    step();  // laid out by its alarm, drawn in the same frame
    gm::draw_set_font(textState.font);
    EXPECT_EQ(gm::string_height(box()->message), c.textHeight);
    EXPECT_EQ(box()->messageBoxHeight, c.boxHeight);
    EXPECT_EQ(box()->messageBoxWidth, 480);
    textState.font = old;
    destroyMessage();
  }
  EXPECT_EQ(heard(), "19 19 19 ");  // the opening sound, once per box
  drawMessage(1, lines(2));
  // Stays 0 until the alarm places the box below the view.
  EXPECT_EQ(box()->messageY, 0);
  gm::engine::frame();
  EXPECT_EQ(box()->messageY, 698);  // 760, then 2 + 15 % of 400 up in the first drawn frame
  std::vector<double> path;
  for (int i = 0; i < 40; ++i) {
    gm::engine::frame();
    path.push_back(box()->messageY);
  }
  EXPECT_EQ(path.back(), 360);
  // The slide goes upwards only: it must not overshoot the middle and come back.
  for (std::size_t i = 1; i < path.size(); ++i) EXPECT_LE(path[i], path[i - 1]);
  // It follows the view when the view's height changes.
  builderView.builderViewHeight = 600;
  settle();
  // The target is worked out anew in each drawn frame, so a box at rest at 360 moves on to 300.
  EXPECT_EQ(box()->messageY, 300);
}

TEST_F(MessageBox, TheFrameOfAnEightyPixelBox) {
  drawMessage(1, lines(2));
  step();
  settle();
  step();
  const objMessageBox::Geometry g = box()->geometry();
  EXPECT_EQ(g.left, 400);
  EXPECT_EQ(g.right, 880);
  EXPECT_EQ(g.top, 320);
  EXPECT_EQ(g.bottom, 400);
  // Down the left edge: the corner, the sides from 16 to 56, the flipped corner.
  std::vector<std::string> left;
  for (const auto& p : drawn_) {
    if ((p.index != 29 && p.index != 30) || p.x != g.left) continue;
    EXPECT_EQ(p.xscale, 1);
    left.push_back(gm::string(p.index) + "@" + gm::string(p.y - g.top) + (p.yscale < 0 ? "f" : ""));
  }
  // An 80 pixel box has 10 rows of 8 pixels. Rows 1, 8 and 9 are skipped because the taller corner
  // pieces cover them, which leaves sides at rows 2 to 7.
  EXPECT_EQ(left, (std::vector<std::string>{"30@0", "29@16", "29@24", "29@32", "29@40", "29@48", "29@56",
                                            "30@80f"}));
  std::size_t mirrored = 0;
  for (const auto& p : drawn_)
    if ((p.index == 29 || p.index == 30) && p.x == g.right && p.xscale == -1) ++mirrored;
  EXPECT_EQ(mirrored, 8u);
  const auto edges = drawsOf(28);
  // Edge pieces run from x = 416 up to, but not including, 864 in steps of 8: 56 along the top and
  // as many along the bottom.
  ASSERT_EQ(edges.size(), 2u * 56u);
  EXPECT_EQ(edges.front().x, g.left + 16);
  EXPECT_EQ(edges.front().y, g.top);
  // Each column draws its top piece, then its bottom one, so the last picture is the flipped
  // bottom piece at 856.
  EXPECT_EQ(edges.back().x, g.left + 456);
  EXPECT_EQ(edges.back().y, g.bottom);
  EXPECT_EQ(edges.back().yscale, -1);
}

TEST_F(MessageBox, TheFillLeavesTheButtonsFree) {
  using Rect = std::array<double, 4>;
  drawMessage(2, lines(2));
  step();
  settle();
  objMessageBox::Geometry g = box()->geometry();
  // With the centre at 640, "yes" starts at 640 - 60 - 8 and "no" at 640 + 8.
  EXPECT_EQ(g.buttonLefts, (std::vector<double>{572, 648}));
  const double l = g.left, r = g.right, t = g.top, b = g.bottom, y = g.buttonTop;
  EXPECT_EQ(y, b - 40);
  // Right and bottom coordinates belong to the rectangle, so a column ends one pixel before its
  // neighbour starts (571, then 572). The fill is translucent, and an overlap would show as a
  // darker line.
  EXPECT_EQ(box()->fillRectangles(), (std::vector<Rect>{{l + 8, t + 16, l + 15, b - 17},
                                                        {r - 16, t + 16, r - 9, b - 17},
                                                        {l + 16, t + 8, 571, b - 9},
                                                        {572, t + 8, 631, y - 1},
                                                        {572, y + 24, 631, b - 9},
                                                        {632, t + 8, 647, b - 9},
                                                        {648, t + 8, 707, y - 1},
                                                        {648, y + 24, 707, b - 9},
                                                        {708, t + 8, r - 17, b - 9}}));
  drawMessage(1, lines(2));
  step();
  // One step is enough here, since the left edge does not depend on the slide: 640 - 30.
  EXPECT_EQ(box()->buttonLefts(), std::vector<double>{610});
  drawMessage(0, lines(2));
  step();
  EXPECT_EQ(box()->fillRectangles().size(), 3u);  // the strips and one column
}

TEST_F(MessageBox, ButtonsCloseTheBoxThenRunTheirScript) {
  struct Case {
    const char* name;
    double type;
    bool withNo;
    std::function<void(const objMessageBox&)> input;
    const char* heard;
    bool debugLine;
  };
  // Aims at the middle of the button, 30 of its 60 pixels across and 12 of its 24 down. The box is
  // passed in at input time because its place is known only after the layout.
  const auto click = [](double button) {
    return [button](const objMessageBox& b) {
      gm::input::mouseMove(b.buttonLefts().at(static_cast<std::size_t>(button)) + 30, b.buttonTop() + 12);
      gm::input::mouseButton(gm::mb_left, true);
    };
  };
  const auto enter = [](const objMessageBox&) { gm::input::key(gm::vk_enter, true); };
  const Case cases[] = {
      {"Enter in a yes/no box says yes", 2, true, enter, "30 yes ", true},
      {"a click on no", 2, true, click(1), "30 no ", false},
      {"a click on no without a script", 2, false, click(1), "30 ", false},
      {"a click on yes", 2, true, click(0), "30 yes ", true},
      {"Enter on ok", 1, true, enter, "30 yes ", true},
      {"a click on ok", 1, false, click(0), "30 yes ", true},
      {"Enter in a box without buttons", 0, false, enter, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawMessage(c.type, "question", c.type == 0 ? V(-4) : script("yes"), c.withNo ? script("no") : V(-4));
    step();
    settle();
    // Drops the opening sound, so that the next reading holds the answer alone.
    heard();
    console_.clear();
    step([&] { c.input(*box()); });
    EXPECT_EQ(heard(), c.heard);
    EXPECT_EQ(gm::instance_exists<objMessageBox>(), c.type == 0);
    EXPECT_EQ(builderSession.canUseEditor, c.type == 0 ? false : true);
    bool line = false;
    // The debug line is written only for a confirming answer that has a script, so "no" leaves
    // none.
    for (const std::string& s : console_) line |= s.rfind("Script: ", 0) == 0;
    EXPECT_EQ(line, c.debugLine);
    destroyMessage();
  }
  // A script that opens the next box: that box stays, and the builder stays blocked.
  drawMessage(2, "askResave", script("ask", [] { drawMessage(0, "resaving"); }));
  step();
  // The box is still sliding here; its buttons answer from the first drawn frame on.
  step([] { gm::input::key(gm::vk_enter, true); });
  // The old box is closed before its script runs. In the other order, closing would remove the new
  // box and free the input.
  ASSERT_EQ(gm::instance_number<objMessageBox>(), 1);
  EXPECT_EQ(box()->message, "resaving");
  EXPECT_FALSE(builderSession.canUseEditor);
  EXPECT_FALSE(builderSession.canUseAssetMenu);
}

TEST_F(MessageBox, ABoxWithoutButtonsRunsItsScriptOnceItHasComeToRest) {
  drawMessage(0, "creatingBackup", script("work"));
  step();
  int frames = 1;
  // The frame that brings messageY to 360 also runs the script, so the loop ends before that frame
  // is read and "work" is still waiting below.
  while (box()->messageY != 360 && frames < 100) {
    EXPECT_EQ(heard(), frames == 1 ? "19 " : "");  // shown, but not yet at rest: nothing runs
    step();
    ++frames;
  }
  // Keeps the loop above meaningful: a box that jumped straight to the middle would skip its
  // checks.
  EXPECT_GT(frames, 5);
  EXPECT_EQ(heard(), "work ");
  // executedScript keeps the resting box from running its work again in each later frame.
  step(30);
  EXPECT_EQ(heard(), "");
  EXPECT_TRUE(gm::instance_exists<objMessageBox>());  // only its opener closes it
  // Without a script nothing runs, but the box counts as done.
  drawMessage(0, "savingChunk", -4, -4, false);
  step();
  settle();
  EXPECT_TRUE(box()->executedScript);
  EXPECT_EQ(heard(), "");
  // Work that ends by replacing or closing its own box, as loading a backup
  // and resaving do: the frame ends safely and the new box stays.
  drawMessage(0, "loadingChunk", script("load", [] { drawMessage(1, "chunkLoaded", -4, -4, false); }));
  step();
  // Goes past the replacement and stops when the new box is at rest.
  settle();
  step();
  ASSERT_EQ(gm::instance_number<objMessageBox>(), 1);
  EXPECT_EQ(box()->message, "chunkLoaded");
  EXPECT_EQ(heard(), "19 load ");
  drawMessage(0, "resaving", script("done", [] { destroyMessage(); }), -4, false);
  step();
  settle();
  step();
  EXPECT_FALSE(gm::instance_exists<objMessageBox>());
  EXPECT_TRUE(builderSession.canUseEditor);
  EXPECT_EQ(heard(), "done ");
}

// Enter answers "yes" and a click lands on "no" in the same frame: one answer only.
TEST_F(MessageBox, OneFrameRunsAtMostOneAnswer) {
  drawMessage(2, "question", script("yes"), script("no"), false);
  step();
  settle();
  const std::vector<double> lefts = box()->buttonLefts();
  ASSERT_EQ(lefts.size(), 2u);
  // Inside "no", while Enter answers for "yes", the button handled first.
  const double x = lefts[1] + 2, y = box()->buttonTop() + 2;
  step([&] {
    gm::input::key(gm::vk_enter, true);
    gm::input::mouseMove(x, y);
    gm::input::mouseButton(gm::mb_left, true);
  });
  // One sound and one script: the loop over the buttons goes on after the box is closed, and its
  // answered flag stops the second.
  EXPECT_EQ(heard(), "30 yes ");
  EXPECT_FALSE(gm::instance_exists<objMessageBox>());
}

}  // namespace
}  // namespace morvick
