/*
 * Runs the account page one frame at a time in a single pass that measures, draws and then reads
 * input. menu.selection ties the parts together: 0 and 1 are the two buttons, 2 to 5 the edit
 * fields. Edit mode, typed text, errors and the caret live in objMainMenu, while the accepted
 * name, e-mail, icon and password live in localProfile and serverSession. Opening edit mode copies
 * those globals into the menu; a save copies values back after two requests, the second started by
 * the answer to the first. Logging out works on the globals and restarts the menu room.
 */
#include "editor/menus/my_account.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "editor/builder/builder_message.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/common/array_helpers.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/menus/menu_callbacks.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/menu_widgets.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/account_requests.h"
#include "editor/service/accounts.h"
#include "editor/service/my_account_stats.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/text/font_choice.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/files.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/runtime.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"

namespace morvick {

using gm::Value;
namespace art = my_account_art;

namespace {

constexpr double kIconTextSpace = 24, kHeaderTextMaxWidth = 360, kFieldWidth = 280, kFieldPadding = 8,
                 kColumnSpace = 16, kStatsSpaceTop = 96, kStatsRowHeight = 26, kStatsRowsPerColumn = 4,
                 kContentMarginBottom = 0, kShadowOffset = 4;
// The negative spacing makes neighbouring buttons overlap by 40 pixels, so the hit test further
// down has to trim their ends.
constexpr double kButtonTextMaxWidth = 190, kButtonSpacing = -40;
constexpr double kMenuRoom = 1;

using menu_callbacks::action;
using menu_callbacks::same;

// The log-out confirmation's yes: the profile is forgotten and the menus
// start over on the log-in-or-register page.
void logOut() {
  if (gm::file_exists("settings/Profile.ini")) gm::file_delete("settings/Profile.ini");
  localProfile.profileName.clear();
  serverSession.email.clear();
  serverSession.password.clear();
  localProfile.profileIcon = 0;
  // Replacing the whole stack, rather than pushing onto it, drops the pages behind this one, so
  // going back cannot lead into the old profile's pages. A handle that names no stack skips this.
  if (gm::stackFromHandle(mainMenuState.menuPhaseStack)) {
    gm::ds_stack_clear(mainMenuState.menuPhaseStack);
    gm::ds_stack_push(mainMenuState.menuPhaseStack, phase::loginOrRegister);
  }
  // The room does not change inside this call: the current menu lives on until the running event
  // is over.
  gm::room_goto(kMenuRoom);
}

// One button of the row. Its position in the array is also the menu.selection value that selects
// it.
struct ButtonRecord {
  std::string text;
  std::function<void()> onClick;
  // Marks a button whose press can switch between view and edit mode; after such a press the rest
  // of the frame takes no further press or key.
  bool switchState = false;
};

}  // namespace

// Serves Edit and Save changes alike, with myAccountEditing deciding which one it is, so the
// button row and Enter in a field share one path.
void myAccountPressEditSaveChangesButton(objMainMenu& menu) {
  // Both branches end on the first button; a save started by Enter in a field thus moves the
  // selection to Save changes.
  menu.selection = 0;
  if (!menu.myAccountEditing) {
    menu.myAccountEditing = true;
    // The form edits copies, so Cancel can simply leave edit mode without restoring anything.
    menu.myAccountNewUsername = localProfile.profileName;
    menu.myAccountNewEmail = serverSession.email;
    menu.myAccountNewIcon = localProfile.profileIcon;
    menu.myAccountNewPassword.clear();
    menu.myAccountCurrentPassword.clear();
    // Errors of an earlier attempt would otherwise show as soon as the form opens again.
    menu.accountErrors = Value::array();
    return;
  }
  // An empty new password means the password stays: the check gets nullopt instead of an empty
  // string, and the update later carries an undefined value.
  const bool enteredNewPassword = !menu.myAccountNewPassword.empty();
  if (accountCheckErrors(
          menu, menu.myAccountNewUsername, menu.myAccountNewEmail,
          enteredNewPassword ? std::optional<std::string>(menu.myAccountNewPassword) : std::nullopt))
    return;
  // The log-in has to use the old name, since the service learns the new one from the update that
  // follows.
  apiUserLogin(localProfile.profileName, menu.myAccountCurrentPassword,
               action([enteredNewPassword](std::span<Value> a) {
                 // A refused log-in ends the save here. Edit mode and the typed values stay, so
                 // the user can correct the password and try again.
                 if (a.empty() || !a[0].truthy()) return;
                 // The answer may come after the menu was destroyed. Looking the instance up,
                 // instead of capturing a reference, makes the callback do nothing in that case.
                 gm::with<objMainMenu>([enteredNewPassword](objMainMenu& m) {
                   // The fields are read now, not when Save was pressed.
                   const Value pass = enteredNewPassword ? Value(m.myAccountNewPassword) : Value();
                   // pass is captured by value, so the password stored after the answer is the one
                   // that was sent, whatever the field holds by then.
                   apiUpdateMyProfile(m.myAccountNewUsername, pass, m.myAccountNewEmail, m.myAccountNewIcon,
                                      Value(), action([pass](std::span<Value> r) {
                                        const auto arg = [&r](std::size_t i) {
                                          return menu_callbacks::arg(r, i);
                                        };
                                        gm::with<objMainMenu>([&](objMainMenu& mm) {
                                          // A member the answer lacks keeps the profile's value rather
                                          // than writing "undefined" into the file.
                                          if (arg(0).isString()) localProfile.profileName = arg(0).asString();
                                          if (arg(1).isString()) serverSession.email = arg(1).asString();
                                          if (arg(2).isNumber()) localProfile.profileIcon = arg(2).asReal();
                                          if (!pass.isUndefined()) serverSession.password = pass.asString();
                                          // Takes no arguments and so depends on the globals; it
                                          // must follow the assignments above or the old profile
                                          // would be written.
                                          saveUserProfile();
                                          mm.myAccountEditing = false;
                                          mm.selection = 0;
                                        });
                                      }));
                 });
               }));
}

void menuHandleMyAccount(objMainMenu& menu, double windowX, double windowY, double headerHeight) {
  // --- Frame, layout and header ---
  const DrawColourGuard drawColour(gm::c_white, 1);
  const bool editing0 = menu.myAccountEditing;
  // In edit mode this is the gap between the two rows of fields, otherwise the gap between the
  // name and the e-mail.
  const double rowSpace = editing0 ? 16 : 4;

  const bool requestRunning = gm::instance_exists<objAPICommunicator>();
  // Read once for the whole frame. A running request or an open message blocks input, but the page
  // is still laid out and drawn.
  const bool canInteract =
      !requestRunning && !gm::instance_exists<objMenuMessage>() && !gm::instance_exists<objMessageBox>();
  bool buttonClicked = false;

  const double windowLeft = windowX - gm::sprite_get_xoffset(art::kWindow);
  // Right and bottom are the last pixels inside the window, hence the minus one.
  const double windowRight = windowLeft + gm::sprite_get_width(art::kWindow) - 1;
  const double windowTop = windowY - gm::sprite_get_yoffset(art::kWindow);
  const double windowBottom = windowTop + gm::sprite_get_height(art::kWindow) - 1;
  const double contentTop = windowTop + headerHeight, contentBottom = windowBottom - kContentMarginBottom;

  // string_width measures in the current font, so each text has its font set before it is
  // measured, and again before it is drawn.
  setFontAuto(textState.fontBoldGiant, localProfile.profileName);
  const std::string nameText =
      editing0 ? "" : getTextShortened(localProfile.profileName, true, kHeaderTextMaxWidth);
  const double nameWidth = gm::string_width(nameText);
  setFontAuto(textState.fontBoldBig, serverSession.email);
  const std::string emailText =
      editing0 ? "" : getTextShortened(serverSession.email, true, kHeaderTextMaxWidth);
  const double emailWidth = gm::string_width(emailText);
  const double headerTextWidth = std::max(nameWidth, emailWidth);

  const double iconWidth = gm::sprite_get_width(art::kProfileIcons),
               iconHeight = gm::sprite_get_height(art::kProfileIcons);
  const double frameWidth = gm::sprite_get_width(art::kIconFrame),
               frameHeight = gm::sprite_get_height(art::kIconFrame);
  // In edit mode the width is the icon frame, two fields and a gap before each. With a frame 100
  // wide that is 100 + 32 + 560 = 692.
  const double contentWidth = editing0 ? frameWidth + 2 * kColumnSpace + 2 * kFieldWidth
                                       : frameWidth + kIconTextSpace + headerTextWidth;
  // Four rows of statistics have three steps of 26 between their tops, 78 in all; the last row
  // adds one line of text, measured in the e-mail's font.
  const double contentHeight =
      frameHeight + kStatsSpaceTop + kStatsRowHeight * (kStatsRowsPerColumn - 1) + gm::string_height("M");
  // The block is centred as a whole on the window; adding half the icon's width turns its left
  // edge into the icon's centre.
  const double iconX = gm::round(windowX - contentWidth / 2 + iconWidth / 2);
  const double iconY =
      gm::round(contentTop + (contentBottom - contentTop) / 2 - contentHeight / 2 + iconHeight / 2);

  gm::draw_set_font(textState.font);
  const double labelLineHeight = gm::font_get_size(gm::draw_get_font()) + 8;
  const double fieldHeight = gm::sprite_get_height(art::kField);
  // Two rows, each a label line above a field, with one gap between them. The form is then centred
  // on the icon's height.
  const double formHeight = 2 * fieldHeight + 2 * labelLineHeight + rowSpace;
  const double column1X = gm::round(windowX - contentWidth / 2 + frameWidth + kColumnSpace);
  const double column2X = column1X + kFieldWidth + kColumnSpace;
  const double formTop = gm::round(iconY - formHeight / 2);
  const double firstFieldTop = formTop + labelLineHeight;

  const double iconLeft = iconX - gm::sprite_get_xoffset(art::kProfileIcons),
               iconTop = iconY - gm::sprite_get_yoffset(art::kProfileIcons);
  gm::draw_sprite(art::kIconFrame, 0, iconX, iconY);
  gm::draw_set_alpha(0.6);
  gm::draw_set_colour(gm::c_black);
  // The shadow is a translucent black rectangle of the icon's size, 4 pixels down and right. It is
  // drawn before the icon so that only its edge shows.
  gm::draw_rectangle(iconLeft + kShadowOffset, iconTop + kShadowOffset,
                     iconLeft + iconWidth + kShadowOffset - 1, iconTop + iconHeight + kShadowOffset - 1,
                     false);
  gm::draw_set_alpha(1);
  gm::draw_set_colour(gm::c_white);
  gm::draw_sprite(art::kProfileIcons, localProfile.profileIcon, iconX, iconY);

  const double headerTextHeight =
      editing0 ? 0
               : gm::sprite_get_height(art::kNameLine) + rowSpace + gm::sprite_get_height(art::kEmailLine);
  const double textX = gm::round(iconX + frameWidth / 2 + 16);
  const double textY = gm::round(iconY - headerTextHeight / 2);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);

  // --- Profile fields and error lines ---
  if (!editing0) {
    setFontAuto(textState.fontBoldGiant, localProfile.profileName);
    gm::draw_set_colour(menu.yellowColBright);
    drawTextCustom(textX, textY, nameText);
    gm::draw_set_colour(gm::c_white);
    const double emailLineY = textY + gm::sprite_get_height(art::kNameLine) + rowSpace;
    setFontAuto(textState.fontBoldBig, serverSession.email);
    drawTextCustom(textX, emailLineY, emailText);
  } else {
    // The second row repeats the first one lower by a label line, a field and the gap.
    const double secondRowTop = formTop + labelLineHeight + fieldHeight + rowSpace;
    const double secondFieldTop = firstFieldTop + labelLineHeight + fieldHeight + rowSpace;
    // number is the menu.selection value of the field, and text points into the menu so that
    // typing changes the stored copy directly.
    struct Field {
      double number;
      const char* label;
      double x, labelY, fieldY;
      std::string* text;
      bool masked;
    };
    const std::array<Field, 4> fields{{
        {2, "username", column1X, formTop, firstFieldTop, &menu.myAccountNewUsername, false},
        {3, "email", column2X, formTop, firstFieldTop, &menu.myAccountNewEmail, false},
        {4, "myAccountNewPassword", column1X, secondRowTop, secondFieldTop, &menu.myAccountNewPassword, true},
        {5, "myAccountCurrentPassword", column2X, secondRowTop, secondFieldTop,
         &menu.myAccountCurrentPassword, true},
    }};
    for (const Field& f : fields) {
      gm::draw_set_font(textState.fontBold);
      gm::draw_text(f.x, f.labelY, getTranslation(f.label));
      // Masked fields keep the label's font; for the others the font is chosen by the text they
      // hold.
      if (!f.masked) setFontAuto(textState.fontBold, *f.text);
      // The current password has no check of its own before sending. It is marked by code 10,
      // which a refused log-in puts into accountErrors.
      const bool hasError = f.number == 2   ? usernameContainsError(menu)
                            : f.number == 3 ? emailContainsError(menu)
                            : f.number == 4 ? passwordContainsError(menu)
                                            : arrayContains(menu.accountErrors, 10);
      // The bar's width is taken off so that the caret still fits inside the padding behind a full
      // line: 280 - 16 leaves 264 for text and bar.
      const double textMaxWidth = kFieldWidth - 2 * kFieldPadding - gm::string_width("|");
      // The four fields share one keyboard and caret state. Each call gets what the previous one
      // returned, so the results must be written back before the next field is drawn.
      const InputFieldState r = drawInputField(
          f.x, f.fieldY, kFieldWidth, textMaxWidth, kFieldPadding, same(menu.selection, f.number), *f.text,
          "", menu.prevKeyboardString, menu.backspaceTimer, f.masked, menu.drawMenuVerticalLine,
          menu.menuVerticalLineTimer, 1, hasError, Value());
      *f.text = r.str;
      menu.prevKeyboardString = r.prevKeyboardString;
      menu.backspaceTimer = r.backspaceTimer;
      menu.drawMenuVerticalLine = r.drawVerticalLine;
      menu.menuVerticalLineTimer = r.verticalLineTimer;
      // Fields drawn earlier in this loop were given the old selection, so the change reaches all
      // four in the next frame.
      if (r.selected) menu.selection = f.number;
    }
  }
  const double errorCount =
      static_cast<double>(menu.accountErrors.isArray() ? menu.accountErrors.arrayLength() : 0);
  // Errors may remain in the list after Cancel; they count only while the form is open.
  const bool errorsShown = menu.myAccountEditing && errorCount > 0;
  // The window moves up from the next frame, to make room for the box below it.
  menu.windowYOffset = errorsShown ? -48 : 0;
  if (errorsShown) {
    // The box grows by a fifth for each error after the first: one gives a scale of 1, two 1.2,
    // three 1.4. The text is centred on the scaled height.
    const double errorBoxY = windowBottom + 32, yScale = 1 + (errorCount - 1) * 0.2;
    gm::draw_sprite_ext(art::kErrorBox, 0, windowX, errorBoxY, 1, yScale, 0, gm::c_white, 1);
    const double colourBeforeErrors = gm::draw_get_colour();
    gm::draw_set_colour(menu.errorColBright);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    gm::draw_set_font(textState.fontBold);
    drawTextCustom(windowX, gm::round(errorBoxY + gm::sprite_get_height(art::kErrorBox) * yScale / 2),
                   accountGetErrorString(menu.accountErrors));
    gm::draw_set_colour(colourBeforeErrors);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
  }

  // --- Statistics ---
  MyAccountStatsView stats;
  // The statistics hang on the icon's position, not on the form, so both modes pass the same kind
  // of view and nothing is requested here.
  stats.windowX = windowX;
  stats.iconY = iconY;
  stats.iconHeight = iconHeight;
  stats.loaded = menu.myAccountLoadedChunkStats;
  stats.chunks = menu.myAccountChunkCount;
  stats.likes = menu.myAccountLikes;
  stats.dislikes = menu.myAccountDislikes;
  stats.plays = menu.myAccountPlays;
  stats.spinnerAngle = menu.menuLoadAngle;
  stats.spinnerColour = menu.menuLoadColor;
  stats.valueColour = menu.yellowColBright;
  drawMyAccountStatistics(stats);

  // --- Buttons ---
  std::array<ButtonRecord, 2> buttonRow;
  // The row is rebuilt each frame, and its callbacks run within this call, which is why they may
  // hold menu by reference.
  if (menu.myAccountEditing) {
    buttonRow = {{{getTranslation("menuButtonSaveChanges"),
                   [&menu] { myAccountPressEditSaveChangesButton(menu); }, true},
                  {getTranslation("menuButtonCancel"),
                   [&menu] {
                     menu.myAccountEditing = false;
                     menu.selection = 0;
                   },
                   true}}};
  } else {
    buttonRow = {
        {{getTranslation("menuButtonEdit"), [&menu] { myAccountPressEditSaveChangesButton(menu); }, true},
         {getTranslation("myAccountButtonLogOut"),
          [] {
            // The answer to this question comes in a later frame, so its callback captures
            // nothing.
            createMenuMessageYesNo(getTranslation("menuMessageLogOut"),
                                   action([](std::span<Value>) { logOut(); }));
          },
          false}}};
  }
  // A press in the loop below can flip the mode. This copy keeps both buttons of the frame in the
  // mode the row was built for.
  const bool editing = menu.myAccountEditing;
  // Two buttons and four fields give the selections 0 to 5.
  const double buttonCount = 2, lastSelection = buttonCount + 3;
  const double buttonSprite = editing ? art::kSaveButton : art::kMenuButton;
  const double buttonWidth = gm::sprite_get_width(buttonSprite),
               buttonHeight = gm::sprite_get_height(buttonSprite);
  // The row is laid out from right to left, so index 0 is the rightmost button. With a right edge
  // of 989 and buttons 200 wide, the first starts at 989 - 30 - 160 = 799 and the second at 639.
  double buttonLeft = windowRight - 30;
  const double buttonTop = windowBottom - 20 - gm::round(buttonHeight / 2);
  for (std::size_t i = 0; i < buttonRow.size(); ++i) {
    const double index = static_cast<double>(i);
    const ButtonRecord& b = buttonRow[i];
    gm::draw_set_font(textState.fontBoldMid);
    if (gm::string_width(b.text) > kButtonTextMaxWidth) gm::draw_set_font(textState.fontBold);
    buttonLeft -= buttonWidth + kButtonSpacing;
    const double labelX = gm::round(buttonLeft + buttonWidth / 2 + 28),
                 labelY = gm::round(buttonTop + buttonHeight / 2 + 2);
    // Half the button's height is cut from each end. For 200 by 48 buttons at 799 and 639 the
    // ranges are 823 to 974 and 663 to 814, so no point hits both despite the overlap.
    const bool hovered =
        menu.usingMouse && canInteract &&
        mouseInsideSection(buttonLeft + buttonHeight / 2, buttonTop,
                           buttonLeft + buttonWidth - buttonHeight / 2 - 1, buttonTop + buttonHeight - 1);
    if (hovered) {
      // Compared before the selection is set, so the sound plays on entering a button and not in
      // every frame spent on it.
      if (!same(menu.selection, index)) playSFX(art::kHoverSound);
      menu.selection = index;
    }
    const bool busy = editing && requestRunning && i == 0;
    const double sprite = editing ? (i == 0 ? art::kSaveButton : art::kCancelButton) : art::kMenuButton;
    // The frame number is built from two parts: 1 for selected and 2 for busy, so a selected Save
    // changes with a running request shows frame 3.
    gm::draw_sprite(sprite, (same(menu.selection, index) ? 1 : 0) + (busy ? 2 : 0), buttonLeft, buttonTop);
    gm::draw_set_colour(gm::c_white);
    if (busy) {
      drawMenuSpinner(menu, art::kButtonSpinner, buttonLeft + 116, buttonTop + 38);
    } else if (!editing) {
      gm::draw_set_halign(gm::fa_center);
      gm::draw_set_valign(gm::fa_middle);
      drawTextCustom(labelX, labelY, b.text);
      gm::draw_set_halign(gm::fa_left);
      gm::draw_set_valign(gm::fa_top);
    }
    if (!same(menu.selection, index)) continue;
    // With the mouse the pointer must be on the button; otherwise a click anywhere would press the
    // selected one.
    const bool pressed = menu.usingMouse ? gm::mouse_check_button_pressed(gm::mb_left) && hovered
                                         : gm::keyboard_check_pressed(gm::vk_enter);
    // canInteract dates from the start of the frame, so a request started since then is looked for
    // again.
    if (!pressed || !canInteract || buttonClicked || gm::instance_exists<objAPICommunicator>()) continue;
    playSFX(editing && i == 1 ? art::kBackSound : art::kClickSound);
    b.onClick();
    // Without this the Enter that opens edit mode would go on to the keys below and press Save
    // changes at once.
    if (b.switchState) buttonClicked = true;
  }

  // --- Keys ---
  if (!buttonClicked && canInteract) {
    double& s = menu.selection;
    if (menu.myAccountEditing) {
      // Tab walks through all six selections and wraps: from 5 it goes to 6, and 6 - 6 is 0.
      if (gm::keyboard_check_pressed(gm::vk_tab)) {
        playSFX(art::kHoverSound);
        s += 1;
        if (s > lastSelection) s -= lastSelection + 1;
      } else if (gm::keyboard_check_pressed(gm::vk_down)) {
        playSFX(art::kHoverSound);
        // On screen the left column holds 2, 4 and button 1, the right one 3, 5 and button 0. Down
        // therefore takes 4 to 7, which wraps to 1, and button 0 to 3 at the top of its column.
        if (same(s, buttonCount - 2) || same(s, lastSelection - 1))
          s += 3;
        else if (same(s, buttonCount - 1) || same(s, lastSelection))
          s += 1;
        else
          s += 2;
        if (s > lastSelection) s -= lastSelection + 1;
      } else if (gm::keyboard_check_pressed(gm::vk_up)) {
        playSFX(art::kHoverSound);
        // The reverse of Down: 2 goes to button 1, button 0 to -1, which wraps to 5, and 3 to
        // button 0.
        if (same(s, buttonCount - 2) || same(s, buttonCount))
          s -= 1;
        else if (same(s, buttonCount - 1) || same(s, buttonCount + 1))
          s -= 3;
        else
          s -= 2;
        if (s < 0) s += lastSelection + 1;
      }
    }
    const bool left = gm::keyboard_check_pressed(gm::vk_left),
               right = gm::keyboard_check_pressed(gm::vk_right);
    if (s < buttonCount) {
      if (left) {
        playSFX(art::kHoverSound);
        // Left raises the index because the buttons are numbered from the right.
        s = std::fmod(s + 1, buttonCount);
      } else if (right) {
        playSFX(art::kHoverSound);
        s -= 1;
        if (s < 0) s += buttonCount;
      }
    } else if (left || right) {
      playSFX(art::kHoverSound);
      // Even fields stand in the left column and odd ones in the right, so either key swaps 2 with
      // 3 and 4 with 5.
      if (same(std::fmod(s, 2), 0))
        s += 1;
      else
        s -= 1;
    }
    if (gm::keyboard_check_pressed(gm::vk_enter)) {
      if (s < buttonCount) {
        playSFX(menu.myAccountEditing && same(s, 1) ? art::kBackSound : art::kClickSound);
        buttonRow[static_cast<std::size_t>(gm::round(s))].onClick();
      } else {
        playSFX(art::kClickSound);
        // Selections from 2 up exist in edit mode, so this press saves.
        myAccountPressEditSaveChangesButton(menu);
      }
    }
  }
}

}  // namespace morvick
