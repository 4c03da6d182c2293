// The chunk card page: one pass per frame that draws the card and takes its
// input, section after section, each seeing what the earlier ones changed.
#include <cmath>
#include <string>

#include "editor/builder/builder_message.h"
#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/menus/chunk_card.h"
#include "editor/menus/chunk_list_text.h"
#include "editor/menus/load_chunk.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/text/font_choice.h"
#include "editor/text/language.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/maths.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"

namespace morvick {

using gm::Value;
namespace art = card_art;

namespace {

// The values one frame of the card page works out and its sections share.
struct ChunkCardFrame {
  bool fromBrowser = false;
  double cardY = 0;
  // The card takes input at all; the gate adds that no control has taken
  // this frame's choice yet (false in the frame that opened the card).
  bool cardUsable = false, inputGateOpen = false;
  double savedColour = 0, savedAlpha = 1;
  double cardSprite = 0, cardWidth = 0, cardHeight = 0;
  double cardLeft = 0, cardTop = 0, cardRight = 0, cardBottom = 0;  // inclusive
  double contentLeft = 0, titleY = 0, titleMaxWidth = 0, titleMaxHeight = 0, closeX = 0, closeY = 0;
  gm::Value buttonList;
  double buttonCount = 0;
  double authorPanelX = 0, authorPanelY = 0;
};

// The chunk's name or the author's, wrapped to the title's width and cut
// after two lines of the small font, in the font it fits.
struct TitleLine {
  std::string text;
  double width = 0, height = 0;
};

TitleLine titleLine(const std::string& name, const ChunkCardFrame& f) {
  const std::string text = shownName(name);
  setFontAuto(textState.fontBoldBig, text);
  if (gm::string_width(text) > f.titleMaxWidth) setFontAuto(textState.fontBold, text);
  TitleLine line;
  line.text = getTextShortened(getTextAuto(text, f.titleMaxWidth), false, f.titleMaxHeight);
  line.width = gm::string_width(line.text);
  line.height = gm::string_height(line.text);
  return line;
}

bool lineHovered(double x, double y, const TitleLine& line) {
  return mouseInsideSection(x, y - line.height / 2, x + line.width, y + line.height / 2);
}

// The title lines, the close control and the button list of the mode shown.
void titleLines(objMainMenu& m, ChunkCardFrame& f) {
  f.contentLeft = f.cardLeft + art::kContentInset;
  f.titleY = f.cardTop + art::kTitleFromTop;
  gm::draw_set_font(textState.fontBold);
  setFontAuto(textState.fontBold, shownName(m.chunkCardName));
  f.titleMaxWidth = gm::sprite_get_width(art::kTitleMeasure) - gm::sprite_get_height(art::kTitleMeasure) -
                    art::kTitleMargin;
  f.titleMaxHeight = gm::string_height("M\nM");

  const TitleLine name = titleLine(m.chunkCardName, f);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  const bool nameHovered = lineHovered(f.contentLeft, f.titleY, name);
  if (f.fromBrowser && m.chunkCardIsAuthor && nameHovered) {
    gm::draw_set_colour(m.yellowColBright);
    gm::draw_set_alpha(1);
  } else {
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_alpha(m.chunkCardIsAuthor ? art::kDimmedAlpha : 1);
  }
  drawTextCustom(f.contentLeft, f.titleY, name.text);
  gm::draw_set_colour(gm::c_white);
  if (f.fromBrowser && m.chunkCardIsAuthor && nameHovered && gm::mouse_check_button_pressed(gm::mb_left)) {
    playSFX(art::kClickSound);
    m.chunkCardIsAuthor = false;
  }

  const double separatorX = f.contentLeft + name.width + art::kTitleGap;
  const double separatorY = f.titleY + (usesNonASCIILanguage() ? -1 : 5);
  gm::draw_set_font(textState.fontBoldBig);
  gm::draw_set_alpha(art::kDimmedAlpha);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_text(separatorX, separatorY, "\\");

  const double authorX = separatorX + gm::string_width("\\") + art::kTitleGap, authorY = f.titleY;
  const TitleLine author = titleLine(m.chunkCardAuthor, f);
  gm::draw_set_halign(gm::fa_left);
  const bool authorHovered = lineHovered(authorX, authorY, author);
  if (f.fromBrowser && !m.chunkCardIsAuthor && authorHovered) {
    gm::draw_set_colour(m.yellowColBright);
    gm::draw_set_alpha(1);
  } else {
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_alpha(m.chunkCardIsAuthor ? 1 : art::kDimmedAlpha);
  }
  drawTextCustom(authorX, authorY, author.text);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  gm::draw_set_valign(gm::fa_top);
  if (f.fromBrowser && !m.chunkCardIsAuthor && authorHovered && gm::mouse_check_button_pressed(gm::mb_left)) {
    chunkCardSwitchToAuthor();
    playSFX(art::kClickSound);
  }

  f.closeX = f.cardRight - art::kCloseInset;
  f.closeY = f.cardTop + art::kCloseInset;
  const double closeLeft = f.closeX - gm::sprite_get_xoffset(art::kCloseControl),
               closeTop = f.closeY - gm::sprite_get_yoffset(art::kCloseControl);
  const bool closeHovered =
      f.inputGateOpen &&
      mouseInsideSection(closeLeft, closeTop, closeLeft + gm::sprite_get_width(art::kCloseControl) - 1,
                         closeTop + gm::sprite_get_height(art::kCloseControl) - 1);
  gm::draw_sprite(art::kCloseControl, closeHovered ? 1 : 0, f.closeX, f.closeY);
  if (closeHovered && gm::mouse_check_button_pressed(gm::mb_left)) {
    playSFX(art::kCloseSound);
    m.chunkCardOpen = false;
    m.canUseLevelList = true;
  }

  // Read after the title links: a switch in this frame already picks the new mode's buttons.
  f.buttonList = m.chunkCardIsAuthor ? m.userCardButtons : m.chunkCardButtons;
  f.buttonCount = f.buttonList.isArray() ? static_cast<double>(f.buttonList.arrayLength()) : 0;
}

// The box the chunk's picture is shown in, against which the details column
// lays itself out.
struct ThumbnailBox {
  double left = 0, top = 0, width = 0, height = 0, centreX = 0, centreY = 0;
  bool loading = false;
};

ThumbnailBox thumbnail(objMainMenu& m, const ChunkCardFrame& f) {
  const double shown = m.chunkCardThumbnail;
  const double picture = shown < 0 ? art::kThumbnailPlaceholder : shown;
  ThumbnailBox box;
  box.width = gm::sprite_get_width(art::kThumbnailPlaceholder);
  box.height = gm::sprite_get_height(art::kThumbnailPlaceholder);
  box.left = f.contentLeft;
  box.centreX = box.left + gm::round(box.width / 2);
  box.centreY = f.cardY;
  box.top = box.centreY - gm::round(box.height / 2);
  if (shown == -2) {
    box.loading = true;
    drawMenuSpinner(m, art::kSpinner, box.centreX, box.centreY);
    // The download writes the finished picture into the entry the card was
    // opened from; the card takes it over from there and shows it next frame.
    const Value& map = m.chunkCardDataMap;
    if (map.isNumber() && gm::mapFromHandle(map.asReal()) && gm::ds_map_exists(map.asReal(), "thumbnail")) {
      const Value slot = gm::ds_map_find_value(map.asReal(), "thumbnail");
      if (slot != Value(-2)) m.chunkCardThumbnail = slot.isNumber() ? slot.asReal() : -1;
    }
    return box;
  }
  gm::draw_sprite(picture, 0, box.centreX - gm::round(gm::sprite_get_width(picture) / 2),
                  box.centreY - gm::round(gm::sprite_get_height(picture) / 2));
  gm::draw_sprite(art::kThumbnailFrame, 0, box.centreX, box.centreY);
  return box;
}

// The download count in the picture's lower-left corner.
void playsOverlay(const objMainMenu& m, const ThumbnailBox& box) {
  const double anchorX = box.left + 1, anchorY = box.top + box.height - 2;
  gm::draw_sprite(art::kPlaysBackdrop, 0, anchorX, anchorY);
  const double middleY = anchorY - gm::round(gm::sprite_get_height(art::kPlaysBackdrop) / 2);
  const double iconX = anchorX + 12;
  gm::draw_sprite(art::kPlaysIcon, 0, iconX, middleY + 1);
  const double textX = iconX + gm::sprite_get_width(art::kPlaysIcon) + 8;
  gm::draw_set_font(textState.fontBold);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);
  drawTextCustom(textX, middleY, getAbbreviatedNumberString(m.chunkCardPlays));
  gm::draw_set_valign(gm::fa_top);
}

// The details column right of the picture: where it starts, how its rows
// are measured, and where the first row begins.
struct DetailsColumn {
  double rowCount = 0, textHeight = 0, rowHeight = 0, x = 0, y = 0, width = 0;
};

constexpr double kRowPadding = 2, kRowSpacing = 20, kIDLineSpacing = 30;

// The verified badge, the column's layout and, on the online card, the ID
// line at the column's top.
DetailsColumn badgeAndIDLine(const objMainMenu& m, const ChunkCardFrame& f, const ThumbnailBox& box) {
  if (m.chunkCardVerified)
    gm::draw_sprite(art::kVerifiedBadge, 0, box.left + box.width - 1 - art::kBadgeInset,
                    box.top + art::kBadgeInset);
  gm::draw_set_font(textState.fontBoldBig);
  const bool idTwoLines = textState.language == 2 || textState.language == 6;
  DetailsColumn c;
  c.rowCount = f.fromBrowser ? 4 : 3;
  c.textHeight = gm::string_height("M");
  c.rowHeight = c.textHeight * 2 + kRowPadding;
  double height = c.rowHeight * c.rowCount + kRowSpacing * (c.rowCount - 1);
  // The ID line's room is counted in the rows' font, whatever font it is drawn in.
  const double idRoom =
      c.textHeight + kIDLineSpacing + (idTwoLines ? c.textHeight + gm::round(kIDLineSpacing / 2) : 0);
  if (f.fromBrowser) height += idRoom;
  c.x = box.left + box.width + (textState.language == 6 ? 42 : 60);
  c.y = box.centreY - std::ceil(height / 2);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  if (f.fromBrowser) {
    gm::draw_set_font(textState.fontBoldGiant);
    const std::string idText = getTranslation("chunkCardID") + (idTwoLines ? "\n" : " ") + m.chunkCardID;
    const double idX = c.x, idY = c.y;
    c.y += idRoom;
    gm::draw_set_colour(gm::c_white);
    drawTextCustom(idX, idY, idText);
  }
  c.width = f.closeX - c.x - 10;
  return c;
}

std::string themeRowText(double theme) {
  const double index = std::trunc(theme);
  if (!themeCatalogue.themeNameUpper.isArray() || index < 0 ||
      index >= static_cast<double>(themeCatalogue.themeNameUpper.arrayLength()))
    return "";
  return gm::string(themeCatalogue.themeNameUpper.at(static_cast<std::size_t>(index)));
}

std::string phaseRowText(double theme, const std::string& phase) {
  const double index = std::trunc(theme);
  if (themeCatalogue.phases.isArray() && index >= 0 &&
      index < static_cast<double>(themeCatalogue.phases.arrayLength())) {
    const Value map = themeCatalogue.phases.at(static_cast<std::size_t>(index));
    if (map.isNumber() && gm::mapFromHandle(map.asReal())) {
      const Value name = gm::ds_map_find_value(map.asReal(), phase);
      if (!name.isUndefined()) return gm::string_upper(gm::string(name));
    }
  }
  // A custom phase (empty ID) or one its theme does not know.
  return getTranslation("phaseCustom");
}

std::string difficultyRowText(double difficulty) {
  if (difficulty == 0) return getTranslation("chunkEasy");
  if (difficulty == 2) return getTranslation("chunkHard");
  return getTranslation("chunkNormal");
}

// Label and value of each detail; the local card has no date row.
void detailsRows(const objMainMenu& m, const ChunkCardFrame& f, const DetailsColumn& c) {
  for (double i = 0; i < c.rowCount; ++i) {
    const int kind = static_cast<int>(f.fromBrowser ? i : i + 1);
    std::string label, value;
    switch (kind) {
      case 0:
        label = getTranslation("chunkCardDate");
        value = m.chunkCardDate;
        break;
      case 1:
        label = getTranslation("chunkCardTheme");
        value = themeRowText(m.chunkCardTheme);
        break;
      case 2:
        label = getTranslation("chunkCardPhase");
        value = phaseRowText(m.chunkCardTheme, m.chunkCardPhase);
        break;
      default:
        label = getTranslation("chunkCardDifficulty");
        value = difficultyRowText(m.chunkCardDifficulty);
        break;
    }
    const double labelY = c.y + i * (c.rowHeight + kRowSpacing);
    const double valueY = labelY + c.textHeight + kRowPadding;
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_font(textState.fontBoldBig);
    drawTextCustom(c.x, labelY, label);
    gm::draw_set_colour(m.yellowColBright);
    setFontAutoSize(textState.fontBoldBig, textState.fontBold, value, c.width);
    drawTextCustom(c.x, valueY, value);
  }
  gm::draw_set_colour(gm::c_white);
}

}  // namespace

void menuHandleChunkCard(objMainMenu& m, bool fromBrowser, double cardX, double cardY, double) {
  ChunkCardFrame f;
  f.fromBrowser = fromBrowser;
  f.cardY = cardY;
  // The gate is fixed for the frame: the press that opened the card, or one
  // under a message, works none of the card's gated controls.
  f.cardUsable =
      m.canUseChunkCard && !gm::instance_exists<objMessageBox>() && !gm::instance_exists<objMenuMessage>();
  f.inputGateOpen = f.cardUsable && m.canSelectMenuButton;
  f.savedColour = gm::draw_get_colour();
  f.savedAlpha = gm::draw_get_alpha();
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_alpha(1);

  f.cardSprite = fromBrowser ? art::kOnlineCard : art::kLocalCard;
  f.cardWidth = gm::sprite_get_width(f.cardSprite);
  f.cardHeight = gm::sprite_get_height(f.cardSprite);
  f.cardLeft = cardX - gm::sprite_get_xoffset(f.cardSprite);
  f.cardTop = cardY - gm::sprite_get_yoffset(f.cardSprite);
  f.cardRight = f.cardLeft + f.cardWidth - 1;
  f.cardBottom = f.cardTop + f.cardHeight - 1;
  f.authorPanelX = cardX;
  f.authorPanelY = cardY + art::kAuthorPanelBelow;

  // Over the list under the card, as the window draws it over the view.
  gm::draw_sprite(art::kBackdrop, 0, gm::round(builderView.viewX + builderView.builderViewWidth / 2),
                  gm::round(builderView.viewY + builderView.builderViewHeight / 2));
  gm::draw_sprite(f.cardSprite, 0, cardX, cardY);

  titleLines(m, f);

  if (m.chunkCardIsAuthor) {
    gm::draw_sprite(art::kAuthorPanel, 0, f.authorPanelX, f.authorPanelY);
    chunkCardAuthorView(m, f.authorPanelX, f.authorPanelY);
  } else {
    const ThumbnailBox box = thumbnail(m, f);
    if (!box.loading) playsOverlay(m, box);
    detailsRows(m, f, badgeAndIDLine(m, f, box));
    const bool canVote = chunkCardVoteRow(m, fromBrowser, f.contentLeft, f.cardBottom, f.inputGateOpen);
    chunkCardSelectionKeys(m, fromBrowser, f.inputGateOpen, canVote, f.buttonCount);
  }

  chunkCardAuthorSwitchControl(m, fromBrowser, f.cardLeft, f.cardRight, f.cardY);
  chunkCardButtonRow(m, f.buttonList, f.cardRight, f.cardBottom, f.cardUsable, f.inputGateOpen);

  gm::draw_set_colour(f.savedColour);
  gm::draw_set_alpha(f.savedAlpha);
}

}  // namespace morvick
