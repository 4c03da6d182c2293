// The chunk card page, one frame at a time: the order of its sections, the
// input gate, the drawing state it gives back, the title lines and close
// control, the picture and the details column, and the frame that opens a
// card from the browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "editor/catalogue/themes.h"
#include "editor/menus/chunk_card.h"
#include "editor/menus/load_chunk.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/menus/service_test_support.h"
#include "editor/service/chunk_records.h"
#include "editor/text/language.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/testing/restore.h"

namespace morvick {
namespace {

using gm::Value;
namespace art = card_art;

// A browser card drawn at (640, 360) has its sprite 647 (800 x 500, origin
// at its centre) from (240, 110) to (1039, 609); a load menu card, sprite 101
// (700 x 450), from (290, 135) to (989, 584).
constexpr double kX = 640, kY = 360;
// The right edge is inclusive, as cardRight is on the page: 240 + 800 - 1 = 1039. Offsets from the
// right edge in the tests below count from that last column, not from one past it.
constexpr double kOnlineLeft = 240, kOnlineTop = 110, kOnlineRight = 1039;
constexpr double kLocalLeft = 290;

// Runs the page without the rest of the menu's frame. card() puts known values into a card's
// fields, page() runs one pass with one input, and text(), drew() and drawsOf() read what that
// last pass drew. State set on the menu between two page() calls is what the next pass sees.
class ChunkCardPage : public testsupport::ChunkCardFixture {
 protected:
  // The base SetUp comes first because program_ and mono_ are used below. The sprite table must be
  // on disk before the reset, as the page measures these sprites to lay itself out.
  void SetUp() override {
    ChunkCardFixture::SetUp();
    std::string table = slurp(program_ / "Sprites" / "sprites.txt");
    // Each row gives the sprite number, its image count, width, height and origin. The expected
    // positions in the tests are worked out from these sizes: 421, at 420 x 40, makes the title
    // 420 - 40 - 10 = 370 wide, and 322 makes the picture's box 300 x 180.
    table +=
        "647 1 800 500 400 250\n101 1 700 450 350 225\n841 1 220 160 110 80\n421 1 420 40 0 0\n"
        "456 2 48 48 24 24\n322 1 300 180 0 0\n119 1 300 180 150 90\n365 1 32 32 16 16\n"
        "248 1 100 30 0 30\n12 1 16 16 0 8\n585 1 32 32 16 16\n102 4 48 48 24 24\n352 2 200 48 0 0\n"
        "952 2 48 48 0 24\n913 2 48 48 0 24\n597 2 64 64 0 0\n904 1 100 100 50 50\n465 16 96 96 48 48\n"
        "600 1 101 61 0 0\n";
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
    big_ = gm::font_add("Font/Mono.ttf", 12, false, false, 32, 127);
    ASSERT_GE(big_, 0);
    // Only two font handles are in play, the narrow mono_ and the wider big_, so a test can tell
    // which branch of a font choice was taken by comparing the drawn text's handle.
    textState.fontBold = textState.fontBoldSmall = textState.fontBoldMid = mono_;
    textState.fontBoldBig = textState.fontBoldGiant = big_;
    gm::draw_set_font(big_);
    bigChar_ = gm::string_width("x");
    bigLine_ = gm::string_height("M");
    ASSERT_GT(bigChar_, kChar);
    // These are the words the tests look up on the card. The thousand sign is needed for the play
    // count: 1234 is drawn as "1.2k".
    for (const auto& [key, text] :
         std::vector<std::pair<const char*, const char*>>{{"chunkCardID", "ID:"},
                                                          {"chunkCardDate", "Uploaded"},
                                                          {"chunkCardTheme", "Theme"},
                                                          {"chunkCardPhase", "Phase"},
                                                          {"chunkCardDifficulty", "Difficulty"},
                                                          {"phaseCustom", "Custom"},
                                                          {"chunkEasy", "Easy"},
                                                          {"chunkNormal", "Normal"},
                                                          {"chunkHard", "Hard"},
                                                          {"numberAbbreviationThousand", "k"}})
      gm::ds_map_add(textState.strings, key, text);
  }
  // textState and themeCatalogue are globals that outlive the test, so the theme names, the font
  // handles and the language some tests change are put back before the base takes its own state
  // down.
  void TearDown() override {
    themeCatalogue.themeNameUpper = Value();
    textState.fontBold = textState.fontBoldSmall = textState.fontBoldMid = textState.fontBoldBig =
        textState.fontBoldGiant = -1;
    textState.language = 0;
    ChunkCardFixture::TearDown();
  }

  // A button whose action is a recorder under the same label, so that pressing "Play" leaves
  // "Play()" in what heard() returns.
  Value button(const std::string& label) { return chunkCardButton(label, recorder(label)); }

  // The main menu with a card open as its opener leaves it, one frame on.
  objMainMenu& card(bool browser) {
    objMainMenu& m = open();
    // The menu's making sets the theme tables afresh.
    themeCatalogue.themeNameUpper = Value::array({"TEMPLE", "VADUDIVI"});
    // Index 1 has to agree in three places: the theme name VADUDIVI, this phase map, and
    // chunkCardTheme below. The phase names are in mixed case because the page draws them in
    // capitals, "Open ground" as "OPEN GROUND".
    const double vadudivi = themeCatalogue.phases.at(std::size_t{1}).asReal();
    gm::ds_map_set(vadudivi, "OPEN", "Open ground");
    gm::ds_map_set(vadudivi, "MINIBOSS", "Big one");
    browser_ = browser;
    // The fields are overwritten after the opening, so that the values below are the ones the page
    // draws.
    openCard(m);
    m.chunkCardName = "Tower";
    m.chunkCardAuthor = "bob";
    m.chunkCardID = "ab12ab12";
    m.chunkCardTheme = 1;
    m.chunkCardPhase = "OPEN";
    m.chunkCardDifficulty = 2;
    m.chunkCardDate = browser ? "2024/11/30 08:05:00" : "";
    m.chunkCardPlays = browser ? 1234 : 0;
    m.chunkCardVerified = browser;
    // -1 means no picture and no download to wait for, so the page draws the placeholder at once.
    // A test that wants the spinner sets -2 itself.
    m.chunkCardThumbnail = -1;
    // The browser card has a single button, so one step left of it already leaves the row. The
    // local card has three, enough to show the row wrapping in both directions.
    m.chunkCardButtons = browser ? Value::array({button("Play")})
                                 : Value::array({button("Load"), button("Upload"), button("Delete")});
    m.userCardButtons = Value::array({button("Their chunks")});
    return m;
  }
  // One frame of the page after this input; the menu's draw end then lets
  // the next frame's controls act again.
  template <class Input>
  void page(Input&& input, double headerHeight = 80) {
    // The input has to be in place before updateMouse and the pass itself, so that the page sees
    // it as this frame's press.
    gm::input::newFrame();
    input();
    gm::input::updateMouse();
    // Cleared only after the input has run: some inputs call text("bob") to find out where to
    // click, and that reads the previous frame's texts.
    drawn_.clear();
    texts_.clear();
    menuHandleChunkCard(*menu_, browser_, kX, kY, headerHeight);
    // This also undoes a gate that a test closed, so canSelectMenuButton = false has to be set
    // directly before the page() call it is meant for.
    menu_->canSelectMenuButton = true;
    gm::input::releaseAll();
  }
  void page() {
    page([] {});
  }
  static auto clickAt(double x, double y) {
    return [x, y] { click(x, y); };
  }
  static auto pointAt(double x, double y) {
    return [x, y] { mouse(x, y); };
  }
  static auto press(int vk) {
    return [vk] { key(vk); };
  }
  // The first text of the last frame with this content.
  gm::graphics::DrawnText text(const std::string& content) const {
    const auto found = textsOf(content);
    EXPECT_FALSE(found.empty()) << content;
    // A missing text fails the expectation but still gives back a blank one, so the test runs on
    // and reports its other checks instead of reading an empty vector.
    return found.empty() ? gm::graphics::DrawnText{} : found[0];
  }
  // Draws of surfaces are left out, as their index is no sprite number. Repeats stay in; a caller
  // that wants the order of the sections drops them itself.
  std::vector<double> spritesDrawn() const {
    std::vector<double> s;
    for (const auto& p : drawn_)
      if (!p.surface) s.push_back(p.index);
    return s;
  }
  bool drew(double sprite) const { return !drawsOf(sprite).empty(); }

  bool browser_ = true;
  double big_ = -1, bigChar_ = 0, bigLine_ = 0;
};

// --- The page ----------------------------------------------------------------------------------

TEST_F(ChunkCardPage, EachKindOfCardDrawsItsSectionsInOrderAndGivesBackTheColourAndAlpha) {
  struct Case {
    const char* what;
    bool browser, author;
    double cardSprite;
    std::vector<double> order;  // the sections' first sprites, in drawing order
  };
  // The lists follow the page's pass: backdrop, card, close control, then either the author's
  // panel or the picture, details and votes, then the switch control and the button row. The load
  // menu card has no badge here because card() leaves it unverified, and no votes or switch
  // because it is not the browser's.
  const Case cases[] = {
      {"browser card, chunk", true, false, 647, {827, 647, 456, 322, 119, 248, 12, 585, 952, 913, 102, 352}},
      {"browser card, author", true, true, 647, {827, 647, 456, 841, 904, 465, 102, 352}},
      {"load menu card", false, false, 101, {827, 101, 456, 322, 119, 248, 12, 352}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    objMainMenu& m = card(c.browser);
    // The vote row is there only for a chunk recorded as played, so 952 and 913 would be absent
    // from the first list without this entry. The load menu card gets the entry too and must still
    // show no votes.
    gm::ds_map_add(localChunkRecords.chunksPlayed, "ab12ab12", 1);
    m.chunkCardIsAuthor = c.author;
    // With the totals marked as loaded, the author view draws its icon, 904 and 465. Otherwise it
    // would draw the spinner.
    m.userCardLoadedStats = true;
    // Neither value is one the page sets for its own drawing at the start, white and 1, so finding
    // them again afterwards shows they were put back.
    gm::draw_set_colour(gm::make_colour_rgb(200, 10, 10));
    gm::draw_set_alpha(0.25);
    page();
    EXPECT_EQ(gm::draw_get_colour(), gm::make_colour_rgb(200, 10, 10));
    EXPECT_EQ(gm::draw_get_alpha(), 0.25);
    std::vector<double> order;
    // Keeps the first appearance of each sprite, so one that is drawn again later in the pass does
    // not disturb the order.
    for (double s : spritesDrawn())
      if (std::find(order.begin(), order.end(), s) == order.end()) order.push_back(s);
    EXPECT_EQ(order, c.order);
    ASSERT_EQ(drawsOf(c.cardSprite).size(), 1u);
    EXPECT_EQ(drawsOf(c.cardSprite)[0].x, kX);
    EXPECT_EQ(drawsOf(c.cardSprite)[0].y, kY);
    EXPECT_EQ(drawsOf(827)[0].x, 640);  // the view's centre
    EXPECT_EQ(drawsOf(827)[0].y, 360);
    if (c.author) {
      EXPECT_EQ(drawsOf(841)[0].x, kX);
      EXPECT_EQ(drawsOf(841)[0].y, kY + 30);
    }
    // The header's height changes nothing the card draws.
    const auto pictures = drawn_;
    const auto texts = texts_;
    page([] {}, 13);
    ASSERT_EQ(drawn_.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i)
      EXPECT_EQ(std::make_tuple(drawn_[i].index, drawn_[i].frame, drawn_[i].x, drawn_[i].y),
                std::make_tuple(pictures[i].index, pictures[i].frame, pictures[i].x, pictures[i].y));
    ASSERT_EQ(texts_.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
      EXPECT_EQ(std::make_tuple(texts_[i].text, texts_[i].x, texts_[i].y),
                std::make_tuple(texts[i].text, texts[i].x, texts[i].y));
    gm::instance_destroy(m);
    // The records are global and outlast the menu, so the entry is removed before the next case
    // adds its own.
    gm::ds_map_clear(localChunkRecords.chunksPlayed);
  }
}

TEST_F(ChunkCardPage, TheColourAndAlphaComeBackAfterEveryFrameWhateverTheSectionsDid) {
  objMainMenu& m = card(true);
  gm::ds_map_add(localChunkRecords.chunksPlayed, "ab12ab12", 1);
  const double like = kOnlineLeft + 75 + 1, likeY = 609 - 100;  // the like button's left end
  // The frames run in this order on one card, and each builds on the one before: the author's name
  // must be clicked while the chunk is shown, the spinner frame needs the request that click
  // sends, and the switch lies left of the card, at 240 - 40 = 200, only on the author's side.
  // Closing comes last.
  const std::vector<std::pair<const char*, std::function<void()>>> frames = {
      {"nothing", [] {}},
      {"a like", [=] { click(like, likeY); }},
      {"a row button", [] { click(kOnlineRight - 30 - 160 + 30, 609 - 24 - 20 + 5); }},
      {"the author's name", [this] { click(text("bob").x + 1, kOnlineTop + 100); }},
      {"the spinner", [] {}},
      {"back by the switch control", [] { click(kOnlineLeft - 40, kY); }},
      {"a picture loading", [&m] { m.chunkCardThumbnail = -2; }},
      {"the close control", [] { click(kOnlineRight - 48, kOnlineTop + 48); }},
  };
  page();
  for (const auto& [what, input] : frames) {
    SCOPED_TRACE(what);
    const double colour = gm::make_colour_rgb(20, 200, 40), alpha = 0.4;
    gm::draw_set_colour(colour);
    gm::draw_set_alpha(alpha);
    page(input);
    EXPECT_EQ(gm::draw_get_colour(), colour);
    EXPECT_EQ(gm::draw_get_alpha(), alpha);
  }
  // These checks show that the clicks above really landed: the card was closed, the play button
  // ran and the like was recorded as 1. Without them the loop could pass with input that hit
  // nothing.
  EXPECT_FALSE(m.chunkCardOpen);
  EXPECT_NE(heard().find("Play()"), std::string::npos);
  EXPECT_EQ(gm::ds_map_find_value(localChunkRecords.chunkVotes, "ab12ab12"), Value(1));
}

// A message makes cardUsable false and with it inputGateOpen, which the close control, the votes,
// the keys and the button row are given. The title links test only the kind of card and the side
// shown, and the switch control is not passed the gate at all, so both go on working.
TEST_F(ChunkCardPage, AMessageOverTheCardHoldsTheGatedControlsButNotTheTitleLinkOrTheSwitch) {
  struct Case {
    const char* what;
    bool mouseMode;
    std::function<void()> input;
    bool acts;  // with a message open
    std::function<bool(objMainMenu&)> acted;
  };
  const double closeX = kOnlineRight - 48, closeY = kOnlineTop + 48;
  const Case cases[] = {
      {"the close control", true, [=] { click(closeX, closeY); }, false,
       [](objMainMenu& m) { return !m.chunkCardOpen; }},
      {"a like", true, [] { click(kOnlineLeft + 76, 509); }, false,
       [](objMainMenu&) { return gm::ds_map_exists(localChunkRecords.chunkVotes, "ab12ab12"); }},
      {"Up to the author", false, [] { key(gm::vk_up); }, false,
       [](objMainMenu& m) { return m.chunkCardIsAuthor; }},
      {"Enter on the play button", false, [] { key(gm::vk_enter); }, false,
       [this](objMainMenu&) { return heard().find("Play()") != std::string::npos; }},
      {"the switch control", true, [] { click(kOnlineRight + 40, kY); }, true,
       [](objMainMenu& m) { return m.chunkCardIsAuthor; }},
      {"the author's name", true, [this] { click(text("bob").x + 1, kOnlineTop + 100); }, true,
       [](objMainMenu& m) { return m.chunkCardIsAuthor; }},
  };
  for (const Case& c : cases) {
    for (bool message : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (message ? " under a message" : " alone"));
      objMainMenu& m = card(true);
      gm::ds_map_add(localChunkRecords.chunksPlayed, "ab12ab12", 1);
      // The arrow keys do nothing while the mouse rules, so the key cases need this off.
      m.usingMouse = c.mouseMode;
      // This frame is drawn before the message appears and gives the click on the author's name a
      // text to take its position from.
      page();
      if (message) createMenuMessageOK("Wait");
      // Called for its effect, so that button calls from before the input are not counted as its
      // result.
      heard();
      page(c.input);
      // Alone, each input must act; under a message only those marked so. For the close control
      // that expects false with the message and true without it.
      EXPECT_EQ(c.acted(m), !message || c.acts);
      EXPECT_TRUE(drew(647)) << "the card is drawn under the message";
      if (message) {
        // The hover image depends on the gate as well as on the pointer, so even with the mouse on
        // the control it stays at image 0.
        EXPECT_EQ(drawsOf(456)[0].frame, 0) << "the close control shows its plain image";
      }
      // A message left standing would hold the gate shut in the next round, and the played and
      // vote records would carry over into it.
      gm::with<objMenuMessage>([](objMenuMessage& box) { gm::instance_destroy(box); });
      gm::instance_destroy(m);
      gm::ds_map_clear(localChunkRecords.chunksPlayed);
      gm::ds_map_clear(localChunkRecords.chunkVotes);
      heard();
    }
  }
}

// The browser opens the card in the answer to a lookup by ID, at the start of
// a frame; the press of that frame reaches the card's title link but none of
// its gated controls, and the next frame's press does.
TEST_F(ChunkCardPage, TheFrameThatOpensACardWorksNoGatedControl) {
  standin::Chunk chunk;
  chunk.id = "op000001";
  chunk.name = "Opened";
  chunk.author = "bob";
  chunk.theme = "VADUDIVI";
  service_->addChunk(chunk);
  themeCatalogue.themeID = Value::array({"TEMPLE", "VADUDIVI"});
  themeCatalogue.themeCount = 2;
  objMainMenu& m = open();
  m.changeMenuPhase(12);
  settle();
  step(60);  // the window has come to rest
  // Waits until no request is pending, up to 400 turns, and expects the card to be still closed
  // then. The step that follows is therefore the very frame that opens it, and it carries the
  // input under test. A failed assertion leaves only this lambda, not the whole test.
  const auto openWith = [&](const std::function<void()>& input) {
    m.chunkBrowsingTempSearchTerm = "op000001";
    findChunkID(m);
    for (int i = 0; i < 400 && gm::http::pending() > 0; ++i) {
      gm::http::wait(10);
      gm::http::poll();
    }
    ASSERT_FALSE(m.chunkCardOpen);
    step(input);
    ASSERT_TRUE(m.chunkCardOpen);
  };
  // Takes the answers still due before closing, then sets the same two fields as the close control
  // does, without depending on that control, which is itself under test here.
  const auto close = [&] {
    answerAll();
    m.chunkCardOpen = false;
    m.canUseLevelList = true;
    step();
  };
  // Where the card lies once the window has come to rest.
  openWith([] {});
  ASSERT_EQ(drawsOf(647).size(), 1u);
  // The card is placed by the browser's window here, not at (kX, kY), so its position is read from
  // the drawing. The close control follows from it: the last column is cardX - 400 + 800 - 1, less
  // the inset of 48.
  const double cardX = drawsOf(647)[0].x, cardY = drawsOf(647)[0].y;
  const double closeX = cardX + 400 - 1 - 48, closeY = cardY - 250 + 48;
  const double authorX = text("bob").x + 1, titleY = cardY - 250 + 100;
  close();

  struct Case {
    const char* what;
    bool mouseMode;
    std::function<void()> input;
    bool opensTheAuthor;  // already in the frame that opened the card
    std::function<bool()> actedNextFrame;
  };
  const Case cases[] = {
      {"a click on the close control", true, [=] { click(closeX, closeY); }, false,
       [&] { return !m.chunkCardOpen; }},
      {"Up to the author", false, [] { key(gm::vk_up); }, false, [&] { return m.chunkCardIsAuthor; }},
      {"a click on the author's name", true, [=] { click(authorX, titleY); }, true,
       [&] { return m.chunkCardIsAuthor; }},
      // Last: the play it starts goes on waiting for the game.
      {"Enter on the play button", false, [] { key(gm::vk_enter); }, false,
       [&] { return shown() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.usingMouse = c.mouseMode;
    // The input goes in with the opening frame. It must have no effect there, apart from the title
    // link, and the same input one step later must act.
    openWith(c.input);
    EXPECT_TRUE(m.chunkCardOpen);
    EXPECT_EQ(m.chunkCardIsAuthor, c.opensTheAuthor);
    EXPECT_EQ(shown(), nullptr);
    // The pointer is on the close control in this case, so the plain image shows that the gate was
    // closed, not that the click missed.
    if (c.mouseMode && !c.opensTheAuthor) {
      EXPECT_EQ(drawsOf(456).at(0).frame, 0);
    }
    if (!c.opensTheAuthor) {
      step(c.input);
      EXPECT_TRUE(c.actedNextFrame());
    }
    destroyMenuMessage();
    m.chunkCardIsAuthor = false;
    close();
  }
}

// The page hands the keys whether the vote row is there: only a browser card
// of a chunk played from its card has one.
TEST_F(ChunkCardPage, TheArrowKeysReachTheVoteRowOnlyOnAPlayedBrowserCard) {
  constexpr int L = gm::vk_left, R = gm::vk_right;
  // A marker for a key that leaves for the author's side, not a selection. It lies outside the
  // values used here, -2 to 2, and is never compared with chunkCardSelection.
  constexpr double kAuthor = 99;
  struct Case {
    const char* what;
    bool browser, played;
    std::vector<int> keys;
    std::vector<double> selections;  // after each key
  };
  // Starting from button 0, the played card goes left to -1 and -2, the two votes, then right
  // through -1 and 0, and one more right leaves for the author. Unplayed, left has nowhere to go
  // and stays at 0. The local row of three wraps: 1, 2, 0, and right from 0 gives 2.
  const Case cases[] = {
      {"a played browser card", true, true, {L, L, R, R, R}, {-1, -2, -1, 0, kAuthor}},
      {"an unplayed browser card", true, false, {L, R}, {0, kAuthor}},
      {"a load menu card", false, true, {L, L, L, R}, {1, 2, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    objMainMenu& m = card(c.browser);
    if (c.played) gm::ds_map_add(localChunkRecords.chunksPlayed, "ab12ab12", 1);
    m.usingMouse = false;
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      page(press(c.keys[i]));
      if (c.selections[i] == kAuthor) {
        EXPECT_TRUE(m.chunkCardIsAuthor) << i;
        // The row's list was chosen before the keys: the author's buttons from the next frame.
        EXPECT_FALSE(textsOf("Play").empty());
        page();
        EXPECT_FALSE(textsOf("Their chunks").empty());
        continue;
      }
      EXPECT_FALSE(m.chunkCardIsAuthor) << i;
      EXPECT_EQ(m.chunkCardSelection, c.selections[i]) << i;
      // The selected item shows it (the vote row, drawn before the keys, from
      // the next frame): a vote button's highlight, or a row button's second image.
      page();
      if (c.selections[i] < 0) {
        ASSERT_EQ(drawsOf(597).size(), 1u) << i;
        // The highlight's image follows from the selection: -2 gives image 0 and -1 gives image 1.
        EXPECT_EQ(drawsOf(597)[0].frame, c.selections[i] + 2) << i;
      } else {
        EXPECT_EQ(drawsOf(352).at(static_cast<std::size_t>(c.selections[i])).frame, 1) << i;
      }
    }
    // Turning to the author sent a request for the totals; its answer is taken while the menu
    // still exists.
    answerAll();
    gm::instance_destroy(m);
    gm::ds_map_clear(localChunkRecords.chunksPlayed);
  }
}

// --- Title lines and close control -------------------------------------------------------------

TEST_F(ChunkCardPage, TheTitleLinesChooseTheirFontsWrapCutAndSitAroundTheSeparator) {
  objMainMenu& m = card(true);
  // The width of sprite 421 less its height and the margin, which is 370, as the page works it
  // out.
  const double titleMaxWidth = 420 - 40 - 10;
  struct Case {
    const char* what;
    std::string name;
    double language;
    bool bigName;
  };
  // Thirty words of ten letters with single spaces between them, which gives the wrapping places
  // to break and fills far more than two lines.
  std::string longName;
  for (int i = 0; i < 30; ++i) longName += "abcdefghij ";
  longName.pop_back();
  const Case cases[] = {
      {"a short name", "Tower", 0, true},
      {"a name too wide for the big font", std::string(40, 'w'), 0, false},
      {"a name of many lines", longName, 0, false},
      {"a short name in Russian", "Tower", 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    textState.language = c.language;
    m.chunkCardName = c.name;
    page();
    // The title is drawn before any other text of the page and the chunk's name comes first in it,
    // so index 0 is the name even when wrapping has changed its wording.
    const auto name = texts_.at(0);
    EXPECT_EQ(name.font, c.bigName ? big_ : mono_);
    EXPECT_EQ(name.x, kOnlineLeft + 75);
    EXPECT_EQ(name.alpha, 1);
    const auto lines = std::count(name.text.begin(), name.text.end(), '\n');
    if (c.name == longName) {
      EXPECT_EQ(lines, 1) << "cut after two lines of the small font";
      EXPECT_TRUE(name.text.ends_with("...")) << name.text;
    } else {
      EXPECT_EQ(name.text, c.name);
    }
    // string_width measures in the font now set, and the page leaves another one behind, so the
    // name's own font has to be chosen before its width is taken.
    gm::draw_set_font(name.font);
    EXPECT_LE(gm::string_width(name.text), titleMaxWidth + kChar);
    const double nameWidth = gm::string_width(name.text);
    const auto separator = text("\\");
    EXPECT_EQ(separator.font, big_);
    EXPECT_EQ(separator.alpha, 0.6);
    EXPECT_EQ(separator.colour, gm::c_white);
    EXPECT_EQ(separator.x, kOnlineLeft + 75 + nameWidth + 20);
    // The separator sits 5 below the title's middle, at 215, or 1 above it, at 209, in a language
    // such as Russian that is not written in plain ASCII.
    EXPECT_EQ(separator.y, kOnlineTop + 100 + (c.language == 6 ? -1 : 5));
    const auto author = text("bob");
    EXPECT_EQ(author.font, big_) << "the author's name chooses its own font";
    EXPECT_EQ(author.x, separator.x + bigChar_ + 20);
  }
}

TEST_F(ChunkCardPage, TheTitleLinksLeadToTheAuthorAndBackOnABrowserCardOnly) {
  for (bool browser : {true, false}) {
    SCOPED_TRACE(browser ? "browser card" : "load menu card");
    objMainMenu& m = card(browser);
    // The local card's top is 360 - 225 = 135, and the title's middle lies 100 below the top on
    // both kinds of card.
    const double titleY = (browser ? kOnlineTop : 135) + 100;
    page();
    const double authorX = text("bob").x;
    EXPECT_EQ(text("bob").alpha, 0.6);
    // Hovering is checked in a frame without a press, so the highlight is seen before the click
    // changes sides.
    page(pointAt(authorX + 1, titleY));
    EXPECT_EQ(text("bob").colour, browser ? m.yellowColBright : gm::c_white);
    EXPECT_EQ(text("bob").alpha, browser ? 1 : 0.6);
    // Takes away the sounds played so far, and the next line the requests, so that the checks
    // after the click see only what the click caused.
    played();
    service_->clearRequests();
    page(clickAt(authorX + 1, titleY));
    if (!browser) {
      EXPECT_FALSE(m.chunkCardIsAuthor);
      EXPECT_TRUE(played().empty());
      EXPECT_FALSE(drew(102));
      gm::instance_destroy(m);
      continue;
    }
    // The same frame already shows the author's card and buttons.
    EXPECT_TRUE(m.chunkCardIsAuthor);
    EXPECT_EQ(played(), std::vector<double>{29});
    EXPECT_TRUE(drew(841));
    EXPECT_FALSE(textsOf("Their chunks").empty());
    EXPECT_TRUE(textsOf("Play").empty());
    answerAll();
    // Exactly one request: the click asks for the totals once, and the frame it happened in does
    // not ask again.
    EXPECT_EQ(service_->requestsTo("chunk/user/stats/bob").size(), 1u);

    m.chunkCardSelection = 0;
    page();
    EXPECT_EQ(text("Tower").alpha, 0.6);
    EXPECT_EQ(text("bob").alpha, 1);
    page(pointAt(kOnlineLeft + 76, titleY));
    EXPECT_EQ(text("Tower").colour, m.yellowColBright);
    EXPECT_EQ(text("Tower").alpha, 1);
    played();
    page(clickAt(kOnlineLeft + 76, titleY));
    EXPECT_FALSE(m.chunkCardIsAuthor);
    EXPECT_EQ(played(), std::vector<double>{29});
    // The page picks the button list after the title links have been handled, so the click already
    // changes the row drawn in its own pass.
    EXPECT_FALSE(textsOf("Play").empty()) << "the chunk's buttons from the same frame on";
    gm::instance_destroy(m);
  }
}

TEST_F(ChunkCardPage, TheCloseControlTakesClicksOnItsEdgesOnlyWithTheGateOpen) {
  // Sprite 456 is 48 x 48 about its centre, drawn at (cardRight - 48, cardTop + 48).
  const double left = kOnlineRight - 48 - 24, top = kOnlineTop + 48 - 24;
  struct Case {
    const char* what;
    double x, y;
    bool gateOpen, closes;
  };
  const Case cases[] = {
      {"the top left pixel", left, top, true, true},
      {"the bottom right pixel", left + 47, top + 47, true, true},
      {"one past the right edge", left + 48, top + 10, true, false},
      {"one above the top edge", left + 10, top - 1, true, false},
      {"the middle with the gate closed", left + 24, top + 24, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    objMainMenu& m = card(true);
    page(pointAt(c.x, c.y));
    // Set after the first page() because each page() ends by opening the gate again.
    m.canSelectMenuButton = c.gateOpen;
    played();
    page(clickAt(c.x, c.y));
    EXPECT_EQ(drawsOf(456).at(0).frame, c.closes ? 1 : 0);
    EXPECT_EQ(!m.chunkCardOpen, c.closes);
    // The list under the card is held while the card is open and released by the same click that
    // closes it.
    EXPECT_EQ(m.canUseLevelList, c.closes);
    EXPECT_EQ(played(), c.closes ? std::vector<double>{6} : std::vector<double>{});
    // The frame of the click still draws the whole card.
    EXPECT_TRUE(drew(352));
    gm::instance_destroy(m);
  }
}

// --- Picture ------------------------------------------------------------------------------------

TEST_F(ChunkCardPage, ThePictureShowsThePlaceholderTheSpinnerOrTheDownloadedPicture) {
  objMainMenu& m = card(true);
  // The box: sprite 322's size (300 x 180), its left at contentLeft, centred on (left + 150, cardY).
  const double boxLeft = kOnlineLeft + 75, centreX = boxLeft + 150, boxTop = kY - 90;
  // Any negative value but -2 counts as no picture, not only -1.
  for (double none : {-1.0, -4.0}) {
    SCOPED_TRACE(none);
    m.chunkCardThumbnail = none;
    page();
    ASSERT_EQ(drawsOf(322).size(), 1u);
    EXPECT_EQ(drawsOf(322)[0].x, boxLeft);
    EXPECT_EQ(drawsOf(322)[0].y, boxTop);
    ASSERT_EQ(drawsOf(119).size(), 1u);
    EXPECT_EQ(drawsOf(119)[0].x, centreX);
    EXPECT_EQ(drawsOf(119)[0].y, kY);
  }

  const double entry = gm::ds_map_create();
  // Destroys the map at the end of the scope, also when one of the assertions below leaves the
  // test early.
  const platform_testing::AtScopeEnd cleanUp([&] { gm::ds_map_destroy(entry); });
  // The entry holds the same waiting mark as the card. As long as it does, the page takes nothing
  // over and the spinner goes on.
  gm::ds_map_add(entry, "thumbnail", -2);
  m.chunkCardDataMap = entry;
  m.chunkCardThumbnail = -2;
  // Values that stand out, to show that the spinner turns and is coloured by the menu's own
  // fields.
  m.menuLoadAngle = 135;
  m.menuLoadColor = gm::make_colour_rgb(1, 2, 3);
  page();
  ASSERT_EQ(drawsOf(365).size(), 1u);
  EXPECT_EQ(
      std::make_tuple(drawsOf(365)[0].x, drawsOf(365)[0].y, drawsOf(365)[0].rotation, drawsOf(365)[0].colour),
      std::make_tuple(centreX, kY, m.menuLoadAngle, m.menuLoadColor));
  EXPECT_FALSE(drew(322) || drew(119) || drew(248)) << "no picture, frame or plays while loading";
  EXPECT_TRUE(drew(585)) << "the badge shows also while loading";
  EXPECT_EQ(m.chunkCardThumbnail, -2) << "the entry still waits";

  // The answer lands in the entry: taken over in this frame, shown in the next.
  gm::ds_map_set(entry, "thumbnail", 600);
  page();
  EXPECT_TRUE(drew(365));
  EXPECT_EQ(m.chunkCardThumbnail, 600);
  page();
  EXPECT_FALSE(drew(365));
  ASSERT_EQ(drawsOf(600).size(), 1u);
  // 101 x 61 centred: 50.5 and 30.5 go to the even neighbours 50 and 30.
  EXPECT_EQ(drawsOf(600)[0].x, centreX - 50);
  EXPECT_EQ(drawsOf(600)[0].y, kY - 30);
  EXPECT_TRUE(drew(119));
  EXPECT_FALSE(textsOf("1.2k").empty());

  // A download that made no picture: the placeholder from the next frame.
  m.chunkCardThumbnail = -2;
  // The entry now holds a number other than -2, so the card takes the -1 over and, from the next
  // frame, treats it as no picture.
  gm::ds_map_set(entry, "thumbnail", -1);
  page();
  EXPECT_TRUE(drew(365));
  page();
  EXPECT_TRUE(drew(322));
  // No map to look in: the spinner keeps turning.
  m.chunkCardThumbnail = -2;
  // A value that is not a number cannot be a map's handle, so the page skips the lookup and
  // chunkCardThumbnail keeps its -2.
  m.chunkCardDataMap = Value();
  page();
  page();
  EXPECT_TRUE(drew(365));
  EXPECT_EQ(m.chunkCardThumbnail, -2);
}

TEST_F(ChunkCardPage, OddPictureBoxesRoundTheirHalvesToEven) {
  const std::string base = slurp(program_ / "Sprites" / "sprites.txt");
  // 531 / 2 = 265.5 and 533 / 2 = 266.5 both give 266. Rounding halves up would give 267 for the
  // second, so the pair tells the two rules apart; 300 is the even width without a half.
  for (const auto& [width, offset] :
       std::vector<std::pair<int, double>>{{531, 266}, {533, 266}, {300, 150}}) {
    SCOPED_TRACE(width);
    std::string table = base;
    // Must match the row written in SetUp to the letter, line end included. If that row changes,
    // this text has to change with it.
    const std::string placeholder = "322 1 300 180 0 0\n";
    const auto at = table.find(placeholder);
    ASSERT_NE(at, std::string::npos);
    table.replace(at, placeholder.size(), "322 1 " + std::to_string(width) + " 181 0 0\n");
    put(program_ / "Sprites" / "sprites.txt", table);
    gm::sprites::reset();
    objMainMenu& m = card(true);
    page();
    ASSERT_EQ(drawsOf(119).size(), 1u);
    EXPECT_EQ(drawsOf(119)[0].x, kOnlineLeft + 75 + offset);
    EXPECT_EQ(drawsOf(119)[0].y, kY);
    EXPECT_EQ(drawsOf(322)[0].y, kY - 90) << "181 / 2 = 90.5 goes to 90";
    gm::instance_destroy(m);
  }
}

// --- Details column -----------------------------------------------------------------------------

TEST_F(ChunkCardPage, ThePlaysOverlayAndTheBadgeSitInThePicturesCorners) {
  for (bool browser : {true, false}) {
    SCOPED_TRACE(browser ? "browser card" : "load menu card");
    objMainMenu& m = card(browser);
    const double boxLeft = (browser ? kOnlineLeft : kLocalLeft) + 75, boxTop = kY - 90;
    page();
    ASSERT_EQ(drawsOf(248).size(), 1u);
    EXPECT_EQ(drawsOf(248)[0].x, boxLeft + 1);
    EXPECT_EQ(drawsOf(248)[0].y, boxTop + 180 - 2);
    // The backdrop's bottom is at 270 + 180 - 2 = 448, and half its height of 30 brings the middle
    // to 433. The icon is drawn one pixel lower, the count at the middle itself.
    const double middleY = boxTop + 178 - 15;
    EXPECT_EQ(drawsOf(12)[0].x, boxLeft + 13);
    EXPECT_EQ(drawsOf(12)[0].y, middleY + 1);
    const auto count = text(browser ? "1.2k" : "0");
    EXPECT_EQ(count.x, boxLeft + 13 + 16 + 8);
    EXPECT_EQ(count.font, mono_);
    EXPECT_EQ(count.colour, gm::c_white);
    if (browser) {
      ASSERT_EQ(drawsOf(585).size(), 1u);
      // 33 is the badge's inset of 32 plus 1, as the inset counts from the picture's last column:
      // 315 + 300 - 1 - 32 = 582.
      EXPECT_EQ(drawsOf(585)[0].x, boxLeft + 300 - 33);
      EXPECT_EQ(drawsOf(585)[0].y, boxTop + 32);
    } else {
      EXPECT_FALSE(drew(585));
    }
    gm::instance_destroy(m);
  }
}

TEST_F(ChunkCardPage, TheDetailsColumnIsCentredOnThePictureWithItsIDLineAndRows) {
  const double h = bigLine_;
  struct Case {
    const char* what;
    bool browser;
    double language;
    const char* idText;  // nullptr: no ID line
    double height, firstRowBelowTop, gap;
  };
  // A row is 2h + 2 high with 20 between rows, so four rows take 8h + 68 and three take 6h + 46.
  // The ID line adds h + 30, and on two lines another h + 15: 9h + 98 in English, 10h + 113 in
  // French and Russian. The same room is what the first row lies below the column's top.
  const Case cases[] = {
      {"browser card in English", true, 0, "ID: ab12ab12", 9 * h + 98, h + 30, 60},
      {"browser card in French", true, 2, "ID:\nab12ab12", 10 * h + 113, 2 * h + 45, 60},
      {"browser card in Russian", true, 6, "ID:\nab12ab12", 10 * h + 113, 2 * h + 45, 42},
      {"load menu card", false, 0, nullptr, 6 * h + 46, 0, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    textState.language = c.language;
    objMainMenu& m = card(c.browser);
    page();
    const double x = (c.browser ? kOnlineLeft : kLocalLeft) + 75 + 300 + c.gap;
    const double top = kY - std::ceil(c.height / 2);
    if (c.idText) {
      const auto id = text(c.idText);
      EXPECT_EQ(std::make_tuple(id.x, id.y), std::make_tuple(x, top));
      EXPECT_EQ(id.font, big_);
      EXPECT_EQ(id.colour, gm::c_white);
    } else {
      EXPECT_TRUE(textsOf("Uploaded").empty()) << "no date row on a load menu card";
    }
    std::vector<std::pair<const char*, const char*>> rows = {
        {"Theme", "VADUDIVI"}, {"Phase", "OPEN GROUND"}, {"Difficulty", "Hard"}};
    if (c.browser) rows.insert(rows.begin(), {"Uploaded", "2024/11/30 08:05:00"});
    for (std::size_t k = 0; k < rows.size(); ++k) {
      SCOPED_TRACE(rows[k].first);
      // Each row starts 2h + 22 below the one before, and its value h + 2 below its label.
      const double labelY = top + c.firstRowBelowTop + k * (2 * h + 2 + 20);
      const auto label = text(rows[k].first), value = text(rows[k].second);
      EXPECT_EQ(std::make_tuple(label.x, label.y), std::make_tuple(x, labelY));
      EXPECT_EQ(std::make_tuple(value.x, value.y), std::make_tuple(x, labelY + h + 2));
      EXPECT_EQ(std::make_tuple(label.colour, label.font), std::make_tuple(gm::c_white, big_));
      EXPECT_EQ(value.colour, m.yellowColBright);
    }
    gm::instance_destroy(m);
  }
}

TEST_F(ChunkCardPage, TheRowValuesFallBackAndShrinkToTheSmallFont) {
  objMainMenu& m = card(true);
  struct Case {
    const char* what;
    std::string phase;
    double difficulty;
    const char* phaseText;
    const char* difficultyText;
  };
  // Only 0 and 2 have names of their own, so 3 reads as Normal like 1. An empty phase and one that
  // is not in the theme's map both read as Custom.
  const Case cases[] = {
      {"a custom phase, easy", "", 0, "Custom", "Easy"},
      {"the miniboss, normal", "MINIBOSS", 1, "BIG ONE", "Normal"},
      {"an unknown phase, hard", "CLOCK_TOWER_LEFT", 2, "Custom", "Hard"},
      {"difficulty 3", "OPEN", 3, "OPEN GROUND", "Normal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m.chunkCardPhase = c.phase;
    m.chunkCardDifficulty = c.difficulty;
    page();
    EXPECT_EQ(textsOf(c.phaseText).size(), 1u);
    EXPECT_EQ(textsOf(c.difficultyText).size(), 1u);
  }
  // The values' room runs from the column to 10 pixels short of the close control.
  const double width = (kOnlineRight - 48) - (kOnlineLeft + 75 + 300 + 60) - 10;
  // The room is 991 - 675 - 10 = 306, and the cast drops the fraction. This many characters are
  // the most that still fit in the big font, and one more must switch to the small one.
  const auto fits = static_cast<std::size_t>(width / bigChar_);
  m.chunkCardDate = std::string(fits, '9');
  page();
  EXPECT_EQ(text(m.chunkCardDate).font, big_);
  m.chunkCardDate = std::string(fits + 1, '9');
  page();
  EXPECT_EQ(text(m.chunkCardDate).font, mono_);
  EXPECT_EQ(text("Theme").font, big_) << "the next label is in the big font again";
  // An unknown theme word shows no theme name and the custom phase.
  m.chunkCardTheme = -4;
  m.chunkCardPhase = "OPEN";
  page();
  EXPECT_EQ(textsOf("Custom").size(), 1u);
}

}  // namespace
}  // namespace morvick
