/*
 * Tests that build menu messages from element records and check their layout, opening and closing,
 * keys, drawing and mouse handling. Records go into createMenuMessage, frames are run with step(),
 * and the results are read from the live objMenuMessage, from the draws of the frame and from
 * heard(), the log of sounds and button actions. Closing takes effect in a frame and not in the
 * call, so a case that ends with destroyMenuMessage() follows it with step(). Messages can overlap
 * until then, which is why message(1) appears after a second creation.
 */
#include "editor/menus/menu_message.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor/menus/menu_message_test_support.h"
#include "editor/service/service_links.h"
#include "editor/text/text_fitting.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;
using V = gm::Value;

// Builders for the element records on top of the shared fixture. Each button's action is a
// recorder named after its caption, so the log tells which button ran and with what arguments: "29
// B([ \"\" ]) " is sound 29, then B called with an array holding one empty text.
class MenuMessage : public testsupport::MessageFixture {
 public:
  using MessageFixture::recorder;
  // A text of that many pixels on its first line, and `more` short lines below.
  static V text(double pixels, int more = 0) {
    std::string t = wide(pixels);
    // The extra lines are too short to wrap, so they add a known number of lines: text(620, 2) has
    // three, and its first breaks in two at a width of 500, which makes the 40 pixels of height in
    // the first layout case.
    for (int i = 0; i < more; ++i) t += "\nb";
    return menuMessageText(t);
  }
  V button(const std::string& caption) { return menuMessageButton(caption, recorder(caption)); }
  V rowOf(std::initializer_list<std::string> captions) {
    std::vector<V> buttons;
    for (const std::string& c : captions) buttons.push_back(menuMessageRowButton(c, recorder(c)));
    // The row takes the vector over; the records in it are reached afterwards through the row's
    // "buttons" member.
    return menuMessageButtonRow(std::move(buttons));
  }
  static V field() { return menuMessageInputField("name"); }
  static double num(const V& v, std::size_t i) { return v.at(i).asReal(); }
};

// --- Layout ---------------------------------------------------------------------------------------

TEST_F(MenuMessage, LayoutTable) {
  using Elements = std::function<std::vector<V>(MenuMessage&)>;
  // What the layout must come to. size counts tiles, columns before rows, and offset is minus half
  // of the tiled area in pixels: 14 columns of 32 are 448, so the offset is -224. buttonWidths
  // runs over the single buttons and the row buttons together, in element order.
  struct Want {
    // Stays 0 in the cases without elements, where no text is there to compare.
    double wrapWidth;  // the width every text is wrapped to
    std::vector<double> buttonWidths;
    double elementHeight;
    std::vector<double> size, offset;
    double selection;
    // waitsForRequests follows from a truthy changeOnAPILoad on a button, in a row or on its own;
    // step() locks the keys only when it is set and a request exists.
    bool hasButtons, waitsForRequests;
  };
  struct Case {
    const char* name;
    // A size of 0 stands for a sprite that is not there, which the case without a tile uses.
    std::array<int, 3> sprites;  // sizes of the tile, the button and the field
    Want want;
    Elements elements;
  };
  const Elements none = [](MenuMessage&) { return std::vector<V>{}; };
  // Widths in the cases follow one pattern: a button is its caption plus 32 pixels, at least 56.
  // So 30 gives 62, while 20 would give 52 and is raised to 56. Heights add up the elements with
  // 16 pixels between neighbours.
  const Case cases[] = {
      {"a 620-pixel text over captions of 30 and 20",
       {32, 24, 32},
       {500, {62, 56}, 40 + 16 + 24, {18, 5}, {-288, -80}, 1, true, false},
       [](MenuMessage& t) {
         return std::vector<V>{text(620, 2), t.rowOf({wide(30), wide(20)})};
       }},
      {"no elements", {32, 24, 32}, {0, {}, 0, {14, 2}, {-224, -32}, 0, false, false}, none},
      {"odd tile products end in half a pixel",
       {11, 24, 32},
       {0, {}, 0, {41, 6}, {-225.5, -33}, 0, false, false},
       none},
      {"no tile sprite: nothing to tile", {0, 24, 32}, {0, {}, 0, {0, 0}, {0, 0}, 0, false, false}, none},
      {"a 100-pixel text wraps at 400",
       {32, 24, 32},
       {400, {}, 10, {14, 3}, {-224, -48}, 0, false, false},
       [](MenuMessage&) { return std::vector<V>{text(100)}; }},
      {"a 1200-pixel text beside a field wraps at 500",
       {32, 24, 32},
       {500, {}, 30 + 16 + 32, {18, 5}, {-288, -80}, 1, false, false},
       [](MenuMessage&) {
         return std::vector<V>{text(1200), field()};
       }},
      {"a 600-pixel row widens the wrap to 600",
       {32, 24, 32},
       {600, {292, 292}, 20 + 16 + 24, {21, 4}, {-336, -64}, 1, true, false},
       [](MenuMessage& t) {
         // Two captions of 260 make buttons of 292, and 292 + 16 + 292 = 600. That exceeds the 500
         // to which long texts are otherwise held, so the 800-pixel text wraps at 600 and needs
         // two lines, 20 pixels.
         return std::vector<V>{text(800), t.rowOf({wide(260), wide(260)})};
       }},
      {"200-pixel text, captions of 10 and 100, 32-pixel buttons",
       {32, 32, 32},
       {400, {56, 132}, 88, {14, 5}, {-224, -80}, 1, true, false},
       [](MenuMessage& t) {
         return std::vector<V>{text(200, 3), t.rowOf({wide(10), wide(100)})};
       }},
      {"[text, input, button] selects the field",
       {32, 24, 32},
       {400, {56}, 10 + 16 + 32 + 16 + 24, {14, 6}, {-224, -96}, 1, true, false},
       [](MenuMessage& t) {
         return std::vector<V>{text(20), field(), t.button("ok")};
       }},
      {"[text, text] selects the first",
       {32, 24, 32},
       {400, {}, 36, {14, 4}, {-224, -64}, 0, false, false},
       [](MenuMessage&) {
         return std::vector<V>{text(20), text(20)};
       }},
      {"one narrow button is 56 wide, without a gap",
       {32, 24, 32},
       {400, {56}, 24, {14, 3}, {-224, -48}, 0, true, false},
       [](MenuMessage& t) { return std::vector<V>{t.rowOf({wide(20)})}; }},
      {"an unknown type takes only the gap and can be selected",
       {32, 24, 32},
       {400, {}, 10 + 16 + 16 + 10, {14, 4}, {-224, -64}, 1, false, false},
       [](MenuMessage&) {
         V odd = V::newStruct();
         // A type that is none of the known ones adds no height of its own but still has a gap on
         // both sides: 10 + 16 + 0 + 16 + 10. Only texts are passed over when the first selection
         // is made, so it gets selected.
         odd.setMember("type", 7);
         return std::vector<V>{text(20), odd, text(20)};
       }},
      {"a row button waiting for requests",
       {32, 24, 32},
       {400, {56, 56}, 24, {14, 3}, {-224, -48}, 0, true, true},
       [](MenuMessage& t) {
         V row = t.rowOf({"a", "b"});
         // The struct is shared, not copied: setting the member through `second` changes the
         // button inside the row.
         V second = row.member("buttons").at(std::size_t{1});
         second.setMember("changeOnAPILoad", true);
         return std::vector<V>{row};
       }},
      {"a single button with changeOnAPILoad false",
       {32, 24, 32},
       {400, {56}, 24, {14, 3}, {-224, -48}, 0, true, false},
       [](MenuMessage& t) {
         V b = t.button("a");
         // The member is present but false here, so finding it is not enough; its value has to be
         // truthy for the message to wait.
         b.setMember("changeOnAPILoad", false);
         return std::vector<V>{b};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sprite sizes must be in place before the message is created, since the layout is
    // measured then.
    sprites(c.sprites[0], c.sprites[1], c.sprites[2]);
    const std::vector<V> records = c.elements(*this);
    std::vector<std::string> unwrapped;
    // Creation overwrites each text with its wrapped form, so the original has to be saved first
    // to compute the expected wrapping below.
    for (const V& r : records) unwrapped.push_back(r.hasMember("text") ? r.member("text").asString() : "");
    createMenuMessage(records);
    // The newest message has the highest number, whatever else is still open.
    objMenuMessage& m = *message(gm::instance_number<objMenuMessage>() - 1);
    EXPECT_EQ(m.elementCount, static_cast<double>(records.size()));
    EXPECT_EQ(m.input.arrayLength(), records.size());
    EXPECT_EQ(m.elementHeight, c.want.elementHeight);
    EXPECT_EQ(num(m.size, 0), c.want.size[0]);
    EXPECT_EQ(num(m.size, 1), c.want.size[1]);
    EXPECT_EQ(num(m.offset, 0), c.want.offset[0]);
    EXPECT_EQ(num(m.offset, 1), c.want.offset[1]);
    EXPECT_EQ(m.selection, c.want.selection);
    EXPECT_EQ(m.messageHasButtons, c.want.hasButtons);
    EXPECT_EQ(m.messageHasButtonsChangeOnAPILoad, c.want.waitsForRequests);
    // The caller's records carry the wrapped texts and the measures.
    std::vector<double> widths;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const V& r = records[i];
      const V type = r.member("type");
      if (type == V(menu_element::text)) {
        EXPECT_EQ(r.member("text").asString(), getTextAuto(unwrapped[i], c.want.wrapWidth));
        EXPECT_EQ(r.member("textHeight").asReal(), gm::string_height(r.member("text").asString()));
      } else if (type == V(menu_element::button)) {
        widths.push_back(r.member("buttonWidth").asReal());
      } else if (type == V(menu_element::buttonRow)) {
        // Starts one gap below zero because the loop adds a gap for each button, the last
        // included: -16 + (62 + 16) + (56 + 16) = 134, which is 62 + 16 + 56.
        double total = -16;
        for (const V& b : r.member("buttons").elements()) {
          widths.push_back(b.member("buttonWidth").asReal());
          total += b.member("buttonWidth").asReal() + 16;
        }
        EXPECT_EQ(r.member("totalButtonWidth").asReal(), total);
      }
    }
    EXPECT_EQ(widths, c.want.buttonWidths);
    // Measuring needs a font set; creation has to leave the text's own font current afterwards.
    EXPECT_EQ(gm::draw_get_font(), textState.font);
    destroyMenuMessage();
    // The frame in which the closed message goes away. Without it the next case would start with
    // two messages.
    step();
  }
}

TEST_F(MenuMessage, TheInputArrayHoldsTheFieldsInOrder) {
  createMenuMessage({text(20), field(), field(), rowOf({"go"})});
  objMenuMessage& m = *message();
  // The text at 0 is passed over, so the first field holds the focus from the start.
  EXPECT_EQ(m.selection, 1);
  EXPECT_EQ(gm::string(m.getInputArray()), "[ \"\",\"\" ]");
  // Two letters typed into the first field, which holds the focus.
  step([] {
    gm::input::key('A', true);
    gm::input::text("ab");
  });
  EXPECT_EQ(gm::string(m.getInputArray()), "[ \"ab\",\"\" ]");
  // `input` has a slot for each element, fields or not, and slot 0 belongs to the text.
  // getInputArray() picks out the fields' slots, so its indices do not match the element indices:
  // the first field is slot 1 of `input` but entry 0 of the array.
  EXPECT_EQ(m.input.at(std::size_t{0}).asString(), "");
  createMenuMessageText("wait");
  // Without fields the result is an empty array, which is what a button's onClick then receives.
  EXPECT_EQ(message(1)->getInputArray().arrayLength(), 0u);
}

// --- Opening and closing ------------------------------------------------------------------------

TEST_F(MenuMessage, ReplacingKeepsTheMenuLockedAndTheLastCloseFreesIt) {
  objMainMenu& a = open();
  // A second menu besides the one from open(), to show that the last close resets the password
  // flag on every main menu and not just on the first.
  objMainMenu& b = gm::instance_create_depth<objMainMenu>(0, 0, 0);
  canUseMenu = true;
  createMenuMessageOK("first");
  EXPECT_FALSE(canUseMenu);
  a.drawingMessageEnterPassword = b.drawingMessageEnterPassword = true;
  createMenuMessageOK("second");
  EXPECT_FALSE(canUseMenu);
  // The replaced message still exists until the next frame ends it; only then does message() give
  // the second one.
  EXPECT_EQ(gm::instance_number<objMenuMessage>(), 2);
  step();
  EXPECT_EQ(gm::instance_number<objMenuMessage>(), 1);
  EXPECT_EQ(message()->element(0).member("text").asString(), "second");
  // The end of the replaced message must not unlock the menu, since another is still up. The lock
  // and the menus' flags are released only when the last message goes.
  EXPECT_FALSE(canUseMenu);
  EXPECT_TRUE(a.drawingMessageEnterPassword);  // the replacement is still up
  destroyMenuMessage();
  destroyMenuMessage();  // twice changes nothing
  step();
  EXPECT_FALSE(gm::instance_exists<objMenuMessage>());
  EXPECT_TRUE(canUseMenu);
  EXPECT_FALSE(a.drawingMessageEnterPassword);
  EXPECT_FALSE(b.drawingMessageEnterPassword);
  // Opened and closed in one frame: gone at its draw end.
  createMenuMessageText("brief");
  destroyMenuMessage();
  step();
  EXPECT_FALSE(gm::instance_exists<objMenuMessage>());
  EXPECT_TRUE(canUseMenu);
  // Nothing open: closing changes nothing.
  canUseMenu = false;
  destroyMenuMessage();
  EXPECT_FALSE(canUseMenu);
  gm::instance_destroy(b);
}

// Escape is answered only by messages with buttons. Wait notes and messages that have just a field
// stay open, since their step() never reaches requestDestroy() by this key.
TEST_F(MenuMessage, EscapeClosesAMessageWithButtonsOnceAStepLater) {
  struct Case {
    const char* name;
    std::function<void(MenuMessage&)> open;
    int held;  // frames Escape is held
    bool closes;
  };
  const Case cases[] = {
      {"a button, a tap",
       [](MenuMessage& t) {
         createMenuMessage({text(20), t.button("ok")});
       },
       1, true},
      {"a row, held long",
       [](MenuMessage& t) {
         createMenuMessage({t.rowOf({"y", "n"})});
       },
       6, true},
      {"a wait note", [](MenuMessage&) { createMenuMessageText("wait"); }, 6, false},
      {"texts and a field",
       [](MenuMessage&) {
         createMenuMessage({text(20), field()});
       },
       3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canUseMenu = true;
    c.open(*this);
    // The key only asks for the close. The message goes in the following frame, so it is still
    // there and still drawn after this one.
    step([] { gm::input::key(gm::vk_escape, true); });
    ASSERT_TRUE(gm::instance_exists<objMenuMessage>());  // still drawn in the frame of the key
    EXPECT_FALSE(drawsOf(835).empty());
    // Starts at 1 because the frame above was the first one with the key held.
    for (int i = 1; i < c.held; ++i) step([] { gm::input::key(gm::vk_escape, true); });
    // A tap has no further held frames, so this one gives the requested close time to happen.
    step();
    EXPECT_EQ(gm::instance_exists<objMenuMessage>(), !c.closes);
    // A message that stays open also keeps the menu locked, hence the same flag for both checks.
    EXPECT_EQ(canUseMenu, c.closes);
    // step() tests Escape as held, not as newly pressed, and would play sound 6 in each frame it
    // runs. A single 6 after six held frames shows that the message took no further step after
    // asking to close. Reading the log also empties it, so the next case starts fresh.
    EXPECT_EQ(heard(), c.closes ? "6 " : "");  // once, and no action ran
    destroyMenuMessage();
    step();
  }
  // Created while Escape is still down: closed by its first step.
  createMenuMessageYesNo("q", recorder("yes"));
  // The first frame sees the held key and asks for the close, the second carries it out. The
  // frames are run directly, with the key released only after both.
  gm::input::key(gm::vk_escape, true);
  gm::engine::frame();
  gm::engine::frame();
  gm::input::releaseAll();
  EXPECT_FALSE(gm::instance_exists<objMenuMessage>());
  // The delayed close asked for on several steps arms its alarm once.
  createMenuMessageText("x");
  objMenuMessage& m = *message();
  m.requestDestroy();
  // A value that a fresh request would not leave behind: if the second requestDestroy() set the
  // alarm anew, 3 would not survive, and repeated requests could push the close ahead or put it
  // off.
  m.alarm_set(0, 3);
  m.requestDestroy();
  EXPECT_EQ(m.alarm_get(0), 3);
  // Asking is not enough to make the message removable; that waits for the alarm.
  EXPECT_FALSE(m.canDestroy);
  step(3);
  EXPECT_FALSE(gm::instance_exists<objMenuMessage>());
}

// --- Ready-made messages ----------------------------------------------------------------------

TEST_F(MenuMessage, Presets) {
  // `target` goes into selectionHor, so in a yes/no message 0 is yes and 1 is no. For a single
  // button it has no effect, as step() reads selectionHor only for a row. `heard` puts the sounds
  // and actions in the order they came: 29 is the confirm sound, 6 the one for Escape.
  struct Case {
    const char* name;
    std::function<void(MenuMessage&)> open;
    int key;  // pressed after the selection has been put on `target`
    double target;
    bool closes;
    const char* heard;
  };
  // A given action replaces the closing: with A or F the message stays open unless that action
  // closes it. Only a missing or undefined action makes the button close the message. Yes and no
  // pass on the input array, empty as there are no fields, while OK calls its action without
  // arguments.
  const Case cases[] = {
      {"yes/no without a no action: no closes",
       [](MenuMessage& t) { createMenuMessageYesNo("q", t.recorder("A")); }, gm::vk_enter, 1, true, "29 "},
      {"yes/no with an undefined no action",
       [](MenuMessage& t) { createMenuMessageYesNo("q", t.recorder("A"), V()); }, gm::vk_enter, 1, true,
       "29 "},
      {"yes/no: yes gets an empty array",
       [](MenuMessage& t) { createMenuMessageYesNo("q", t.recorder("A"), t.recorder("B")); }, gm::vk_enter, 0,
       false, "29 A([  ]) "},
      {"yes/no: no gets an empty array",
       [](MenuMessage& t) { createMenuMessageYesNo("q", t.recorder("A"), t.recorder("B")); }, gm::vk_enter, 1,
       false, "29 B([  ]) "},
      {"yes/no: Escape calls neither",
       [](MenuMessage& t) { createMenuMessageYesNo("q", t.recorder("A"), t.recorder("B")); }, gm::vk_escape,
       0, true, "6 "},
      {"OK without an action closes", [](MenuMessage&) { createMenuMessageOK("note"); }, gm::vk_enter, 0,
       true, "29 "},
      {"OK with an undefined action closes", [](MenuMessage&) { createMenuMessageOK("note", V()); },
       gm::vk_enter, 0, true, "29 "},
      {"OK with F: F without an argument, stays open",
       [](MenuMessage& t) { createMenuMessageOK("note", t.recorder("F")); }, gm::vk_enter, 0, false,
       "29 F() "},
      {"OK with F: Escape closes without F",
       [](MenuMessage& t) { createMenuMessageOK("note", t.recorder("F")); }, gm::vk_escape, 0, true, "6 "},
      {"a text message: Escape does nothing", [](MenuMessage&) { createMenuMessageText("wait"); },
       gm::vk_escape, 0, false, ""},
      {"a text message: Enter does nothing", [](MenuMessage&) { createMenuMessageText("wait"); },
       gm::vk_enter, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.open(*this);
    objMenuMessage& m = *message();
    m.selectionHor = c.target;
    const int key = c.key;
    step([key] { gm::input::key(key, true); });
    // Gives a close asked for in the frame of the key its own frame to take effect.
    step();
    EXPECT_EQ(gm::instance_exists<objMenuMessage>(), !c.closes);
    EXPECT_EQ(heard(), c.heard);
    destroyMenuMessage();
    step();
  }
  // The records: the text as passed, then "yes" and "no", or "ok", in the
  // current language (which lacks them here).
  createMenuMessageYesNo("Sure?", recorder("A"));
  const objMenuMessage& yn = *message();
  ASSERT_EQ(yn.elementCount, 2);
  EXPECT_EQ(yn.element(0).member("text").asString(), "Sure?");
  const V buttons = yn.element(1).member("buttons");
  EXPECT_EQ(buttons.arrayLength(), 2u);
  EXPECT_EQ(buttons.at(std::size_t{0}).member("text").asString(), "??yes");
  EXPECT_EQ(buttons.at(std::size_t{1}).member("text").asString(), "??no");
  // A button inside a row carries no type. step() reads the type of elements only and reaches row
  // buttons through the row's "buttons".
  EXPECT_FALSE(buttons.at(std::size_t{0}).hasMember("type"));
  createMenuMessageOK("Done");
  EXPECT_EQ(message(1)->element(1).member("type"), V(menu_element::button));
  EXPECT_EQ(message(1)->element(1).member("text").asString(), "??ok");
}

TEST_F(MenuMessage, TheServiceShowsItsTextsAsMenuMessages) {
  // The links are global, so they are reset when the test's scope ends, also when an ASSERT leaves
  // it early.
  const platform_testing::AtScopeEnd cleanUp([&] { serviceLinks = {}; });
  linkMenuMessagesToService();
  showServiceMessage("couldNotConnectToServer");
  ASSERT_EQ(gm::instance_number<objMenuMessage>(), 1);
  EXPECT_EQ(message()->element(0).member("text").asString(), "??couldNotConnectToServer");
  // The service's message has a button and can be closed by the user, while its wait text below
  // has none and ignores both Enter and Escape.
  EXPECT_TRUE(message()->messageHasButtons);
  serviceLinks.createMenuMessageText("wait");
  EXPECT_FALSE(message(1)->messageHasButtons);
}

// --- Keys -----------------------------------------------------------------------------------------

TEST_F(MenuMessage, KeyTable) {
  using Keys = std::vector<std::vector<int>>;
  const int down = gm::vk_down, up = gm::vk_up, tab = gm::vk_tab, enter = gm::vk_enter, left = gm::vk_left,
            right = gm::vk_right;
  // Each inner list of `frames` is one frame with its keys pressed together, so {{down, enter}}
  // and {{down}, {enter}} are different tests. `request` puts a service request under way before
  // the message is created.
  struct Case {
    const char* name;
    std::function<std::vector<V>(MenuMessage&)> elements;
    double selection, selectionHor;
    Keys frames;  // keys pressed, frame by frame
    bool request;
    double wantSelection, wantHor;
    const char* heard;
  };
  // From 0, Down tries 1, finds a text and goes on to 2. From 2 it wraps, as fmod(3, 3) is 0, and
  // Up from 0 goes to -1 + 3 = 2.
  const auto fieldTextB = [](MenuMessage& t) { return std::vector<V>{field(), text(20), t.button("B")}; };
  const auto threeFields = [](MenuMessage&) { return std::vector<V>{field(), field(), field()}; };
  const auto rowOfThree = [](MenuMessage& t) { return std::vector<V>{t.rowOf({"r0", "r1", "r2"})}; };
  const auto waiting = [](MenuMessage& t) {
    V b = t.button("B");
    b.setMember("changeOnAPILoad", true);
    return std::vector<V>{field(), b};
  };
  const Case cases[] = {
      {"Down skips texts", fieldTextB, 0, 0, {{down}}, false, 2, 0, "8 "},
      {"Down wraps past the end", fieldTextB, 2, 0, {{down}}, false, 0, 0, "8 "},
      {"Up wraps past the start", fieldTextB, 0, 0, {{up}}, false, 2, 0, "8 "},
      {"texts only: a full cycle back",
       [](MenuMessage&) {
         // The move ends where it began: 0 to 1, a text, then back to 0, the start. The sound is
         // played before the search, so 8 is heard although nothing changed, and Enter then finds
         // no button.
         return std::vector<V>{text(20), text(20)};
       },
       0,
       0,
       {{down}, {enter}},
       false,
       0,
       0,
       "8 "},
      {"Tab with Shift held moves forward once", threeFields, 0, 0, {{tab, gm::vk_shift}}, false, 1, 0, "8 "},
      {"Down with Up moves forward once", threeFields, 0, 0, {{down, up}}, false, 1, 0, "8 "},
      {"a single selectable element stays",
       [](MenuMessage&) {
         // Each key passes over the text and comes back to the field, so the selection stays but
         // each press is still heard.
         return std::vector<V>{text(20), field()};
       },
       1,
       0,
       {{down}, {tab}, {up}},
       false,
       1,
       0,
       "8 8 8 "},
      {"Down and Enter act on the element reached",
       [](MenuMessage& t) {
         // step() reads the selected element after the move, so Enter in the same frame presses B
         // and not the field's next button.
         return std::vector<V>{field(), t.button("B")};
       },
       0,
       0,
       {{down, enter}},
       false,
       1,
       0,
       "8 29 B([ \"\" ]) "},
      {"Right wraps in a row", rowOfThree, 0, 1, {{right}, {right}}, false, 0, 0, "8 8 "},
      {"Left wraps in a row", rowOfThree, 0, 0, {{left}}, false, 0, 2, "8 "},
      {"Enter presses the row's selected button", rowOfThree, 0, 2, {{enter}}, false, 0, 2, "29 r2([  ]) "},
      {"re-entering a row selects its first button",
       [](MenuMessage& t) {
         // The row is left with its third button selected. incrementSelection() sets selectionHor
         // back to 0 on each move, so coming back lands on r0.
         return std::vector<V>{t.rowOf({"r0", "r1", "r2"}), field()};
       },
       0,
       2,
       {{down}, {up}},
       false,
       0,
       0,
       "8 8 "},
      {"Enter in a field presses the next button, of a row its first",
       [](MenuMessage& t) {
         // The search starts at the field itself and goes 1, 2, 3. At the row it takes r0 without
         // looking at r1, and it stops before B. The selection stays on the field, since only the
         // action is run.
         return std::vector<V>{text(20), field(), field(), t.rowOf({"r0", "r1"}), t.button("B")};
       },
       1,
       0,
       {{enter}},
       false,
       1,
       0,
       "29 r0([ \"\",\"\" ]) "},
      {"Enter in the last field wraps to the first button",
       [](MenuMessage& t) {
         // The search runs over k = 2, 3, 4, taken modulo 3: the field at 2 itself, then element
         // 0, which is the button.
         return std::vector<V>{t.button("B"), text(20), field()};
       },
       2,
       0,
       {{enter}},
       false,
       2,
       0,
       "29 B([ \"\" ]) "},
      {"Enter that finds no button",
       [](MenuMessage&) {
         return std::vector<V>{text(20), field()};
       },
       1,
       0,
       {{enter}},
       false,
       1,
       0,
       ""},
      {"a request locks a waiting message's arrows, Tab and Enter",
       waiting,
       0,
       0,
       {{down}, {tab}, {up}, {enter}},
       true,
       0,
       0,
       ""},
      {"a request locks nothing without a waiting button",
       [](MenuMessage& t) {
         return std::vector<V>{field(), t.button("B")};
       },
       0,
       0,
       {{down}},
       true,
       1,
       0,
       "8 "},
      {"no elements",
       [](MenuMessage&) { return std::vector<V>{}; },
       0,
       0,
       {{down}, {tab}, {up}, {enter}, {left}, {right}},
       false,
       0,
       0,
       ""},
      {"a row without buttons",
       [](MenuMessage&) {
         // With no buttons, Right would compute fmod(1, 0), which is not a number, so step() must
         // skip the row's keys altogether.
         return std::vector<V>{menuMessageButtonRow({}), field()};
       },
       0,
       0,
       {{left}, {right}, {enter}},
       false,
       0,
       0,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.request) requestUnderWay();
    createMenuMessage(c.elements(*this));
    objMenuMessage& m = *message();
    // Set after creation, which picks a selection of its own, and before the first frame reads it.
    m.selection = c.selection;
    m.selectionHor = c.selectionHor;
    for (const std::vector<int>& keys : c.frames)
      step([&keys] {
        for (int k : keys) gm::input::key(k, true);
      });
    // Has to stop the test, since `m` refers to the instance and must not be read once that is
    // gone.
    ASSERT_TRUE(gm::instance_exists<objMenuMessage>());
    EXPECT_EQ(m.selection, c.wantSelection);
    EXPECT_EQ(m.selectionHor, c.wantHor);
    EXPECT_EQ(heard(), c.heard);
    // Requests outlive the message, so they are removed here; one left over would lock the next
    // case that waits for requests.
    gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
    destroyMenuMessage();
    step();
  }
}

TEST_F(MenuMessage, MovingRestartsTheEditingStateAndTheSpinnerTurns) {
  createMenuMessage({field(), text(20), field()});
  objMenuMessage& m = *message();
  // Nonzero values, so that the resets done by the move can be seen.
  m.backspaceTimer = 4;
  m.inputDrawLineTimer = 9;
  gm::keyboard_string = "xyz";
  m.incrementSelection(true);
  EXPECT_EQ(m.selection, 2);
  EXPECT_EQ(m.backspaceTimer, 0);
  EXPECT_EQ(m.inputDrawLineTimer, 0);
  EXPECT_EQ(m.prevKeyboardString, "xyz");
  // inputDrawLine becomes true only when the move ends on a text, as in the message of a single
  // text below.
  EXPECT_FALSE(m.inputDrawLine);  // a field reached by key starts with its caret hidden
  createMenuMessage({text(20)});
  objMenuMessage& texts = *message(1);
  texts.inputDrawLine = false;
  texts.incrementSelection();
  EXPECT_TRUE(texts.inputDrawLine);
  EXPECT_EQ(texts.menuLoadAngle, 0);
  step();
  // From 0 the angle goes to -5 and is wrapped to 355, so it stays within one turn.
  EXPECT_EQ(texts.menuLoadAngle, 355);
  step();
  EXPECT_EQ(texts.menuLoadAngle, 350);
  // Locked by a request, it still turns, and Escape still closes.
  V b = button("B");
  b.setMember("changeOnAPILoad", true);
  createMenuMessage({b});
  requestUnderWay();
  step([] { gm::input::key(gm::vk_escape, true); });
  // The step removed the replaced message, so this is the new one after its first step. The older
  // one would be at 345 by now.
  EXPECT_EQ(message()->menuLoadAngle, 355);
  step();
  EXPECT_FALSE(gm::instance_exists<objMenuMessage>());
  EXPECT_EQ(heard(), "6 ");
}

// --- Drawing --------------------------------------------------------------------------------------

TEST_F(MenuMessage, TheWorkedExampleInPixels) {
  sprites(32, 32, 32);
  createMenuMessage({text(200, 3), rowOf({wide(10), wide(100)})});
  step();
  const auto tiles = drawsOf(835);
  // The tiled area is 448 by 160 pixels around the centre (640, 360), which gives the edges
  // checked below: 640 - 224 = 416 and 360 - 80 = 280.
  ASSERT_EQ(tiles.size(), 14u * 5u);
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  for (const auto& t : tiles) {
    left = std::min(left, t.x);
    right = std::max(right, t.x + 32);
    top = std::min(top, t.y);
    bottom = std::max(bottom, t.y + 32);
  }
  EXPECT_EQ(left, 416);
  EXPECT_EQ(right, 864);
  EXPECT_EQ(top, 280);
  EXPECT_EQ(bottom, 440);
  ASSERT_EQ(drawsOf(942).size(), 1u);
  EXPECT_EQ(drawsOf(942)[0].x, 640);
  EXPECT_EQ(drawsOf(942)[0].y, 294);
  ASSERT_EQ(drawsOf(872).size(), 1u);
  EXPECT_EQ(drawsOf(872)[0].y, 426);
  ASSERT_EQ(drawsOf(827).size(), 1u);
  EXPECT_EQ(drawsOf(827)[0].x, 640);
  EXPECT_EQ(drawsOf(827)[0].y, 360);
  const auto shown = textsOf(message()->element(0).member("text").asString());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].x, 640);
  // The elements are 40 + 16 + 32 = 88 high, so they start at 360 - 44 = 316, and the row follows
  // at 316 + 40 + 16 = 372.
  EXPECT_EQ(shown[0].y, 316);
  EXPECT_EQ(shown[0].halign, gm::fa_center);
  EXPECT_EQ(shown[0].valign, gm::fa_top);
  std::vector<std::pair<double, double>> buttons;  // the first is selected
  // A button is drawn with either of two sprites, depending on whether it is highlighted. Frame 0
  // is counted once per button and gives its left edge.
  for (const auto& p : drawn_)
    if ((p.index == 425 || p.index == 154) && p.frame == 0) buttons.emplace_back(p.x, p.y);
  // The row is 56 + 16 + 132 = 204 wide and starts at 640 - 102 = 538; the second button is 56 +
  // 16 further on.
  EXPECT_EQ(buttons, (std::vector<std::pair<double, double>>{{538, 372}, {610, 372}}));
}

TEST_F(MenuMessage, TilesTakeTheirFramesByCornerEdgeAndMiddle) {
  struct Case {
    double columns, rows;
    std::vector<double> frames;  // column by column, top to bottom
  };
  // The frame is a column part plus a row part: 0, 1 or 2 for the first, middle or last column,
  // and 0, 3 or 6 for the rows. The middle tile of 3 by 3 is 1 + 3 = 4. With a single column or
  // row, the first wins over the last, so 1 by 1 gives 0 and not 8.
  const Case cases[] = {{1, 1, {0}},
                        {1, 3, {0, 3, 6}},
                        {3, 1, {0, 1, 2}},
                        {2, 2, {0, 6, 2, 8}},
                        {3, 3, {0, 3, 6, 1, 4, 7, 2, 5, 8}}};
  createMenuMessageText("t");
  objMenuMessage& m = *message();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.columns << " x " << c.rows);
    // Only the size is replaced, after the layout; the draw reads it anew in each frame, and the
    // position does not matter for the frames checked.
    m.size = V::array({c.columns, c.rows});
    step();
    std::vector<double> frames;
    for (const auto& p : drawsOf(835)) frames.push_back(p.frame);
    EXPECT_EQ(frames, c.frames);
  }
}

TEST_F(MenuMessage, OnlyTheFirstMessageDrawsTheBackdropAndTheDrawStateIsKept) {
  createMenuMessageText("old");
  createMenuMessage({rowOf({wide(10), wide(45), wide(10)})});
  gm::draw_set_colour(gm::make_colour_rgb(200, 10, 10));
  gm::draw_set_alpha(0.5);
  gm::draw_set_halign(gm::fa_right);
  step();
  // Two messages are drawn in this frame but the backdrop once, so it is not laid over the first
  // message by the second.
  EXPECT_EQ(drawsOf(827).size(), 1u);
  EXPECT_EQ(textsOf("old").size(), 1u);  // both messages draw in the frame of the swap
  // Widths 56, 77 and 56: the row of 221 starts at 640 - round(110.5).
  std::vector<double> lefts;
  for (const auto& p : drawn_)
    if ((p.index == 425 || p.index == 154) && p.frame == 0) lefts.push_back(p.x);
  // round(110.5) is 110, since a half goes to the even number, so the row starts at 530 and not
  // 529. Then 530 + 56 + 16 = 602 and 602 + 77 + 16 = 695.
  EXPECT_EQ(lefts, (std::vector<double>{530, 602, 695}));
  EXPECT_EQ(gm::draw_get_colour(), gm::make_colour_rgb(200, 10, 10));
  EXPECT_EQ(gm::draw_get_alpha(), 0.5);
  // Alignment is not brought back like colour and alpha: fa_right was set above and fa_left is
  // left behind.
  EXPECT_EQ(gm::draw_get_halign(), gm::fa_left);
}

// --- Buttons ------------------------------------------------------------------------------------------

TEST_F(MenuMessage, ABlockedButtonSpinsAndTheMessageIgnoresTheMouse) {
  V a = button(wide(25));
  a.setMember("changeOnAPILoad", true);
  createMenuMessage({a, field(), button("B")});
  objMenuMessage& m = *message();
  EXPECT_EQ(a.member("buttonWidth").asReal(), 57);
  requestUnderWay();
  // A at y 360 - round(112 / 2) = 304, the field at 344, B at 392.
  m.hoveringOverButton = V::array({V::array({true}), V::array(), V::array({true})});
  step([] {
    // This point lies on B, which spans 392 to 416, so without the lock the press would run its
    // action.
    gm::input::mouseMove(640, 400);
    gm::input::mouseButton(gm::mb_left, true);
  });
  const auto spinner = drawsOf(277);
  ASSERT_EQ(spinner.size(), 1u);
  EXPECT_EQ(spinner[0].x, 612 + 29);  // the 57-pixel button starts at 640 - 28
  EXPECT_EQ(spinner[0].y, 304 + 12);
  EXPECT_EQ(spinner[0].rotation, 355);
  EXPECT_EQ(spinner[0].colour, gm::c_white);
  EXPECT_TRUE(textsOf(wide(25)).empty());
  EXPECT_EQ(textsOf("B").size(), 1u);  // drawn, but deaf
  EXPECT_EQ(heard(), "");
  EXPECT_TRUE(m.hoveringOverButton.at(std::size_t{0}).at(std::size_t{0}).truthy());  // left as it was
  // B is still drawn as a normal button and its flag is rewritten, to false in spite of the mouse
  // being over it, while A, drawn as a spinner, keeps its old flag.
  EXPECT_FALSE(m.hoveringOverButton.at(std::size_t{2}).at(std::size_t{0}).truthy());
  step([] { gm::input::mouseButton(gm::mb_left, true); });
  EXPECT_EQ(m.selection, 0);  // the field did not take the click either
  // Once the request is over, the button is back in the same frame.
  gm::with<objAPICommunicator>([](objAPICommunicator& r) { gm::instance_destroy(r); });
  step();
  EXPECT_TRUE(drawsOf(277).empty());
  EXPECT_EQ(textsOf(wide(25)).size(), 1u);
}

TEST_F(MenuMessage, HoverSoundsOncePerEntryAndAPressActsOnce) {
  createMenuMessage({field(), rowOf({"A", "B"})});
  objMenuMessage& m = *message();
  // The field at 360 - round(72 / 2) = 324, the row at 372: A from 576, B from 648.
  const auto at = [this](double x, double y) { step([=] { gm::input::mouseMove(x, y); }); };
  at(650, 380);
  EXPECT_EQ(heard(), "8 ");
  // Still inside B, so no new entry and no sound. Only after leaving, as with (10, 10) below, does
  // coming back sound again.
  at(660, 385);
  EXPECT_EQ(heard(), "");
  at(10, 10);
  at(650, 380);
  EXPECT_EQ(heard(), "8 ");
  // Onto the button that holds the keyboard selection: silent.
  m.selection = 1;
  m.selectionHor = 0;
  at(580, 380);
  EXPECT_EQ(heard(), "");
  // Keyboard on A, mouse on B: both highlighted.
  at(650, 380);
  played();
  std::vector<double> highlighted;
  for (const auto& p : drawsOf(154))
    if (p.frame == 0) highlighted.push_back(p.x);
  EXPECT_EQ(highlighted, (std::vector<double>{576, 648}));
  // Typing into the field, then one press on B: one 29, one call with the texts.
  m.selection = 0;
  step([] {
    gm::input::key('H', true);
    gm::input::text("hi");
  });
  at(10, 10);
  // The result is dropped on purpose: this empties the log, so that the check after the press sees
  // only that frame.
  heard();
  step(
      [] {
        gm::input::mouseMove(650, 380);
        gm::input::mouseButton(gm::mb_left, true);
      },
      false);
  // Coming onto B sounds first, as the field holds the selection, then the press confirms and the
  // action gets the typed text.
  EXPECT_EQ(heard(), "8 29 B([ \"hi\" ]) ");
  // The press also takes the keyboard selection along to B.
  EXPECT_EQ(m.selection, 1);
  EXPECT_EQ(m.selectionHor, 1);
  EXPECT_TRUE(gm::instance_exists<objMenuMessage>());  // a press never closes
  // Held down, nothing repeats; pressed elsewhere and moved on, nothing.
  step([] {}, false);
  step([] { gm::input::mouseMove(10, 10); });
  step(
      [] {
        gm::input::mouseMove(10, 10);
        gm::input::mouseButton(gm::mb_left, true);
      },
      false);
  // The press began outside the button, so moving onto B afterwards must not run its action.
  step([] { gm::input::mouseMove(650, 380); });
  EXPECT_EQ(heard(), "");  // B holds the selection since its click: not even the hover sound
}

TEST_F(MenuMessage, AMessagesFieldsShareOneEditingState) {
  createMenuMessage({field(), field()});
  objMenuMessage& m = *message();
  m.selection = 1;
  m.backspaceTimer = 3;
  m.inputDrawLineTimer = 7;
  step([] {
    gm::input::key('X', true);
    gm::input::text("xy");
  });
  EXPECT_EQ(m.input.at(std::size_t{0}).asString(), "");
  EXPECT_EQ(m.input.at(std::size_t{1}).asString(), "xy");
  EXPECT_EQ(m.prevKeyboardString, gm::keyboard_string);
  // Both fields run in each frame and write the same timers, so the one handled last decides what
  // remains.
  EXPECT_EQ(m.backspaceTimer, 0);  // the lower field's results are the ones kept
  EXPECT_EQ(m.inputDrawLineTimer, 0);
  EXPECT_TRUE(m.inputDrawLine);
  step();
  EXPECT_EQ(m.inputDrawLineTimer, 1);
  // A click into the upper field moves the selection there in the same frame.
  step([] {
    // The two fields are 32 + 16 + 32 = 80 high together and start at 360 - 40 = 320, so y 330 is
    // in the upper one.
    gm::input::mouseMove(600, 330);
    gm::input::mouseButton(gm::mb_left, true);
  });
  EXPECT_EQ(m.selection, 0);
  EXPECT_EQ(heard(), "8 ");
}

}  // namespace
}  // namespace morvick
