/*
 * Runs the account side of the main menu: logging in, recovering a password, confirming an e-mail
 * address and creating an account. The page handlers are built to be called repeatedly; the
 * message-based ones open their box when no menu message is on screen, while the create-account
 * page draws itself and reads input in the same pass. Buttons carry callbacks that store the typed
 * values in localProfile and serverSession, start a request, and move the menu to another phase
 * when the answer arrives. Answers can come late, so the callbacks reach the menu through a lookup
 * at that moment instead of keeping a reference to it. Progress that has to outlast the session
 * goes through saveChecks and saveUserProfile.
 */
#include "editor/menus/account_pages.h"

#include <cmath>
#include <functional>
#include <span>
#include <string>

#include "editor/builder/builder_message.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/settings_values.h"
#include "editor/menus/menu_callbacks.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/menu_widgets.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/account_requests.h"
#include "editor/service/accounts.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/service/server.h"
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/audio.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/font.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/system.h"

namespace morvick {

using gm::Value;

namespace {

using menu_callbacks::action;

// Entry i of the input array that a button hands its action.
std::string typed(std::span<Value> args, std::size_t i) {
  // A missing array or a too short one reads as an empty string, so callers can ask for an entry
  // without checking first. Entries count from 0: on the log-in box 0 is the username and 1 the
  // password.
  if (args.empty() || args[0].arrayLength() <= i) return "";
  const Value v = args[0].at(i);
  return v.isString() ? v.asString() : gm::string(v);
}

// Runs fn on the main menu if there is one and does nothing otherwise, which lets an answer that
// arrives after the menu has closed pass without effect.
void onMenu(const std::function<void(objMainMenu&)>& fn) { gm::with<objMainMenu>(fn); }

std::string tr(const char* key) { return getTranslation(key); }

Value withChangeOnAPILoad(Value button) {
  button.setMember("changeOnAPILoad", true);
  return button;
}

// An undefined callback means that the caller wanted no follow-up, so it is skipped instead of
// being executed.
void runCallback(const Value& callback) {
  if (callback.isUndefined()) return;
  std::span<Value> none;
  gm::script_execute(callback, none);
}

// The message that stays once the frame's replaced ones have gone.
double newestMessage() {
  // -4 is GameMaker's "noone" and remains the result when no message qualifies. Messages already
  // marked destroySelf are passed over, because they can still be visited here although a newer
  // one has replaced them.
  double id = -4;
  gm::with<objMenuMessage>([&](objMenuMessage& m) {
    if (!m.destroySelf) id = m.id();
  });
  return id;
}

// The forgotten-password chain's wait note while it is on screen.
double waitNote = -4;

// The note's id has to be read straight after the note is created and before the request starts,
// so that waitNote refers to this note and not to a message opened by the answer. The request goes
// out for localProfile.profileName, which callers set beforehand.
void showWaitNoteAndReset() {
  createMenuMessageText(tr("serverCommunicating"));
  waitNote = newestMessage();
  apiResetPassword(localProfile.profileName,
                   action([](std::span<Value>) { createMenuMessageOK(tr("passwordResetComplete")); }));
}

}  // namespace

// Ends a password-reset wait that got no success answer. If the note is gone or being destroyed,
// tracking simply stops. If it is still up while a communicator exists, the wait goes on. If it is
// up with no communicator left, the request has ended without replacing the note, and the general
// error takes its place.
void releaseStrandedWaitNote() {
  if (waitNote == -4) return;
  objMenuMessage* note = gm::instance<objMenuMessage>(waitNote);
  if (!note || note->destroySelf) {
    waitNote = -4;
    return;
  }
  if (gm::instance_exists<objAPICommunicator>()) return;
  // Cleared before the error message opens, so the next call returns at the top and the error is
  // raised once per wait.
  waitNote = -4;
  createMenuMessageOK(tr("createAccountGeneralError"));
}

// --- Forgotten password ------------------------------------------------------------------

void forgotPasswordFromLogin() {
  // Two steps: a confirmation, then a box asking for the username, since on the log-in page no
  // name may have been submitted yet. The name typed there overwrites localProfile.profileName,
  // which the reset request reads.
  createMenuMessageYesNo(
      tr("forgotPasswordConfirm"), action([](std::span<Value>) {
        const Value submit = action([](std::span<Value> args) {
          localProfile.profileName = typed(args, 0);
          showWaitNoteAndReset();
        });
        const Value cancel = action([](std::span<Value>) { destroyMenuMessage(); });
        createMenuMessage(
            {menuMessageText(tr("forgotPasswordEnterUsername")), menuMessageInputField(tr("username")),
             menuMessageButtonRow({menuMessageRowButton(tr("menuButtonSubmitLower"), submit),
                                   menuMessageRowButton(tr("menuButtonCancelLower"), cancel)})});
      }));
}

// The shorter variant of the chain: the enter-password message already works for the name in
// localProfile, so the confirmation leads directly to the request.
void forgotPasswordFromEnterPassword() {
  createMenuMessageYesNo(tr("forgotPasswordConfirm"),
                         action([](std::span<Value>) { showWaitNoteAndReset(); }));
}

// --- Enter-password message --------------------------------------------------------------

void createMenuMessageEnterPassword(const Value& callback, const Value& incorrect) {
  // The callback is kept in two places: here in the session, and as a copy captured by the log-in
  // action below, which is the one run after a successful answer.
  serverSession.incorrectPasswordCallback = callback;
  const bool wrong = !incorrect.isUndefined() && incorrect.truthy();
  objMainMenu* menu = gm::instance_find<objMainMenu>(0);
  Value first =
      menuMessageText(wrong ? "[$=" + gm::string(menu ? menu->errorCol : 0) + "]" + tr("incorrectPassword")
                            : tr("menuMessageEnterPassword"));
  // The colour tag is put in front of the text only for the wrong-password wording, so tag parsing
  // is switched on in exactly that case. Without a menu the tag falls back to colour 0.
  first.setMember("usesColorTags", wrong);
  onMenu([](objMainMenu& m) { m.drawingMessageEnterPassword = true; });
  const Value logIn = action([callback](std::span<Value> args) {
    serverSession.password = typed(args, 0);
    apiUserLogin(localProfile.profileName, serverSession.password, action([callback](std::span<Value>) {
                   // The answer's verified flag is not looked at: the caller
                   // goes on either way, but only while the main menu is there.
                   onMenu([&callback](objMainMenu& m) {
                     // The password box is destroyed before the callback runs. In the opposite
                     // order, a message opened by the callback would be the one destroyed.
                     destroyMenuMessage();
                     m.drawingMessageEnterPassword = false;
                     runCallback(callback);
                   });
                 }));
  });
  createMenuMessage({first, menuMessageInputField(tr("password"), true),
                     withChangeOnAPILoad(menuMessageButton(tr("menuMessageLogIn"), logIn)),
                     menuMessageButton(tr("forgotPassword"),
                                       action([](std::span<Value>) { forgotPasswordFromEnterPassword(); }))});
}

// --- Log-in page -------------------------------------------------------------------------

namespace {

// Takes the profile answer as name, e-mail, icon number, in that order. An absent entry or one of
// the wrong type becomes an empty string or icon 0. The fields are filled in before
// saveUserProfile, which takes no arguments and so depends on what is already stored.
void profileAnswer(std::span<Value> args) {
  const auto arg = [&args](std::size_t i) { return i < args.size() ? args[i] : Value(); };
  onMenu([](objMainMenu& m) { m.changeMenuPhase(phase::mainMenu); });
  saveChecks({{"FirstTime", 0}, {"ValidatingEmail", 0}});
  destroyMenuMessage();
  localProfile.profileName = arg(0).isString() ? arg(0).asString() : "";
  localProfile.profileIcon = arg(2).isNumber() ? arg(2).asReal() : 0;
  serverSession.email = arg(1).isString() ? arg(1).asString() : "";
  saveUserProfile();
}

// The first entry tells whether the account's e-mail is verified, and an answer without entries
// counts as unverified. Unverified accounts go to the resend page; for verified ones the log-in is
// completed by profileAnswer once the profile has been fetched.
void loginAnswer(std::span<Value> args) {
  const bool verified = !args.empty() && args[0].truthy();
  if (!verified) {
    onMenu([](objMainMenu& m) { m.changeMenuPhase(phase::resendValidationEmail); });
    destroyMenuMessage();
    return;
  }
  apiMyProfile(action(profileAnswer));
}

}  // namespace

void menuLoginCreateMessageBox() {
  objMainMenu* menu = gm::instance_find<objMainMenu>(0);
  const Value errors = menu ? menu->accountErrors : Value::array();
  Value first;
  if (errors.arrayLength() == 0) {
    first = menuMessageText(tr("logInMessage"));
  } else {
    // The error list can be non-empty only if it came from an existing menu, so menu is not null
    // in this branch.
    first = menuMessageText("[$=" + gm::string(menu->errorCol) + "]" + accountGetErrorString(errors));
    first.setMember("usesColorTags", true);
  }
  const Value logIn = action([](std::span<Value> args) {
    localProfile.profileName = typed(args, 0);
    serverSession.password = typed(args, 1);
    apiUserLogin(localProfile.profileName, serverSession.password, action(loginAnswer));
  });
  createMenuMessage(
      {first, menuMessageInputField(tr("username")), menuMessageInputField(tr("password"), true),
       withChangeOnAPILoad(menuMessageButton(tr("menuMessageLogIn"), logIn)),
       menuMessageButton(tr("forgotPassword"), action([](std::span<Value>) { forgotPasswordFromLogin(); }))});
  // Puts the last name and password back into the fields, so a failed attempt need not be typed
  // again. The positions are 1 and 2 here, matching the fields' places after the text in the list
  // above, while the log-in action reads the same values as 0 and 1. Messages with fewer than
  // three entries are left alone.
  gm::with<objMenuMessage>([](objMenuMessage& m) {
    if (m.input.arrayLength() < 3) return;
    m.input.setAt(1, localProfile.profileName);
    m.input.setAt(2, serverSession.password);
  });
}

// Any open menu message holds the box back, including an error or a forgotten-password step. Once
// that message is gone, the next call brings the log-in box up again.
void menuHandleLogin(objMainMenu&) {
  if (!gm::instance_exists<objMenuMessage>()) menuLoginCreateMessageBox();
}

// --- Log in or register ------------------------------------------------------------------

void menuHandleLoginOrRegister(objMainMenu&) {
  if (gm::instance_exists<objMenuMessage>()) return;
  // Builds the action for both the register and the log-in button, which differ only in the phase
  // they lead to. Either choice withdraws an earlier decision to go without an account, in the
  // running settings and in the saved checks.
  const auto goTo = [](double next) {
    return action([next](std::span<Value>) {
      onMenu([next](objMainMenu& m) { m.changeMenuPhase(next); });
      destroyMenuMessage();
      editorSettings.playingWithoutAccount = false;
      saveChecks({{"WithoutAccount", 0}});
    });
  };
  // Going without an account takes effect only after the confirmation. It also clears FirstTime
  // and ValidatingEmail, so a pending validation is dropped along with the first-time state.
  const Value proceed = action([](std::span<Value>) {
    createMenuMessageYesNo(tr("menuProceedWithoutAccountConfirm"), action([](std::span<Value>) {
                             editorSettings.playingWithoutAccount = true;
                             saveChecks({{"WithoutAccount", 1}, {"FirstTime", 0}, {"ValidatingEmail", 0}});
                             onMenu([](objMainMenu& m) { m.changeMenuPhase(phase::mainMenu); });
                             destroyMenuMessage();
                           }));
  });
  createMenuMessage(
      {menuMessageText(tr("loginOrRegister")),
       menuMessageButtonRow({menuMessageRowButton(tr("menuMessageRegister"), goTo(phase::createAccount)),
                             menuMessageRowButton(tr("menuMessageLogIn"), goTo(phase::login))}),
       menuMessageButton(tr("menuProceedWithoutAccount"), proceed)});
}

// --- E-mail validation -------------------------------------------------------------------

void menuHandleValidateEmail(objMainMenu& menu) {
  // The box is restored whenever no message is open, but the polling below does not depend on it
  // and continues while the box is shown.
  if (!gm::instance_exists<objMenuMessage>()) {
    createMenuMessage({menuMessageText(tr("createAccountValidateEmail")),
                       withChangeOnAPILoad(
                           menuMessageButton(tr("resendValidationEmailButton"), action([](std::span<Value>) {
                                               apiResendValidationEmail(localProfile.profileName);
                                             })))});
  }
  ++menu.validateEmailCheckTimer;
  // Each call adds one, and reaching the maximum triggers a log-in as a way of asking whether the
  // address has been confirmed. With a maximum of 3, the third call sends the request and the
  // count starts again from 0.
  if (Value(menu.validateEmailCheckTimer) >= Value(menu.validateEmailCheckTimerMax)) {
    menu.validateEmailCheckTimer = 0;
    apiUserLogin(localProfile.profileName, serverSession.password, action([](std::span<Value> args) {
                   // An unverified answer is dropped silently, leaving it to a later poll to ask
                   // again.
                   if (args.empty() || !args[0].truthy() || !gm::instance_exists<objMainMenu>()) return;
                   // The phase change and the saved checks wait for the OK button, so the success
                   // text is read before the page goes away.
                   createMenuMessageOK(tr("createAccountSuccess"), action([](std::span<Value>) {
                                         onMenu([](objMainMenu& m) { m.changeMenuPhase(phase::mainMenu); });
                                         saveChecks({{"FirstTime", 0}, {"ValidatingEmail", 0}});
                                         destroyMenuMessage();
                                       }));
                 }));
  }
}

// Returns to the log-in-or-register choice as if starting afresh: FirstTime is set again and the
// phase history is emptied. The stack is cleared after the phase change, so nothing recorded up to
// that point remains, and only if its handle still refers to a live stack.
void cancelEmailValidation(objMainMenu& menu) {
  menu.changeMenuPhase(phase::loginOrRegister, false);
  if (gm::stackFromHandle(mainMenuState.menuPhaseStack)) gm::ds_stack_clear(mainMenuState.menuPhaseStack);
  destroyMenuMessage();
  saveChecks({{"FirstTime", 1}, {"ValidatingEmail", 0}});
}

void menuHandleValidateEmailEnterPassword(objMainMenu&) {
  if (gm::instance_exists<objMenuMessage>()) return;
  const Value logIn = action([](std::span<Value> args) {
    // The validateEmail page polls with serverSession.password, so the password has to be stored
    // here before the menu moves there.
    serverSession.password = typed(args, 0);
    // The verified flag is not examined here. The menu goes to validateEmail in either case, and
    // that page's own polling finds out whether the address is confirmed.
    apiUserLogin(localProfile.profileName, serverSession.password, action([](std::span<Value>) {
                   onMenu([](objMainMenu& m) { m.changeMenuPhase(phase::validateEmail); });
                   destroyMenuMessage();
                 }));
  });
  createMenuMessage({menuMessageText(tr("menuMessageEnterPassword")),
                     menuMessageInputField(tr("password"), true),
                     withChangeOnAPILoad(menuMessageButton(tr("menuMessageLogIn"), logIn)),
                     menuMessageButton(tr("menuButtonCancelLower"), action([](std::span<Value>) {
                                         onMenu([](objMainMenu& m) { cancelEmailValidation(m); });
                                       }))});
}

void menuHandleResendValidationEmail(objMainMenu&) {
  if (gm::instance_exists<objMenuMessage>()) return;
  // Used twice: by the back button and, captured by value in resend, as the OK action of the
  // confirmation. Both therefore lead to the previous page and close the open message.
  const Value back = action([](std::span<Value>) {
    onMenu([](objMainMenu& m) { m.menuGoBack(); });
    destroyMenuMessage();
  });
  const Value resend = action([back](std::span<Value>) {
    apiResendValidationEmail(localProfile.profileName, action([back](std::span<Value>) {
                               // An answer after the menu has gone changes nothing.
                               if (!gm::instance_exists<objMainMenu>()) return;
                               createMenuMessageOK(tr("createAccountValidateEmail"), back);
                             }));
  });
  createMenuMessage({menuMessageText(tr("resendValidationEmailText")),
                     withChangeOnAPILoad(menuMessageButton(tr("resendValidationEmailButton"), resend)),
                     menuMessageButton(tr("backToLoginButton"), back)});
}

// --- Create account ----------------------------------------------------------------------

void submitAccount(objMainMenu& menu) {
  // A form with errors ends here: nothing is sent and createAccountSignUpSent keeps its value.
  if (accountCheckErrors(menu, localProfile.profileName, serverSession.email, serverSession.password,
                         menu.repeatPasswordString))
    return;
  menu.createAccountSignUpSent = true;
  // The answer may come after the page was left, which gave the profile back:
  // the new account's name and address are the ones sent.
  apiUserSignup(localProfile.profileName, serverSession.password, serverSession.email,
                localProfile.profileIcon,
                action([name = localProfile.profileName, email = serverSession.email](std::span<Value>) {
                  if (!gm::instance_exists<objMainMenu>()) return;
                  localProfile.profileName = name;
                  serverSession.email = email;
                  saveUserProfile();
                  onMenu([](objMainMenu& m) { m.changeMenuPhase(phase::validateEmail); });
                  // ValidatingEmail is saved as 1 because the new account still awaits
                  // confirmation; it is set back to 0 when validation succeeds or is cancelled.
                  saveChecks({{"FirstTime", 0}, {"ValidatingEmail", 1}});
                }));
}

namespace {

namespace art {
// Sprite indexes for the create-account page. The layout is computed from the sizes and origins of
// several of these sprites, so replacing one can move fields, buttons and click areas as well as
// change the picture.
inline constexpr double backdrop = 827, panel = 236, divider = 972, errorBox = 868, iconFrame = 904,
                        icons = 465, field = 380, createButton = 908, backButton = 370, spinner = 277;
inline constexpr double navigateSound = 8, confirmSound = 29, backSound = 6;
}  // namespace art

double w(double s) { return gm::sprite_get_width(s); }
double h(double s) { return gm::sprite_get_height(s); }

}  // namespace

// Draws the page and handles its input in one pass. Selection numbers run 1 to 4 for the fields, 5
// for back and 6 for create, and the drawing, the buttons and the key handling all rely on that
// numbering.
void menuHandleCreateAccount(objMainMenu& menu) {
  const DrawColourGuard drawColour(gm::c_white, 1);
  const double cx = gm::round(builderView.viewX + builderView.builderViewWidth / 2),
               cy = gm::round(builderView.viewY + builderView.builderViewHeight / 2);
  gm::draw_sprite(art::backdrop, 0, cx, cy);

  // Both flags are taken once at the start. A request or message that begins further down does not
  // change them until the next call, so the rest of this pass works with one consistent state.
  const bool requestRunning = gm::instance_exists<objAPICommunicator>();
  const bool usable =
      !requestRunning && !gm::instance_exists<objMenuMessage>() && !gm::instance_exists<objMessageBox>();
  if (Value(menu.selection) == Value(0)) menu.selection = 1;

  // The panel's corner follows from the sprite's origin, and right and bottom are the last pixels
  // inside it. With a width of 100, an origin at 50 and cx at 200, left is 150 and right is 249.
  const double left = gm::round(cx - gm::sprite_get_xoffset(art::panel));
  const double right = left + w(art::panel) - 1;
  const double top = gm::round(cy - gm::sprite_get_yoffset(art::panel));
  const double bottom = top + h(art::panel) - 1;
  gm::draw_sprite(art::panel, 0, cx, cy);

  // Header.
  const Value icon = menu.headerIcon.arrayLength() > static_cast<std::size_t>(menu.menuPhase)
                         ? menu.headerIcon.at(static_cast<std::size_t>(menu.menuPhase))
                         : Value(-4);
  const Value title = menu.headerName.arrayLength() > static_cast<std::size_t>(menu.menuPhase)
                          ? menu.headerName.at(static_cast<std::size_t>(menu.menuPhase))
                          : Value("");
  const double hx = left + 75, hy = top + 80;
  double titleX = hx;
  // The title moves right only if an icon is drawn: a 64 pixel wide icon shifts it by 76. With -4,
  // or a value that is not a number, it starts at hx itself.
  if (icon.isNumber() && icon != Value(-4)) {
    gm::draw_sprite(icon.asReal(), 0, hx, hy);
    titleX += w(icon.asReal()) + 12;
  }
  gm::draw_set_font(textState.fontBoldGiant);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  drawTextCustom(titleX, hy, title.isString() ? title.asString() : gm::string(title));
  gm::draw_set_valign(gm::fa_top);

  gm::draw_sprite(art::divider, 0, cx, top + 115);

  // Error box.
  const double n = static_cast<double>(menu.accountErrors.arrayLength());
  if (n > 0) {
    // The box grows by a fifth of its height for each error after the first, so three errors give
    // a scale of 1.4. The text is centred with the same scale and therefore stays in the middle.
    const double ey = bottom + 40, yScale = 1 + (n - 1) * 0.2;
    gm::draw_sprite_ext(art::errorBox, 0, cx, ey, 1, yScale, 0, gm::c_white, 1);
    const double keep = gm::draw_get_colour();
    gm::draw_set_font(textState.fontBold);
    gm::draw_set_colour(menu.errorColBright);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    drawTextCustom(cx, gm::round(ey + h(art::errorBox) * yScale / 2),
                   accountGetErrorString(menu.accountErrors));
    gm::draw_set_colour(keep);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
  }

  // Content band: the icon and two columns of fields.
  const double contentWidth = w(art::iconFrame) + 2 * 40 + 2 * 250;
  // Icon and columns are centred as one block. With a 200 pixel icon frame the block is 200 + 80 +
  // 500 = 780 wide, which puts the icon's centre at cx - 290, the columns at cx - 150 and cx +
  // 140, and the right end at cx + 390.
  const double ix = gm::round(cx - contentWidth / 2 + w(art::iconFrame) / 2);
  const double iy = gm::round(top + 115 + 230.0 / 2);
  gm::draw_sprite(art::divider, 0, cx, top + 115 + 230);
  gm::draw_sprite(art::iconFrame, 0, ix, iy);
  const double il = ix - gm::sprite_get_xoffset(art::icons), it = iy - gm::sprite_get_yoffset(art::icons);
  // A translucent black rectangle of the icon's size, shifted by 4 pixels, serves as its shadow
  // and so has to be drawn before the icon. Alpha and colour are set back afterwards because they
  // would carry over to later drawing.
  gm::draw_set_colour(gm::c_black);
  gm::draw_set_alpha(0.6);
  gm::draw_rectangle(il + 4, it + 4, il + w(art::icons) + 3, it + h(art::icons) + 3, false);
  gm::draw_set_alpha(1);
  gm::draw_set_colour(gm::c_white);
  gm::draw_sprite(art::icons, localProfile.profileIcon, ix, iy);

  gm::draw_set_font(textState.font);
  const double lineHeight = gm::font_get_size(gm::draw_get_font()) + 8;
  const double fieldHeight = h(art::field);
  const double blockHeight = 2 * lineHeight + 2 * fieldHeight + 16;
  const double column1 = gm::round(cx - contentWidth / 2 + w(art::iconFrame) + 40),
               column2 = column1 + 250 + 40;
  const double blockTop = gm::round(cy - blockHeight / 2);
  // The text may use the field's width less 8 pixels of padding on both sides and the cursor's
  // width. A 4 pixel cursor leaves 230 of the 250.
  const double widest = 250 - 2 * 8 - gm::string_width("|");

  // labels, flags and texts are parallel arrays, so a reordering has to be made in all three, and
  // in the k >= 2 tests that mark the two password fields.
  const std::string labels[4] = {tr("username"), tr("email"), tr("password"),
                                 tr("createAccountRepeatPassword")};
  const bool flags[4] = {usernameContainsError(menu), emailContainsError(menu), passwordContainsError(menu),
                         repeatPasswordContainsError(menu)};
  // These point at the live profile and session strings, so typing changes them at once and not
  // only on submission.
  std::string* texts[4] = {&localProfile.profileName, &serverSession.email, &serverSession.password,
                           &menu.repeatPasswordString};
  for (int i = 1; i <= 4; ++i) {
    const int k = i - 1;
    // Fields fill row by row: even k is the left column, and the integer division k / 2 gives the
    // row. For k = 3 that is the right column of the second row.
    const double x = k % 2 == 0 ? column1 : column2;
    const double labelY = blockTop + (k / 2) * (lineHeight + fieldHeight + 16);
    gm::draw_set_font(textState.font);
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
    gm::draw_text(x, labelY, labels[k]);
    const double fieldY = labelY + lineHeight;
    std::string& text = *texts[k];
    if (k < 2) {
      setFontAuto(textState.font, text);
    } else {
      gm::draw_set_font(textState.font);
    }
    const InputFieldState r =
        drawInputField(x, fieldY, 250, widest, 8, Value(menu.selection) == Value(i), text, "",
                       menu.prevKeyboardString, menu.backspaceTimer, k >= 2, menu.drawMenuVerticalLine,
                       menu.menuVerticalLineTimer, usable, flags[k], Value());
    // The four fields share one set of cursor and keyboard state. What one call returns is stored
    // before the next field is drawn, so the state passes through all of them in turn.
    menu.prevKeyboardString = r.prevKeyboardString;
    menu.backspaceTimer = r.backspaceTimer;
    menu.drawMenuVerticalLine = r.drawVerticalLine;
    menu.menuVerticalLineTimer = r.verticalLineTimer;
    if (r.selected && usable) menu.selection = i;
    text = r.str;
  }

  // Buttons: create, then back to its left.
  bool pressed = false;
  double bx = right - 30;
  const double by = bottom - gm::round(h(art::createButton) / 2) - 20;
  // Goes from right to left, create first. The step is 40 less than the sprite's width, so the two
  // sprites overlap; the click areas leave out half a button height at both ends. At 300 by 80,
  // back is clickable up to its pixel 259 and create begins at 300 on the same scale.
  for (int j = 1; j >= 0; --j) {
    bx -= w(art::createButton) - 40;
    const double index = 5 + j;
    const bool hovered =
        menu.usingMouse && mouseInsideSection(bx + h(art::createButton) / 2, by,
                                              bx + w(art::createButton) - h(art::createButton) / 2 - 1,
                                              by + h(art::createButton) - 1);
    const bool waiting = requestRunning && j == 1;
    // Frame 0 is idle and 1 highlighted; a waiting create button uses 2 and 3 in the same way.
    const double frame = (waiting ? 2 : 0) + (hovered || Value(menu.selection) == Value(index) ? 1 : 0);
    gm::draw_sprite(j == 1 ? art::createButton : art::backButton, frame, bx, by);
    // While a request runs, create shows the spinner and skips its input handling, so it cannot
    // send a second sign-up. Back has no such condition and can still leave the page.
    if (waiting) {
      drawMenuSpinner(menu, art::spinner, bx + 116, by + 38);
      continue;
    }
    if ((hovered && gm::mouse_check_button(gm::mb_left)) ||
        (Value(menu.selection) == Value(index) && gm::keyboard_check_pressed(gm::vk_enter))) {
      // Marks the press as handled. Otherwise an Enter on create would submit here and again in
      // the Enter block at the end of the same pass.
      pressed = true;
      menu.selection = index;
      if (j == 1) {
        playSFX(art::confirmSound);
        submitAccount(menu);
      } else {
        menu.menuGoBack();
      }
    }
  }

  // The six positions form a grid of two columns and three rows. Tab goes through them in order
  // and from 6 to 1. Up and down move by a row and keep the column: down from 5 gives 7, which
  // wraps to 1, and up from 2 gives 0, which wraps to 6. Left and right both switch to the other
  // column.
  if (usable) {
    double& s = menu.selection;
    if (gm::keyboard_check_pressed(gm::vk_tab)) {
      playSFX(art::navigateSound);
      s += 1;
      if (s > 6) s = 1;
    } else if (gm::keyboard_check_pressed(gm::vk_down)) {
      playSFX(art::navigateSound);
      s += 2;
      if (s > 6) s -= 6;
    } else if (gm::keyboard_check_pressed(gm::vk_up)) {
      playSFX(art::navigateSound);
      s -= 2;
      if (s < 1) s += 6;
    } else if (gm::keyboard_check_pressed(gm::vk_right) || gm::keyboard_check_pressed(gm::vk_left)) {
      playSFX(art::navigateSound);
      s += std::fmod(s, 2.0) == 0 ? -1 : 1;
    }
  }

  if (gm::keyboard_check_pressed(gm::vk_enter) && usable && !pressed) {
    // Enter on back is normally handled in the button loop. This branch applies when a navigation
    // key in the same pass has just moved the selection to 5, for example Tab from 4. Enter from a
    // field takes the other branch and submits the form.
    if (Value(menu.selection) == Value(5)) {
      menu.menuGoBack();
    } else {
      // The confirm sound is left out while the back sound is still playing; the submission goes
      // ahead regardless.
      if (!gm::audio_is_playing(art::backSound)) playSFX(art::confirmSound);
      menu.selection = 6;
      submitAccount(menu);
    }
  }
  if (gm::keyboard_check_pressed(gm::vk_escape) && usable) menu.menuGoBack();
}

}  // namespace morvick
