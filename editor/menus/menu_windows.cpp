// The window types of the menu pages: the large and medium windows with
// their header and back button, the blank type of the account dialogs, and
// the older large window that flies in.
#include "editor/builder/builder_message.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/common/draw_colour_guard.h"
#include "editor/common/settings_values.h"
#include "editor/menus/account_pages.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/service/obj_api_communicator.h"
#include "editor/text/font_choice.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/surface.h"

namespace morvick {
namespace {

using V = gm::Value;
using menu_art::kBackdropSprite;
using menu_art::kLargeWindowSprite;

constexpr double kLargeDivider = 94, kLargeBackButton = 678;
constexpr double kMediumWindow = 936, kMediumDivider = 475, kMediumBackButton = 456;
// The older window, and its back button (origin at its top left corner).
constexpr double kOldWindow = 830, kOldBackButton = 831;

// Both dialog types count. The large and medium windows then leave Escape alone, so that one key
// press does not also act on the menu behind the dialog.
bool messageOpen() { return gm::instance_exists<objMessageBox>() || gm::instance_exists<objMenuMessage>(); }

struct WindowPoint {
  double x, y, left, top;
};

// Backdrop at the view's centre, then the window at the centre moved by the
// window offsets.
WindowPoint drawWindow(double sprite, double xOffset, double yOffset) {
  gm::draw_sprite(kBackdropSprite, 0, gm::round(builderView.viewX + builderView.builderViewWidth / 2),
                  gm::round(builderView.viewY + builderView.builderViewHeight / 2));
  WindowPoint w;
  // The offsets are added before rounding. With the view's centre at (640, 360) and a sprite
  // origin of (450, 300), zero offsets give left 190 and top 60.
  w.x = gm::round(builderView.viewX + builderView.builderViewWidth / 2 + xOffset);
  w.y = gm::round(builderView.viewY + builderView.builderViewHeight / 2 + yOffset);
  w.left = gm::round(w.x - gm::sprite_get_xoffset(sprite));
  w.top = gm::round(w.y - gm::sprite_get_yoffset(sprite));
  gm::draw_sprite_ext(sprite, 0, w.x, w.y, 1, 1, 0, gm::c_white, 1);
  return w;
}

}  // namespace

// Looks up title and icon by the current phase and puts the icon at (iconX, iconY) from the
// window's corner. The page that follows inherits the font, white and left alignment set here.
void objMainMenu::windowHeader(double left, double top, double iconX, double iconY) {
  const V title = menu_art::elementOr(headerName, menuPhase),
          icon = menu_art::elementOr(headerIcon, menuPhase);
  double titleX = left + iconX;
  // An entry that is not a number, or is -4, means no icon; the title then takes the icon's place
  // instead of starting 12 pixels after it.
  if (icon.isNumber() && V(icon) != V(-4)) {
    gm::draw_sprite(icon.asReal(), 0, left + iconX, top + iconY);
    titleX += gm::sprite_get_width(icon.asReal()) + 12;
  }
  gm::draw_set_font(textState.fontBoldGiant);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  drawTextCustom(titleX, top + iconY, gm::string(title));
  gm::draw_set_valign(gm::fa_top);
}

// The box follows from the sprite's origin and ends on its last pixel: 48 wide with origin 24, at
// x = 1050, it covers 1026 to 1073. With mayHover false the button is drawn idle and a click is
// not reported. Going back is left to the caller.
bool objMainMenu::backButton(double sprite, double x, double y, bool mayHover) {
  const double x1 = x - gm::sprite_get_xoffset(sprite), y1 = y - gm::sprite_get_yoffset(sprite);
  const bool over = mayHover && mouseInsideSection(x1, y1, x1 + gm::sprite_get_width(sprite) - 1,
                                                   y1 + gm::sprite_get_height(sprite) - 1);
  gm::draw_sprite(sprite, over ? 1 : 0, x, y);
  return over && gm::mouse_check_button_pressed(gm::mb_left);
}

// Draws from back to front, then looks at Escape, so the key acts on whatever the back button and
// the page have left in menuPhase and chunkCardOpen.
void objMainMenu::menuHandleLargeWindow() {
  const DrawColourGuard colour(gm::c_white, 1);
  const WindowPoint w = drawWindow(kLargeWindowSprite, windowXOffset, windowYOffset);
  windowHeader(w.left, w.top, 50, 50);
  gm::draw_sprite(kLargeDivider, 0, w.x, w.top + 80);
  // While a chunk card is open only Escape leaves it.
  if (backButton(kLargeBackButton, w.left + gm::sprite_get_width(kLargeWindowSprite) - 40, w.top + 35,
                 !chunkCardOpen))
    menuGoBack();
  // menuPhase is read after the back button: a click that leads to another phase of this window
  // runs that phase's page in the same step, and one that leads elsewhere runs none.
  if (V(menuPhase) == V(phase::loadChunk)) {
    // The list gets no input while the card is open, and the card is drawn after it to lie on top.
    // For w.y = 360 the list is placed at 360 + 40 - 10 = 390.
    menuPages.loadChunk(*this, w.x, gm::round(w.y + 80.0 / 2) - 10, levelList, 4, 3, 0, 1, !chunkCardOpen);
    if (chunkCardOpen) menuPages.chunkCard(*this, 0, w.x, w.y, 80);
  } else if (V(menuPhase) == V(phase::browseChunks)) {
    menuPages.browseChunks(*this, w.x, w.y, 80);
  }
  if (gm::keyboard_check_pressed(gm::vk_escape) && !messageOpen()) {
    // The first Escape closes the card and hands the list its input back; it takes a second one to
    // leave the phase.
    if (chunkCardOpen) {
      playSFX(menu_art::kBackSound);
      chunkCardOpen = false;
      canUseLevelList = true;
    } else {
      menuGoBack();
    }
  }
}

void objMainMenu::menuHandleMediumWindow() {
  const DrawColourGuard colour(gm::c_white, 1);
  const WindowPoint w = drawWindow(kMediumWindow, windowXOffset, windowYOffset);
  windowHeader(w.left, w.top, 75, 80);
  gm::draw_sprite(kMediumDivider, 0, w.x, w.top + 115);
  if (backButton(kMediumBackButton, w.left + gm::sprite_get_width(kMediumWindow) - 48, w.top + 48, true))
    menuGoBack();
  if (V(menuPhase) == V(phase::myAccount)) menuPages.myAccount(*this, w.x, w.y, 115);
  // A request under way keeps the account page open.
  if (gm::keyboard_check_pressed(gm::vk_escape) && !messageOpen() &&
      !(V(menuPhase) == V(phase::myAccount) && gm::instance_exists<objAPICommunicator>()))
    menuGoBack();
}

void objMainMenu::menuHandleBlank() {
  const DrawColourGuard colour(gm::c_white, 1);
  const V p(menuPhase);
  if (p == V(phase::loginOrRegister)) {
    menuPages.loginOrRegister(*this);
  } else if (p == V(phase::validateEmail)) {
    menuPages.validateEmail(*this);
  } else if (p == V(phase::validateEmailEnterPassword)) {
    menuPages.validateEmailEnterPassword(*this);
  } else if (p == V(phase::resendValidationEmail)) {
    menuPages.resendValidationEmail(*this);
  } else if (p == V(phase::login)) {
    menuPages.login(*this);
  }
  // The pages of this type are menu messages, so Escape counts while one is open.
  if (!gm::keyboard_check_pressed(gm::vk_escape)) return;
  // Read afresh, as the page just run may have changed the phase. In loginOrRegister Escape has no
  // effect here.
  const V now(menuPhase);
  if (now == V(phase::validateEmailEnterPassword)) {
    // Gives up the pending validation: the next start is a first start.
    cancelEmailValidation(*this);
  } else if (now != V(phase::loginOrRegister)) {
    menuGoBack();
    destroyMenuMessage();
  }
}

// Moves the window one step, then its scale, then draws it with the page. The move has two stages;
// the end of the first starts the scale, which in turn starts the fade-in. A stage hands over by
// raising its phase number.
void objMainMenu::menuHandleLargeWindowOld() {
  const DrawColourGuard colour(gm::c_white, 1);
  if (V(largeWindowMovePhase) == V(0)) {
    const double target = gm::round(builderView.viewY + builderView.builderViewHeight / 2) - 35;
    const double d = target - largeWindowY;
    // The share of the distance slows the window down near its target, and the fixed 7 makes sure
    // that it gets there: 100 pixels away it moves 37. Within 7 pixels it is set on the target, 35
    // above the centre.
    largeWindowY += gm::sign(d) * 7 + d * 0.3;
    if (V(gm::abs(target - largeWindowY) - 7) <= V(0)) {
      largeWindowY = target;
      largeWindowMovePhase = 1;
      largeWindowScalePhase = 1;
    }
  } else if (V(largeWindowMovePhase) == V(1)) {
    const double target = gm::round(builderView.viewY + builderView.builderViewHeight / 2);
    const double d = target - largeWindowY;
    largeWindowY += gm::sign(d) * 3 + d * 0.15;
    if (V(gm::abs(target - largeWindowY) - 3) <= V(0)) {
      largeWindowY = target;
      largeWindowMovePhase = 2;
    }
  }
  // Width and height scales add up to 2 throughout, since what one gains the other loses: 0.925 by
  // 1.075 in flight, the reverse at the peak, then 1 by 1.
  constexpr double s = 1.075;
  const V scalePhase(largeWindowScalePhase);
  if (scalePhase == V(0)) {
    largeWindowYScale = s;
    largeWindowXScale = 2 - s;
  } else if (scalePhase == V(1)) {
    const double d = s - largeWindowXScale, inc = gm::sign(d) * 0.015 + d * 0.35;
    largeWindowXScale += inc;
    largeWindowYScale -= inc;
    if (V(gm::abs(s - largeWindowXScale) - 0.015) <= V(0)) {
      largeWindowXScale = s;
      largeWindowYScale = 2 - s;
      largeWindowScalePhase = 2;
    }
  } else if (scalePhase == V(2)) {
    const double d = 1 - largeWindowXScale, inc = gm::sign(d) * 0.01 + d * 0.23;
    largeWindowXScale += inc;
    largeWindowYScale -= inc;
    if (V(gm::abs(1 - largeWindowXScale) - 0.01) <= V(0)) {
      largeWindowXScale = largeWindowYScale = 1;
      largeWindowScalePhase = 3;
    }
  } else if (scalePhase == V(3)) {
    largeWindowTextAlpha += 0.2;
    if (V(largeWindowTextAlpha) >= V(1)) {
      largeWindowTextAlpha = 1;
      largeWindowScalePhase = 4;
    }
  }

  // Everything is placed from the window's size at rest.
  const double window = kOldWindow;
  const double cx = gm::round(builderView.viewX + builderView.builderViewWidth / 2),
               cy = gm::round(largeWindowY);
  const double left = gm::round(cx - gm::sprite_get_xoffset(window) * menuScale);
  const double top = gm::round(cy - gm::sprite_get_yoffset(window) * menuScale);
  const double sideTop = gm::round(top + 48 * menuScale);
  gm::draw_sprite_ext(window, 0, cx, cy, menuScale * largeWindowXScale, menuScale * largeWindowYScale, 0,
                      gm::c_white, 1);
  gm::draw_set_alpha(largeWindowTextAlpha);

  const std::string title = gm::string(menu_art::elementOr(headerName, menuPhase));
  const double titleY = gm::round(top + 104 * menuScale / 2) + 1;
  gm::draw_set_font(textState.fontBig);
  // Surfaces can be lost in GameMaker, so the title is drawn only while its surface exists. The
  // outline width is taken off because the surface begins that far to the left of and above the
  // text.
  const V surface = menu_art::elementOr(outlinedTextSurfaces, 0);
  if (surface.isNumber() && gm::surface_exists(surface.asReal()))
    gm::draw_surface(surface.asReal(), cx - gm::round(gm::string_width(title) / 2) - outlinedTextOutlineWidth,
                     titleY - gm::round(gm::string_height(title) / 2) - outlinedTextOutlineWidth);

  if (V(menuPhase) == V(phase::createChunk))
    menuPages.chunkCreation(*this, cx, cy);
  else if (V(menuPhase) == V(phase::loadChunkOld))
    menuPages.loadChunkOld(*this, cx, cy);

  const double w = gm::sprite_get_width(kOldBackButton), h = gm::sprite_get_height(kOldBackButton);
  const double bx = gm::round(left - w * menuScale - 8), by = sideTop;
  double frame = 0;
  // The button answers to the mouse once the fade-in is over, though it is drawn from the first
  // step.
  if (V(largeWindowTextAlpha) >= V(1) &&
      mouseInsideSection(bx, by, bx + w * menuScale - 1, by + h * menuScale - 1)) {
    frame = 1;
    if (gm::mouse_check_button_pressed(gm::mb_left)) menuGoBack();
  }
  gm::draw_sprite_ext(kOldBackButton, frame, bx, by, menuScale, menuScale, 0, gm::c_white,
                      largeWindowTextAlpha);
  // Escape works from the first step. Together with a click on the button it goes back twice, as
  // both calls are made.
  if (gm::keyboard_check_pressed(gm::vk_escape)) menuGoBack();
}

}  // namespace morvick
