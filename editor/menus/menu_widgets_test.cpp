/*
 * Runs the push button and the text field one frame at a time against simulated input and compares
 * what they draw, which sounds and calls they make and what state they hand back. A test passes
 * its input and its widget call to frame(), which advances the input, empties the draw logs and
 * makes the call in the scope of a menu message. The logs then hold that one call's drawing, from
 * which sprites, texts and caret are picked. The field's state travels through a Field from call
 * to call, while heard() gathers sounds and clicks until it is read.
 */
#include "editor/menus/menu_widgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/menus/menu_message_test_support.h"
#include "editor/text/text_fitting.h"
#include "platform/gamemaker/draw.h"

namespace morvick {
namespace {

using V = gm::Value;

// Widgets drawn in the scope of a menu message, with buttons 24 and fields
// 32 pixels high.
class Widgets : public testsupport::MessageFixture {
 protected:
  // The field takes its idle colour from the calling instance, so the caller gets a grayCol that
  // can be told from white and from the error colour.
  void SetUp() override {
    MessageFixture::SetUp();
    caller_ = &gm::instance_create_depth<objMenuMessage>(0, 0, 0);
    caller_->grayCol = gm::make_colour_rgb(1, 2, 3);
  }
  void TearDown() override {
    gm::instance_destroy(*caller_);
    MessageFixture::TearDown();
  }
  // One frame's call of a widget after this input has arrived.
  template <class Input, class Call>
  auto frame(Input&& input, Call&& call, bool release = true) {
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    // Emptied after the input and before the call, so both logs describe this call alone. The
    // sound log is left as it is, which lets a test check several frames with one heard().
    drawn_.clear();
    texts_.clear();
    decltype(call()) r{};
    gm::with(*caller_, [&](gm::Instance&) { r = call(); });
    // With release false, keys and buttons stay down into the next frame; the tests of a held
    // click and a repeating Backspace need that.
    if (release) gm::input::releaseAll();
    return r;
  }
  // At 5 pixels a character "ok" measures 10, and 10 + 2 * 16 = 42 is under the minimum of 56, so
  // that button covers x 100 to 155 and y 200 to 223.
  MenuButtonResult button(const std::string& text, bool selected = false, double style = 0,
                          bool wasHighlighted = false, const V& canHover = {}) {
    return drawMenuMessageButton(100, 200, text, mono_, 56, 16, selected, false, recorder("click"), style,
                                 wasHighlighted, canHover);
  }
  // The field's state carried from frame to frame, as its caller keeps it.
  struct Field {
    // A new field starts unfocused with its caret in the visible phase. The three undefined values
    // stand for the defaults: interactive, no error, style 0.
    bool selected = false;
    std::string str, placeholder = "name";
    std::string prev;
    double backspace = 0;
    bool password = false, caret = true;
    double caretTimer = 0;
    V interactive, error, style;
  };
  // Copies every returned value back into f, as the next call must start from them. Text begins at
  // 100 + 8 = 108; an overlong text ends at 391, which is 100 + 300 - 8 - 1.
  InputFieldState field(Field& f) {
    const InputFieldState r =
        drawInputField(100, 200, 300, 279, 8, f.selected, f.str, f.placeholder, f.prev, f.backspace,
                       f.password, f.caret, f.caretTimer, f.interactive, f.error, f.style);
    f.selected = r.selected;
    f.str = r.str;
    f.prev = r.prevKeyboardString;
    f.backspace = r.backspaceTimer;
    f.caret = r.drawVerticalLine;
    f.caretTimer = r.verticalLineTimer;
    return r;
  }
  // The one text of the last frame other than the caret.
  gm::graphics::DrawnText shownText() const {
    for (const auto& t : texts_)
      if (t.text != "|") return t;
    return {};
  }
  std::vector<double> caretXs() const {
    std::vector<double> xs;
    for (const auto& t : textsOf("|")) xs.push_back(t.x);
    return xs;
  }
  double pieceOf(double sprite) const { return drawsOf(sprite).size(); }

  objMenuMessage* caller_ = nullptr;
};

// --- The button ---------------------------------------------------------------------------------

TEST_F(Widgets, ButtonWidthsAndTheLabelsPlace) {
  struct Case {
    double caption, width, labelX;
  };
  // The width is the larger of 56 and the caption plus 32: a caption of 25 gives 57, just over the
  // minimum. The label's centre is half the width in, and 100 + 28.5 is expected at 128, not 129.
  for (const Case& c :
       {Case{0, 56, 128}, Case{10, 56, 128}, Case{25, 57, 128}, Case{40, 72, 136}, Case{100, 132, 166}}) {
    SCOPED_TRACE(c.caption);
    const std::string text = wide(c.caption);
    frame([] { gm::input::mouseMove(0, 0); }, [&] { return button(text); });
    const auto right = drawsOf(425);
    // The pieces are indexed in drawing order, so the checks below depend on the right cap coming
    // second and the middle last.
    ASSERT_EQ(right.size(), 3u);
    EXPECT_EQ(right[1].x, 100 + c.width - 4);  // the right cap
    EXPECT_EQ(right[2].xscale, c.width - 8);   // the middle, stretched between the caps
    const auto label = textsOf(text);
    ASSERT_EQ(label.size(), 1u);
    EXPECT_EQ(label[0].x, c.labelX);
    EXPECT_EQ(label[0].y, 212);
    EXPECT_EQ(label[0].halign, gm::fa_center);
    EXPECT_EQ(label[0].valign, gm::fa_middle);
  }
}

TEST_F(Widgets, TheButtonsEdgesAreInside) {
  struct Case {
    double x, y;
    bool inside;
  };
  // The last column is 100 + 56 - 1 = 155 and the last row 200 + 24 - 1 = 223; the outside cases
  // lie one pixel beyond an edge.
  for (const Case& c : {Case{100, 200, true}, Case{155, 223, true}, Case{156, 200, false},
                        Case{155, 224, false}, Case{99, 210, false}, Case{120, 199, false}}) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const MenuButtonResult r = frame([&] { gm::input::mouseMove(c.x, c.y); }, [&] { return button("ok"); });
    EXPECT_EQ(r.hover, c.inside);
    // Reading the sounds also empties them, otherwise the second inside case would hear two.
    EXPECT_EQ(heard(), c.inside ? "8 " : "");
  }
}

TEST_F(Widgets, ButtonLooksSoundsAndPresses) {
  struct Case {
    const char* name;
    bool selected, wasHighlighted, press;
    double style;
    V canHover;
    bool mouseOver;
    double sprite;
    const char* heard;
    bool resultSelected;
  };
  // A highlight, whether from hovering or from selected, wins over the style's idle look.
  // wasHighlighted silences sound 8 but not the press sound 29, and canHover false shuts out hover
  // and click while selected still shows.
  const Case cases[] = {
      {"idle", false, false, false, 0, V(), false, 425, "", false},
      {"style 1 idle", false, false, false, 1, V(), false, 965, "", false},
      {"style 2 is the normal look", false, false, false, 2, V(), false, 425, "", false},
      {"style 1 hovered", false, false, false, 1, V(), true, 154, "8 ", false},
      {"keyboard selected", true, false, false, 0, V(), false, 154, "", true},
      {"hovered again: no sound", false, true, false, 0, V(), true, 154, "", false},
      {"a click: one sound, one call, selected", false, false, true, 0, V(), true, 154, "8 29 click() ",
       true},
      {"a click on a highlighted button", false, true, true, 0, V(), true, 154, "29 click() ", true},
      {"no hovering allowed", false, false, true, 0, V(false), true, 425, "", false},
      {"no hovering, still selected", true, false, true, 1, V(false), true, 154, "", true},
      {"undefined hovering is allowed", false, false, false, 0, V(), true, 154, "8 ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MenuButtonResult r = frame(
        [&] {
          gm::input::mouseMove(c.mouseOver ? 120 : 10, c.mouseOver ? 210 : 10);
          if (c.press) gm::input::mouseButton(gm::mb_left, true);
        },
        [&] { return button("ok", c.selected, c.style, c.wasHighlighted, c.canHover); });
    EXPECT_EQ(pieceOf(c.sprite), 3);
    EXPECT_EQ(r.selected, c.resultSelected);
    EXPECT_EQ(heard(), c.heard);
  }
  // Held down: no second call; pressed elsewhere and moved on: none.
  frame(
      [] {
        // The button stays down into the next frame, which passes wasHighlighted as a caller
        // would. One heard() then covers both frames, and the click must appear in it once.
        gm::input::mouseMove(120, 210);
        gm::input::mouseButton(gm::mb_left, true);
      },
      [&] { return button("ok"); }, false);
  frame([] {}, [&] { return button("ok", false, 0, true); }, false);
  EXPECT_EQ(heard(), "8 29 click() ");
  gm::input::releaseAll();
  frame(
      [] {
        // The press happens outside; when the mouse then moves onto the widget with its button
        // still down, that is a hover with its sound but no click.
        gm::input::mouseMove(10, 10);
        gm::input::mouseButton(gm::mb_left, true);
      },
      [&] { return button("ok"); }, false);
  frame([] { gm::input::mouseMove(120, 210); }, [&] { return button("ok"); });
  EXPECT_EQ(heard(), "8 ");
  // A right click does nothing.
  frame(
      [] {
        gm::input::mouseMove(120, 210);
        gm::input::mouseButton(gm::mb_right, true);
      },
      [&] { return button("ok", false, 0, true); });
  EXPECT_EQ(heard(), "");
}

TEST_F(Widgets, WidgetsGiveTheDrawStateBack) {
  const double other = gm::font_add("Font/Mono.ttf", 12, false, false, 32, 127);
  const auto setState = [other] {
    gm::draw_set_colour(gm::make_colour_rgb(9, 8, 7));
    gm::draw_set_alpha(0.25);
    gm::draw_set_font(other);
    gm::draw_set_halign(gm::fa_right);
    gm::draw_set_valign(gm::fa_bottom);
  };
  const auto expectState = [other] {
    EXPECT_EQ(gm::draw_get_colour(), gm::make_colour_rgb(9, 8, 7));
    EXPECT_EQ(gm::draw_get_alpha(), 0.25);
    EXPECT_EQ(gm::draw_get_font(), other);
    EXPECT_EQ(gm::draw_get_halign(), gm::fa_right);
    EXPECT_EQ(gm::draw_get_valign(), gm::fa_bottom);
  };
  setState();
  frame([] { gm::input::mouseMove(120, 210); }, [&] { return button("ok"); });
  expectState();
  Field f;
  f.selected = true;
  f.str = wide(400);
  frame([] {}, [&] { return field(f); });
  expectState();
  gm::font_delete(other);
}

// --- The input field ---------------------------------------------------------------------------------

TEST_F(Widgets, WhatTheFieldShows) {
  const double grey = gm::make_colour_rgb(1, 2, 3), error = gm::make_colour_rgb(150, 57, 60);
  struct Case {
    const char* name;
    bool selected;
    std::string str, placeholder;
    bool password;
    V error;
    std::string shown;
    double x, halign, colour;
    std::vector<double> caret;
  };
  // Characters are 5 pixels wide, so the caret after "abc" is at 108 + 15 = 123. The 280 pixels of
  // 56 z's pass the limit of 279; 55 of them, 275 pixels, are shown against the right edge at 391,
  // with the caret there too.
  const Case cases[] = {
      {"the placeholder, shortened",
       false,
       "",
       wide(300),
       false,
       V(),
       getTextShortened(wide(300), true, 279),
       108,
       gm::fa_left,
       grey,
       {}},
      {"focused and empty: the caret alone",
       true,
       "",
       "name",
       false,
       V(),
       "",
       108,
       gm::fa_left,
       gm::c_white,
       {108}},
      {"a text that fits", true, "abc", "name", false, V(), "abc", 108, gm::fa_left, gm::c_white, {123}},
      {"unfocused text", false, "abc", "name", false, V(), "abc", 108, gm::fa_left, grey, {}},
      {"one character too many keeps the end in view",
       true,
       wide(280, 'z'),
       "name",
       false,
       V(),
       wide(275, 'z'),
       391,
       gm::fa_right,
       gm::c_white,
       {391}},
      {"masked", true, "abc", "name", true, V(), "***", 108, gm::fa_left, gm::c_white, {123}},
      {"masked and empty shows the placeholder",
       false,
       "",
       "name",
       true,
       V(),
       "name",
       108,
       gm::fa_left,
       grey,
       {}},
      {"an error colours the idle text",
       false,
       "",
       "name",
       false,
       V(true),
       "name",
       108,
       gm::fa_left,
       error,
       {}},
      {"an error: focused text is white",
       true,
       "abc",
       "name",
       false,
       V(true),
       "abc",
       108,
       gm::fa_left,
       gm::c_white,
       {123}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Field f;
    f.selected = c.selected;
    f.str = c.str;
    f.placeholder = c.placeholder;
    f.password = c.password;
    f.error = c.error;
    frame([] {}, [&] { return field(f); });
    const auto t = shownText();
    EXPECT_EQ(t.text, c.shown);
    EXPECT_EQ(t.x, c.x);
    EXPECT_EQ(t.y, 216);
    EXPECT_EQ(t.halign, c.halign);
    EXPECT_EQ(t.valign, gm::fa_middle);
    EXPECT_EQ(t.colour, c.colour);
    EXPECT_EQ(caretXs(), c.caret);
    EXPECT_EQ(f.str, c.str);
  }
}

TEST_F(Widgets, TheFieldsSpriteByStyleAndError) {
  struct Case {
    V style, error;
    double sprite;
  };
  // Style 0 has sprite 380, and 884 for an error; style 1 has 906 and 811, style 2 has 943 and
  // 923. The unknown style 7 with an error gets 884, as style 0 does.
  for (const Case& c : {Case{V(), V(), 380}, Case{V(), V(true), 884}, Case{1, V(), 906}, Case{1, true, 811},
                        Case{2, false, 943}, Case{2, true, 923}, Case{7, true, 884}}) {
    SCOPED_TRACE(gm::string(c.style) + " " + gm::string(c.error));
    Field f;
    f.style = c.style;
    f.error = c.error;
    frame([] {}, [&] { return field(f); });
    EXPECT_EQ(pieceOf(c.sprite), 3);
  }
}

TEST_F(Widgets, FocusComesByClickOnly) {
  Field f;
  f.str = "abc";
  // The focusing frame still draws in the idle colour, and already edits.
  frame(
      [] {
        gm::input::mouseMove(399, 231);
        gm::input::mouseButton(gm::mb_left, true);
      },
      [&] { return field(f); });
  EXPECT_TRUE(f.selected);
  EXPECT_EQ(heard(), "8 ");
  EXPECT_EQ(shownText().colour, gm::make_colour_rgb(1, 2, 3));
  // The caret's count has already moved by one, so the field was treated as focused in the very
  // frame of the click.
  EXPECT_EQ(f.caretTimer, 1);
  frame([] {}, [&] { return field(f); });
  EXPECT_EQ(shownText().colour, gm::c_white);
  // Clicked again, or clicked beside: it keeps the focus, silently.
  for (double x : {200.0, 400.0}) {
    frame(
        [x] {
          gm::input::mouseMove(x, 210);
          gm::input::mouseButton(gm::mb_left, true);
        },
        [&] { return field(f); });
    EXPECT_TRUE(f.selected);
  }
  EXPECT_EQ(heard(), "");
  // Not interactive: no focus, no editing, no blinking.
  Field off;
  off.interactive = false;
  frame(
      [] {
        gm::input::mouseMove(200, 210);
        gm::input::mouseButton(gm::mb_left, true);
      },
      [&] { return field(off); });
  EXPECT_FALSE(off.selected);
  // Focus is forced on here to show that interactive false alone stops the typing and the caret's
  // count, which stays at 12.
  off.selected = true;
  off.caretTimer = 12;
  frame(
      [] {
        gm::input::key('Q', true);
        gm::input::text("q");
      },
      [&] { return field(off); });
  EXPECT_EQ(off.str, "");
  EXPECT_EQ(off.caretTimer, 12);
  EXPECT_EQ(heard(), "");
}

TEST_F(Widgets, BackspaceRepeatsAndTheCaretBlinks) {
  Field f;
  f.selected = true;
  f.str = "abcdef";
  std::vector<int> removedIn;
  for (int frameNo = 1; frameNo <= 31; ++frameNo) {
    const std::size_t before = f.str.size();
    frame([] { gm::input::key(gm::vk_backspace, true); }, [&] { return field(f); }, false);
    if (f.str.size() < before) removedIn.push_back(frameNo);
    // 31 frames are more than one caret phase of 30, so the caret can stay visible only if
    // removing a character restarts its count. The longest gap without a removal is 25 frames.
    EXPECT_TRUE(f.caret);
  }
  // One character goes with the press, the next 26 frames later, then one every second frame: four
  // of six, which leaves "ab".
  EXPECT_EQ(removedIn, (std::vector<int>{1, 27, 29, 31}));
  EXPECT_EQ(f.str, "ab");
  gm::input::releaseAll();
  frame([] {}, [&] { return field(f); });
  EXPECT_EQ(f.backspace, 0);
  // Unchanged, the caret shows until the count reaches 30, then hides for 30.
  f.caret = true;
  f.caretTimer = 0;
  std::vector<int> flips;
  bool shown = true;
  for (int frameNo = 1; frameNo <= 90; ++frameNo) {
    frame([] {}, [&] { return field(f); });
    const bool now = !caretXs().empty();
    if (now != shown) flips.push_back(frameNo);
    shown = now;
  }
  // Frames 1 to 29 show the caret, 30 to 59 hide it, 60 to 89 show it. A flip is drawn in the
  // frame in which the count gets to 30.
  EXPECT_EQ(flips, (std::vector<int>{30, 60, 90}));
  // Typing shows it at once and restarts the count.
  f.caret = false;
  f.caretTimer = 17;
  frame(
      [] {
        gm::input::key('G', true);
        gm::input::text("g");
      },
      [&] { return field(f); });
  EXPECT_EQ(f.str, "abg");
  EXPECT_TRUE(f.caret);
  EXPECT_EQ(f.caretTimer, 0);
  EXPECT_EQ(f.prev, gm::keyboard_string);
}

}  // namespace
}  // namespace morvick
