/*
 * Fills a menu container with the elements of one numbered page. buildPage picks a builder by page
 * number, and the builder reads the container's screen size and flags together with global option,
 * run and save state. Most elements carry a target page and an action number, which link the
 * pages. Builders also leave state for later pages: menuOwner, ownerCharacter, sessionChoice,
 * optionsFromMainMenu and pickSlot are written on one page and read on another. Option entries are
 * built on first need, and their rows are refreshed once the page's rows exist.
 */
#include "game/menus/menu_pages.h"

#include <algorithm>
#include <cmath>

#include "game/core/game_globals.h"
#include "game/core/log.h"
#include "game/core/menu_state.h"
#include "game/core/options.h"
#include "game/menus/menu_container.h"
#include "game/menus/page_builder.h"
#include "game/run/run_values.h"
#include "game/saves/saves.h"
#include "platform/win32/crt.h"

using namespace page_builder;

namespace {
// The darker band behind every other row of the option and controls lists.
void stripeRow(MenuContainer& m, int target, float x, float y, float w, float h) {
  // One texture fills the three picture states, so the band looks the same in each of them.
  // Callers add it before the row it belongs to.
  const Tex stripe = menuTextureSlot(34);
  image(m, kMenuKindUnselectable, target, 0, x, y, w, h, stripe, stripe, stripe);
}

// Pages 0, 50 and 51 close the menu.
int buildPlay(MenuContainer& m, int page) {
  // Masking with 1 keeps the index at 0 or 1 whatever menuOwner holds. Pages 50 and 51 are the
  // targets of the two buttons made by buildCharacterChoice, so the character is stored here, as
  // the menu closes.
  if (page == 51) m.ownerCharacter[static_cast<std::size_t>(m.menuOwner & 1)] = 1;
  if (page == 50) m.ownerCharacter[static_cast<std::size_t>(m.menuOwner & 1)] = 0;
  m.soundPauseRequest = 2;
  return 0;
}

// The picture is a square as wide as the screen and centred vertically, so on a wide screen its
// top lies above the edge: at 1920 by 1080, y is 540 - 960 = -420, and as much is cut off below.
void buildTitle(MenuContainer& m) {
  const float W = fw(m), H = fh(m);
  imageSlot(m, kMenuKindUnselectable, 0, 0, 0, H / 2 - W / 2, W, W, 29);
}

// Page 24 gets the list of rows; the other pages sent here (25, 26 and 121) get the same two
// background pictures with a single continue button.
void buildMainMenu(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m), s = m.layout.s, unit = m.layout.unit;
  m.menuOwner = 0;
  // A visit to the main menu drops the state of earlier paths. sessionChoice changes the confirm
  // action in buildLoadout, and optionsFromMainMenu decides whether buildOptions shows its action
  // 31 row.
  m.sessionChoice = m.onlineSessionMenu = m.optionsFromMainMenu = false;
  imageSlot(m, kMenuKindUnselectable, 0, 0, 0, 0, 1230 * s, 1080 * s, 102);
  // The 0.7 scale makes the picture 700 * s wide, so subtracting 700 * s / 2 centres it on 0.23 W,
  // the x that the buttons below use too.
  imageSlot(m, kMenuKindUnselectable, 0, 0, 0.23f * W - 700 * s / 2, 0.05f * H, 1000 * s * 0.7f,
            483 * s * 0.7f, 30);
  if (page == 24) {
    struct Row {
      const char* key;
      bool shown;
      int target, action;
    };
    // Order matters: the index sets the height of a row, index 0 is selected and index 5 gets a
    // picture. The loop bound of 7 has to follow the length of this table.
    const Row rows[] = {{"msplay", true, 0, 8},
                        {"mssettings", true, 11, 0},
                        {"menu_tutorial", menuFlags.hubMusic, 0, 10},
                        {"menu_editorlink", menuFlags.hubMusic, 0, 123},
                        {"mscommunity", true, 24, 68},
                        {nullptr, options.language == 0, 24, 71},
                        {"msexit", true, 19, 102}};
    for (int i = 0; i < 7; ++i) {
      const Row& r = rows[i];
      // A hidden row still uses up its index, so it leaves a gap and the rows below do not move
      // up.
      if (!r.shown) continue;
      // Rows are 0.07 H apart, starting at 0.375 H. At H = 1080 the row with index 2 lies at 405 +
      // 151.2 = 556.2, plus half a unit.
      const float y = 0.4f * H - 0.025f * H + static_cast<float>(i) * 0.07f * H + unit / 2;
      auto* b = m.add<BanetButton>(r.key ? textByKey(r.key) : std::u16string(), 0.23f * W, y, 2,
                                   m.screenHeight, true, r.target, r.action, 0.7f);
      if (i == 0) select(m, b);
      // This row has no text key, so its button is built with an empty label and slot 66 is drawn
      // in its place. The picture is one unit high and starts half a unit above the button's y,
      // which puts its middle level with the button.
      if (i == 5)
        imageSlot(m, kMenuKindUnselectable, 0, 0, 0.23f * W - 0.6f * unit, 0.375f * H + 5 * 0.07f * H,
                  2 * unit, unit, 66);
    }
    return;
  }
  m.add<BanetButton>(textByKey("mstocontinue"), W / 2, 0.57f * H - 0.025f * H + unit / 2, 2, m.screenHeight,
                     true, 25, 117, 0.7f);
  const Tex glyph = KeybindElement::padGlyph(0);
  image(m, kMenuKindUnselectable, 0, 0, 0.4f * W, 0.57f * H - 0.025f * H + unit / 4, unit / 2, unit / 2,
        nullptr, glyph, glyph);
}

void buildThreeButtons(MenuContainer& m) {
  const std::uint32_t W = m.screenWidth, H = m.screenHeight;
  const float unit = m.layout.unit;
  // Takes the middle of a button and turns it into the top left corner that image expects.
  auto centred = [&](float cx, float cy, int target, int action, int s0, int s1, int s2) {
    image(m, kMenuKindButton, target, action, cx - unit / 2, cy - unit / 2, unit, unit, menuTextureSlot(s0),
          menuTextureSlot(s1), menuTextureSlot(s2));
  };
  centred(static_cast<float>(W) / 2, static_cast<float>(H) / 2, 38, 0, 1, 0, 0);
  // The positions are worked out in whole pixels, rounding down. At 1920 by 1080 this button is
  // centred on (1680, 945), seven eighths of the way along both axes.
  centred(static_cast<float>((W * 7) >> 3), static_cast<float>((H * 7) >> 3), 19, 102, 4, 4, 4);
  centred(static_cast<float>(W >> 3), static_cast<float>((H * 7) >> 3), 9, 0, 3, 3, 3);
}

// Adds a row of an option page: a switch or a value row for a value entry,
// a button for any other.
MenuElement* addOptionRow(MenuContainer& m, const OptionEntry& e, float x, float y, float w, float h) {
  // The range test has to come before the lookup. An id below zero or past the end of toggleFlags
  // is not an error; it becomes a DualElement row. Button entries do not pass through here, since
  // buildOptions makes them itself.
  MenuElement* row;
  if (e.id >= 0 && e.id < static_cast<int>(toggleFlags.size()) &&
      toggleFlags[static_cast<std::size_t>(e.id)] == 1)
    row = m.add<BoolElement>(x, y, w, h, 1, e.id, e.label);
  else
    row = m.add<DualElement>(x, y, w, h, 1, kMenuKindDualRow, e.id, e.label, e.label, 0, 0, 0.475f);
  row->centreTextVertically();
  return row;
}

// Page 13 shows the advanced entries under one heading, the other pages the main entries under
// four. An entry's column picks its group and its row the line in it, so placement comes from the
// data and not from the order of the list.
void buildOptions(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m), k = H / 1080.0f;
  m.menuOwner = 0;
  // An empty main list serves as the sign that no entries have been built. buildControls and
  // buildOptionLists make the same test before they read their own lists.
  if (options.mainEntries.empty()) options.buildMenuEntries();
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  static constexpr const char* kTitles[] = {"mssettings", "msset1", "msset2", "msset3", "msset4"};
  // One of five headings is drawn at random each time the page is built, so the title may differ
  // between two visits.
  m.add<MenuTitle>(cut(textByKey(kTitles[crt::rand() % 5]), 127), W / 2, H / 2 - 426 * k, m.screenHeight,
                   0.9f);
  const float h = 0.03f * H;
  // Tops of the four groups, in lines of 0.03 H. At H = 1080 a line is 32.4 high and the tops are
  // 194.4, 356.4, 486 and 712.8, so the first three groups hold 5, 4 and 7 lines before the next
  // one begins.
  const float g[4] = {0.18f * H, 0.18f * H + 5 * h, 0.18f * H + 9 * h, 0.18f * H + 16 * h};
  if (page != 13) {
    static constexpr const char* kHeads[] = {"msvideo", "msaudio", "msgamestuff", "msmiscellany"};
    for (int i = 0; i < 4; ++i)
      m.add<MenuSubheader>(textByKey(kHeads[i]), W / 2 - 680 * k, g[i], m.screenHeight);
  } else {
    m.add<MenuSubheader>(textByKey("ossadvancedoptions"), W / 2 - 680 * k, g[0], m.screenHeight);
  }
  const auto& list = page == 13 ? options.advancedEntries : options.mainEntries;
  for (const OptionEntry& e : list) {
    const int action = e.parameter;
    // These tests hide entries that do not apply now. They must run before the stripe and the row
    // are added; a hidden entry leaves its line blank, because the others keep their own row
    // numbers.
    if (action == 31 && !m.optionsFromMainMenu) continue;
    // Entry 23 appears only while the level number is -1, whereas action 39 further down needs a
    // level number of 0 or more, so the two are never shown together.
    if (e.id == 23 && currentLevel.levelNumber != -1) continue;
    if (e.id == 67 && upgradeLevel(18) == 0) continue;
    if (action == 18 && runValues.runProgress >= 6) continue;
    if (action == 39 && currentLevel.levelNumber < 0) continue;
    // The clamp keeps an odd column number inside g: column 5 is treated as 3. Column 2 with row 3
    // gives 486 + 97.2 = 583.2 at H = 1080.
    const float y = g[std::clamp(e.column, 0, 3)] + static_cast<float>(e.row) * h;
    if (e.row % 2 == 0) stripeRow(m, 0, 0.35f * W - 4, y, 0.5f * W - 4, h);
    if (action == 0) {
      MenuElement* row = addOptionRow(m, e, 0.275f * W, y, 0.8f * W, h);
      // Pages 10 and 12 open with entry 23 selected, provided the level test above let the row
      // through.
      if ((page == 10 || page == 12) && e.id == 23) select(m, row);
    } else {
      // The entry's action leads either to a command or to a page. Actions 1 and 39 become
      // commands 91 and 60 with target page 0, while the actions in the list below keep command 0
      // and get a target page.
      const int code = action == 1 ? 91 : action == 39 ? 60 : 0;
      auto* b = m.add<MenuElement>(1, kMenuKindButton, e.id, "", e.label, u"", 0, code, 0.275f * W, y,
                                   0.32f * W, h);
      b->value = e.id;
      b->alignRight();
      b->centreTextVertically();
      b->targetPage = action == 3    ? 16
                      : action == 4  ? 17
                      : action == 31 ? 48
                      : action == 18 ? 155
                      : action == 52 ? 13
                                     : 0;
      // On the way back from a controls page, the button that leads there is selected again, so
      // the player returns to the same spot: page 16 belongs to action 3 and page 17 to action 4.
      if ((action == 3 && m.previousPage == 16) || (action == 4 && m.previousPage == 17)) select(m, b);
    }
  }
  // Comes after the loop so that the rows just added are already in the container.
  m.refreshOptionRows();
  m.add<BanetButton>(textByKey("msback"), W / 2, H / 2 + 426 * k, 1, m.screenHeight, true, 43, 0, 0.7f);
  m.addButtonHints(false);
}

// Page 16 edits the bindings of player 0, page 17 those of player 1. The page has three parts: the
// input device row, two columns of key bindings, and the player's remaining control options below.
void buildControls(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m), k = H / 1080.0f;
  const int p = page == 17 ? 1 : 0;
  m.menuOwner = p;
  if (options.mainEntries.empty()) options.buildMenuEntries();
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  // The dialog is held by popupDialog and not added to the element list, so it stays apart from
  // the page's own elements.
  m.popupDialog = std::make_unique<MenuBackground>(W / 2, H / 2, m.screenHeight, true);
  const std::u16string title = cut(crt::wformat(u"%ls (%ls %ls)", textByKey("mskeybinds"),
                                                textByKey("msplayer"), std::u16string(p ? u"2" : u"1")),
                                   63);
  m.add<MenuTitle>(title, W / 2, H / 2 - 426 * k, m.screenHeight, 0.9f);
  // The option id follows the player: 54 for player 0 and 55 for player 1.
  auto* input = m.add<DualElement>(0.2f * W, 0.175f * H, 0.3f * W - 4, 0.09f * H, 1, kMenuKindDualRow, 54 + p,
                                   textByKey("msinput"), textByKey("msinput"));
  input->setLabelFont(5);
  if (input->valueLabel) input->valueLabel->font = 5;
  input->centreTextVertically();
  const float h = 0.03f * H, t = 0.28f * H;
  for (int i = 0; i <= 14; ++i) {
    // Binding 11 gets no row. Its place, the sixth line of the right column, stays empty, and the
    // reset button below uses 11 as its own index without clashing with a binding.
    if (i == 11) continue;
    // Bindings 0 to 5 fill the left column, the rest the right one. Binding 8 gives c = 1 and r =
    // 2, the third line on the right.
    const int c = i >= 6 ? 1 : 0, r = i - 6 * c;
    const float x = 0.2f * W + static_cast<float>(c) * 0.3f * W, y = t + static_cast<float>(r) * h;
    // Adding the column shifts the pattern by one line: stripes fall on even lines on the left and
    // on odd lines on the right, as with binding 7, where 7 + 1 is even and r is 1.
    if ((i + c) % 2 == 0) stripeRow(m, 3, x - 4, y, 0.3f * W - 4, h);
    auto* row = m.add<KeybindElement>(x, y, 0.3f * W, h, 1, kMenuKindKeyBindingRow, i, keyBindings.key(p, i),
                                      keyBindings.button(p, i), 0, 0);
    row->centreTextVertically();
  }
  // The target is the page being built, so the reset leads back to the same player's bindings.
  auto* reset = m.add<MenuElement>(1, kMenuKindButton, 11, "", textByKey("msresetcontrols"), u"", page, 101,
                                   0.2f * W, 0.54f * H, 0.3f * W, 0.05f * H);
  reset->value = 11;
  setBindingPromptArea(static_cast<int>(m.screenWidth), static_cast<int>(m.screenHeight));
  for (const OptionEntry& e : options.controlEntries[p]) {
    if (e.parameter != 0) continue;
    // Languages other than 0 get rows of 0.8 W instead of 0.6 W.
    const float y = 0.6f * H + static_cast<float>(e.row) * h, w = options.language == 0 ? 0.6f * W : 0.8f * W;
    if (e.row % 2 == 0) stripeRow(m, 0, 0.2f * W, y, w, h);
    MenuElement* row = addOptionRow(m, e, 0.2f * W, y, w, h);
    // 0.35 W is the middle of the left binding column (0.2 W + 0.3 W / 2). The middle of these
    // wide rows would be 0.5 W or 0.6 W, so navigation is given a point in line with that column
    // instead.
    row->setNavigationPoint(0.35f * W, y + h / 2);
  }
  m.refreshOptionRows();
  m.addButtonHints(false);
}

// Pages 41 and 42 begin a session choice; pages 40 and 39 preset player 0 to character 0 or 1. The
// choice itself is stored by buildPlay once one of the two buttons opens page 50 or 51.
void buildCharacterChoice(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m), unit = m.layout.unit;
  if (page == 41 || page == 42) {
    m.sessionChoice = true;
    m.onlineSessionMenu = false;
  }
  if (page == 40) m.ownerCharacter[0] = 0;
  if (page == 39) m.ownerCharacter[0] = 1;
  m.pickSlot = 0;
  for (int side = 0; side < 2; ++side) {
    // The skeleton table's entries 11 and 12 are filled by nothing: the
    // buttons are built without a drawable.
    logf("WARNING: menu skeleton %d missing, button built without it", 11 + side);
    auto* b = m.add<MenuElement>(side ? 0.6f * W : 0.4f * W, 0.625f * H, 2 * unit, 6 * unit, 1.0f, 0.33f, 1,
                                 kMenuKindButton, 0, side ? 51 : 50, nullptr, 1);
    if (side == 0) select(m, b);
  }
}

// One layout serves seven pages, which differ in text key, target and action. Cases that set no
// target or action keep 0 for both; page 118 keeps the initial key and changes its target alone.
void buildNetworkMessage(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m), unit = m.layout.unit;
  m.add<MenuBackground>(W / 2, H / 2, m.screenHeight, false);
  const char* key = "mslobbyjoinonly";
  int target = 0, action = 0;
  switch (page) {
    case 118: target = 43; break;
    case 128: key = "msconnectionlostduringmenu"; break;
    case 132: key = "mshostfailed"; break;
    case 133: key = "msjoinfailed"; break;
    case 134:
      key = "msjoinfailedfull";
      target = 66;
      action = 76;
      break;
    case 135:
      key = "msjoinfailedlobbynotfound";
      target = 66;
      action = 76;
      break;
    default: key = "ms_versionmismatch"; break;
  }
  const std::u16string text = cut(textByKey(key), 199);
  auto* header = m.add<MenuElement>(1, kMenuKindUnselectable, 0, "header", text, u"", 0, 0, 0,
                                    0.3f * H - 0.75f * unit, W, 4 * unit);
  header->setLabelFont(7);
  header->alignCentre();
  const std::u16string cont = cut(textByKey("mscontinue"), 127);
  auto* b = m.add<OrrelButton>(cont, W / 2, 0.6f * H, 2, m.screenHeight, true, target, action, 0.7f);
  b->setLabelFont(5);
  select(m, b);
}

// The credits column, built below the screen; the frame draw scrolls it.
void buildCredits(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m);
  // The scroll position and the fast-forward state are cleared, so a second visit starts from the
  // beginning.
  m.creditsScroll = 0;
  m.fastForward = false;
  float y = 1.2f * H;
  // Moves down by step before placing the text, so y is always the position of the last line
  // added. A font of -1 keeps the element's default font. The element is returned because two
  // callers need its y to place pictures and the end mark.
  auto line = [&](float step, std::u16string_view text, int font) {
    y += step * H;
    auto* e = m.add<MenuElement>(1, kMenuKindUnselectable, 0, "", text, u"", 0, 0, W / 2, y, W, 0.2f * H);
    e->alignCentre();
    if (font >= 0) e->setLabelFont(font);
    return e;
  };
  static constexpr const char16_t* kCore[] = {u"programming, design, concept", u"art",
                                              u"production, marketing", u"sweet sweet tunes"};
  static constexpr const char16_t* kFurther[] = {u"art, environments",
                                                 u"programming, console versions",
                                                 u"art, icons",
                                                 u"cutscenes",
                                                 u"cutscenes, character design",
                                                 u"vfx, graphics programming",
                                                 u"sfx, audio programming",
                                                 u"sfx",
                                                 u"marketing",
                                                 u"quality assurance",
                                                 u"translation",
                                                 u"localization (japan)",
                                                 u"public relations",
                                                 u"translation",
                                                 u"quality assurance"};
  line(0, u"Kelt", 3);
  line(0.1f, u"was made thanks to the help and love of a lot of people.", 5);
  line(0.5f, u"here they are", -1);
  for (int i = 0; i < 4; ++i) {
    line(i == 0 ? 0.5f : 0.2f, crt::wformat(u"Core member %d", i + 1), 3);
    line(0.1f, kCore[i], 6);
  }
  for (int i = 0; i < 15; ++i) {
    line(i == 0 ? 0.7f : 0.2f, crt::wformat(u"Contributor %d", i + 1), 6);
    line(0.1f, kFurther[i], -1);
  }
  line(0.5f, u"Thank you to every backer who believed in this game before it existed.", -1);
  line(0.5f, u"Thank you to the players' community for every run, report and idea.", -1);
  line(0.5f, u"SPECIAL THANKS", 6);
  for (int i = 0; i < 16; ++i) line(i == 0 ? 0.15f : 0.05f, crt::wformat(u"Friend %d", i + 1), -1);
  for (int i = 0; i < 4; ++i) line(i == 0 ? 0.075f : 0.05f, crt::wformat(u"Partner %d", i + 1), -1);
  for (int i = 0; i < 4; ++i) line(i == 0 ? 0.075f : 0.05f, crt::wformat(u"Pet %d", i + 1), -1);
  const float powered = line(0.55f, u"POWERED BY", 6)->y;
  imageSlot(m, kMenuKindUnselectable, 0, 0, W / 2 - 0.15f * W, powered - 0.1f * H, 0.3f * W, 0.15f * W, 69);
  const float end = line(0.65f, u"thanks for playing!", 6)->y;
  if (page == 60) {
    // The height is two thirds of the screen and the width follows the 1024 by 558 proportion: at
    // H = 1080 that is 720 by about 1321.
    const float h = 2 * H / 3, w = h * 1024.0f / 558.0f;
    imageSlot(m, kMenuKindUnselectable, 0, 0, W / 2 - w / 2, end, w, h, 67);
  } else {
    line(0.1f, u"yayyy", 6);
  }
  // The length is the y of the closing thanks and leaves out the picture or line after it. The
  // steps add up to 12.35 H, or about 13338 at H = 1080, so adding a line above moves the end with
  // it.
  m.creditsLength = end;
}

// Pages 52-57: the loadout slots of the menu player's character and the
// records that fit the open slot.
void buildLoadout(MenuContainer& m, int page) {
  const float W = fw(m), H = fh(m), u = m.layout.unit;
  // Pages 54 to 57 open slots 0 to 3. Pages 52 and 53 leave pickSlot as it was.
  if (page >= 54) m.pickSlot = page - 54;
  const auto owner = static_cast<std::size_t>(m.menuOwner & 1);
  const int character = m.ownerCharacter[owner];
  std::vector<int> listed;
  listLoadoutItems(listed, character, m.pickSlot, 50);
  const auto& items = unlockState.loadoutItems;
  auto& choice = m.loadoutChoice[owner];
  // A first choice that is neither record 0 nor among the listed records is replaced by record 1
  // or 41, depending on the character. Subtracting items.data() gives the record's index, which
  // works because the choices point into that same array; they would dangle if it were
  // reallocated.
  if (page <= 53 && choice[0] && choice[0] != &items[0] &&
      std::find(listed.begin(), listed.end(), static_cast<int>(choice[0] - items.data())) == listed.end())
    m.chooseLoadoutItem(character == 0 ? 1 : 41);
  image(m, kMenuKindUnselectable, 0, 0, 0.25f * W - u / 2 - 166 * u / 162, 0.1f * H - 64 * u / 162,
        355 * u / 162, 864 * u / 162, nullptr, nullptr, nullptr);
  image(m, kMenuKindUnselectable, 0, 0, 0.4f * W - u / 2 - 64 * u / 162, 0.1f * H - 64 * u / 162,
        864 * u / 162, 864 * u / 162, nullptr, nullptr, nullptr);
  for (int k = 0; k < 4; ++k) {
    const LoadoutItem* chosen = choice[static_cast<std::size_t>(k)];
    const Tex icon = chosen ? chosen->largeIcon : nullptr;
    MenuElement* slot = image(m, kMenuKindLoadoutTab, 54 + k, 0, 0.25f * W - u / 2,
                              0.1f * H + 0.15f * H * static_cast<float>(k), u, u, icon, icon, icon);
    // The tab of the open slot is remembered, while pages 52 and 53 select the first tab.
    if (k == m.pickSlot) m.rememberedElement = slot;
    if (page <= 53 && k == 0) select(m, slot);
  }
  for (std::size_t n = 0; n < listed.size(); ++n) {
    const int id = listed[n];
    const LoadoutItem& item = items[static_cast<std::size_t>(id)];
    // Six records to a row, measured in 162nds of a unit. Record 8 falls in column 2 of row 1, so
    // it is offset by 256 across and 160 down.
    const float x = 0.4f * W - u / 2 + static_cast<float>(n % 6) * 128 * u / 162,
                y = 0.1f * H + static_cast<float>(n / 6) * 160 * u / 162, size = 0.6f * u;
    auto* record = m.addTo<MenuElement>(m.overlayElements, 1, 17, 0, 0, 0, x, y, size, size, item.smallIcon,
                                        item.smallIcon, item.smallIcon);
    record->setSubjectId(id);
    // The chosen record is recognised by its address, not by its contents. The range test on
    // pickSlot must stay ahead of the array access.
    if (m.pickSlot >= 0 && m.pickSlot < 4 && choice[static_cast<std::size_t>(m.pickSlot)] == &item &&
        m.navigateOverlay) {
      select(m, record);
      m.addTo<MenuElement>(m.overlayElements, 1, 12, 0, 0, 0, x, y, size, size, nullptr, nullptr, nullptr);
    }
    // The lock goes into topElements, apart from the record in overlayElements. A locked record
    // therefore still has its element and its subject id.
    if (unlockFlag(id) == 0) {
      const Tex lock = menuTextureSlot(28);
      m.addTo<MenuElement>(m.topElements, 1, 12, 0, 0, 0, x, y, size, size, lock, lock, lock);
    }
    // With nothing selected yet, the first record makes the fourth tab the selection: records are
    // stored in overlayElements, so the last entry of elements is still that tab.
    if (n == 0 && !m.selectedElement && !m.elements.empty()) select(m, m.elements.back().get());
  }
  MenuElement* confirm;
  if (m.onlineSessionMenu)
    confirm = image(m, kMenuKindOnlineConfirm, 0, 100, 0.7f * W - u / 2, 0.85f * H, u, u, nullptr, nullptr,
                    nullptr);
  else
    confirm = image(m, kMenuKindButton, 0, m.sessionChoice && m.menuOwner != 0 ? 5 : 4, 0.7f * W - u / 2,
                    0.8f * H, u, u, nullptr, nullptr, nullptr);
  m.pageLastElement = confirm;
}

// Pages 155-158: the developer's option lists; rows with a command are
// buttons, the others value rows.
void buildOptionLists(MenuContainer& m, int page) {
  // Pages 155 and 156 list the debug entries, 157 and 158 the test chunk entries. In the second
  // list the counter gives the button's index, its line and its action together.
  const float W = fw(m), H = fh(m);
  if (options.mainEntries.empty()) options.buildMenuEntries();
  if (page <= 156) {
    menuFlags.quickOptions = true;
    int counter = 37;
    // The counter numbers the buttons only; every row, value rows too, takes
    // a line of its own so that no two rows are drawn over each other.
    int line = 0;
    for (const OptionEntry& e : options.debugEntries) {
      const int type = e.parameter;
      if (type == 36) continue;
      const float y = 0.3f * H + 0.032f * H * static_cast<float>(line++);
      if (type == 0) {
        m.add<DualElement>(0.2f * W, y, 0.6f * W, 0.05f * H, 1, kMenuKindDualRow, e.id, e.label, e.label);
        continue;
      }
      // The ranges do not overlap, so their order is free. Types 19 to 26 become 52 to 59, 28 and
      // 29 become 47 and 48, and 33 to 35 become 49 to 51; what remains runs 34.
      int action = 34;
      if (type >= 19 && type <= 26) action = type + 33;
      if (type == 28 || type == 29) action = type + 19;
      if (type >= 33 && type <= 35) action = type + 16;
      auto* b = m.add<MenuElement>(1, kMenuKindButton, counter, "", e.label, u"", 0, action, 0.2f * W, y,
                                   0.24f * W, 0.05f * H);
      b->alignRight();
      ++counter;
    }
  } else {
    int counter = 56;
    for (const OptionEntry& e : options.testChunkEntries) {
      const float y = 0.3f * H + 0.032f * H * static_cast<float>(counter - 56);
      auto* b = m.add<MenuElement>(1, kMenuKindButton, counter, "", e.label, u"", 0, counter - 21, 0.2f * W,
                                   y, 0.44f * W, 0.05f * H);
      b->alignRight();
      ++counter;
    }
  }
  m.refreshOptionRows();
}

void buildSingleButton(MenuContainer& m) {
  const float unit = m.layout.unit;
  // The sum is done on whole pixels before the conversion: at 1920 by 1080 the centre is (1200,
  // 675).
  const float cx = static_cast<float>(5 * m.screenWidth / 8), cy = static_cast<float>(5 * m.screenHeight / 8);
  imageSlot(m, kMenuKindButton, 150, 100, cx - unit / 2, cy - unit / 2, unit, unit, 0);
}
}  // namespace

// The returned number is usually the page asked for. buildPlay and buildInventory return their
// own, so several page numbers can end up recorded as one.
int buildPage(MenuContainer& m, int page) {
  switch (page) {
    case 0:
    case 50:
    case 51: return buildPlay(m, page);
    case 21: buildThreeButtons(m); break;
    case 22: buildTitle(m); break;
    case 24:
    case 25:
    case 26:
    case 121: buildMainMenu(m, page); break;
    case 11:
    case 12:
    case 14:
      // Set before the builder runs, because buildOptions reads it. Pages 9, 10 and 13 leave it
      // alone, so the advanced page opened from these options still counts as coming from the main
      // menu.
      m.optionsFromMainMenu = true;
      buildOptions(m, page);
      break;
    case 9:
    case 10:
    case 13: buildOptions(m, page); break;
    case 16:
    case 17: buildControls(m, page); break;
    case 38:
    case 39:
    case 40:
    case 41:
    case 42: buildCharacterChoice(m, page); break;
    case 118:
    case 128:
    case 132:
    case 133:
    case 134:
    case 135:
    case 136: buildNetworkMessage(m, page); break;
    case 150: buildSingleButton(m); break;
    case 52:
    case 53:
    case 54:
    case 55:
    case 56:
    case 57: buildLoadout(m, page); break;
    case 155:
    case 156:
    case 157:
    case 158: buildOptionLists(m, page); break;
    case 59:
    case 60: buildCredits(m, page); break;
    case 27:
    case 28: buildModeSelect(m, page); break;
    case 29:
    case 30: buildFileSelect(m); break;
    case 69: buildTapeLibrary(m); break;
    case 88: buildChunkTestComplete(m); break;
    case 3:
    case 4:
    case 5: return buildInventory(m, page);
    case 107: buildLevelInfo(m); break;
    case 74:
    case 77:
    case 78:
    case 79: buildSkullSelection(m, page); break;
    case 75:
    case 76: buildHardcoreChallenge(m, page); break;
    case 71: buildModeChoice(m); break;
    case 72:
    case 73: buildCasualStart(m); break;
    case 159:
    case 160: buildEditorLink(m, page); break;
    case 45:
    case 46:
    case 47: buildMakerWarning(m); break;
    case 8: buildChoiceBall(m); break;
    case 62:
    case 63:
    case 65:
    case 66:
    case 67:
    case 68:
    case 114: buildNetworkPage(m, page); break;
    case 84:
    case 85: buildLeaderboardChoice(m, page); break;
    case 86:
    case 87: buildBoardList(m, page); break;
    case 89:
    case 90:
    case 91:
    case 92:
    case 93:
    case 94:
    case 95:
    case 96:
    case 97:
    case 98: buildLeaderboard(m, page); break;
    case 80: buildCampaignMap(m); break;
    case 81: buildMemoryIndex(m); break;
    case 83: buildEntropyCluster(m); break;
    case 102: buildDataBankCategories(m); break;
    case 103:
    case 104: buildDataBankEntries(m); break;
    case 105: buildTapeCollection(m); break;
    case 106: buildLoadoutCollection(m); break;
    // A number without a case of its own is treated as a prompt page, so a new page needs a case
    // here to reach its builder.
    default: buildPromptPage(m, page); break;
  }
  return page;
}

void syncWorkingOptions() { options.syncWorking(); }

// Reads the applied values, not the working ones. A slot outside the table counts as switched off.
bool optionSwitchValue(int slot) {
  return slot >= 0 && slot < Options::kOptionIds && options.applied[static_cast<std::size_t>(slot)] != 0;
}
