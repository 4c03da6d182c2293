// The main menu's page: a picture over a column of large buttons with a
// pulsing glow on the selected one.
#include <vector>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/surface.h"

namespace morvick {
namespace {

constexpr double kPicture = 826, kPlate = 828, kGlow = 829;

using V = gm::Value;

}  // namespace

void objMainMenu::menuHandleNormal() {
  const V buttons = menu_art::elementOr(buttonNames, menuPhase);
  const double count = buttons.isArray() ? static_cast<double>(buttons.arrayLength()) : 0;
  if (count == 0) return;  // no buttons: nothing to show or choose
  const double startSelection = selection;

  const double pictureXScale = menuScale * 0.97, pictureYScale = menuScale * 0.97 * 0.94;
  const double pictureX =
      gm::round(builderView.viewX + 50 + gm::sprite_get_xoffset(kPicture) * pictureXScale);
  const double pictureY = gm::round(builderView.viewY + builderView.builderViewHeight / 2 - 310 +
                                    gm::sprite_get_yoffset(kPicture) * pictureYScale);
  gm::draw_sprite_ext(kPicture, 0, pictureX, pictureY, pictureXScale, pictureYScale, 0, gm::c_white, 1);

  const double scale = menuScale * 1.15;
  const double columnX = pictureX + 10;
  const double firstY = pictureY + gm::sprite_get_height(kPicture) * menuScale +
                        gm::sprite_get_yoffset(kPlate) * menuScale + 40;
  const double spacing = gm::sprite_get_height(kPlate) * menuScale + 16;
  std::vector<double> buttonY(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < buttonY.size(); ++i) buttonY[i] = firstY + static_cast<double>(i) * spacing;
  const double plateW = gm::sprite_get_width(kPlate), plateH = gm::sprite_get_height(kPlate);
  const double plateXo = gm::sprite_get_xoffset(kPlate), plateYo = gm::sprite_get_yoffset(kPlate);

  for (std::size_t b = 0; b < buttonY.size(); ++b) {
    const double i = static_cast<double>(b), y = buttonY[b];
    if (usingMouse && canUseMenu &&
        mouseInsideSection(columnX - gm::ceil(plateXo * scale), y - gm::ceil(plateYo * scale),
                           columnX + gm::ceil((plateW - plateXo) * scale),
                           y + gm::ceil((plateH - plateYo) * scale))) {
      if (V(selection) != V(i)) playSFX(menu_art::kMoveSound);
      selection = i;
      if (gm::mouse_check_button_pressed(gm::mb_left)) {
        playSFX(menu_art::kConfirmSound);
        menuSelectButton(menuPhase, selection);
      }
    }
    const bool selected = V(selection) == V(i);
    const bool faded = V(buttonHoverAlpha) >= V(1);
    gm::draw_sprite_ext(kPlate, selected && faded ? 1 : 0, columnX, y, scale, scale, 0, gm::c_white, 1);
    if (selected && !faded) {
      gm::draw_sprite_ext(kPlate, 1, columnX, y, scale, scale, 0, gm::c_white, buttonHoverAlpha);
      buttonHoverAlpha += 0.2;
    }
    gm::draw_set_font(textState.fontBig);
    const V entry = buttons.at(b);
    const std::string text = gm::string(entry.isMethod() ? entry() : entry);
    const double labelX = columnX - gm::round(gm::string_width(text) / 2) - outlinedTextOutlineWidth;
    const double labelY = y - gm::round(gm::string_height(text) / 2) - outlinedTextOutlineWidth;
    const V surface = menu_art::elementOr(selected ? outlinedTextSelectedSurfaces : outlinedTextSurfaces, i);
    if (surface.isNumber() && gm::surface_exists(surface.asReal()))
      gm::draw_surface(surface.asReal(), labelX, labelY);
  }

  const double target = buttonHighlightAlphaIncrease ? buttonHighlightAlphaMax : buttonHighlightAlphaMin;
  const double d = target - buttonHighlightAlpha;
  buttonHighlightAlpha += d * 0.02 + gm::sign(d) * 0.004;
  if (buttonHighlightAlphaIncrease && V(buttonHighlightAlpha) >= V(buttonHighlightAlphaMax)) {
    buttonHighlightAlpha = buttonHighlightAlphaMax;
    buttonHighlightAlphaIncrease = false;
  } else if (!buttonHighlightAlphaIncrease && V(buttonHighlightAlpha) <= V(buttonHighlightAlphaMin)) {
    buttonHighlightAlpha = buttonHighlightAlphaMin;
    buttonHighlightAlphaIncrease = true;
  }
  if (V(buttonHighlightSizeMultiplier) > V(1))
    buttonHighlightSizeMultiplier = std::max(buttonHighlightSizeMultiplier - 0.1, 1.0);

  // The glow sits on the selection as it stands now; a selection outside the
  // list (left by an action) has no button to glow on.
  const double glowScale = menuScale * buttonHighlightSizeMultiplier;
  if (selection >= 0 && selection < count) {
    const double blend = gm::gpu_get_blendmode();
    gm::gpu_set_blendmode(gm::bm_add);
    gm::draw_sprite_ext(kGlow, 0, columnX, buttonY[static_cast<std::size_t>(selection)], glowScale, glowScale,
                        0, gm::c_white, buttonHighlightAlpha);
    gm::gpu_set_blendmode(blend);
  }

  if (canUseMenu) {
    if (gm::keyboard_check_pressed(gm::vk_up)) {
      playSFX(menu_art::kMoveSound);
      selection -= 1;
      if (V(selection) < V(0)) selection += count;
    } else if (gm::keyboard_check_pressed(gm::vk_down)) {
      playSFX(menu_art::kMoveSound);
      selection = gm::mod_(selection + 1, count);
    }
  }
  if (V(selection) != V(startSelection)) {
    buttonHighlightSizeMultiplier = 1.5;
    buttonHighlightAlpha = 1;
    buttonHighlightAlphaIncrease = false;
    buttonHoverAlpha = 0;
  }
  if (gm::keyboard_check_pressed(gm::vk_enter) && canUseMenu) {
    playSFX(menu_art::kConfirmSound);
    menuSelectButton(menuPhase, selection);
  }
}

}  // namespace morvick
