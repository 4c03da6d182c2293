/*
 * Draws and runs the menu's card for one chunk, with a second side for its author's totals.
 * loadOnlineChunkCard copies a list entry into objMainMenu fields and builds the button arrays;
 * the drawing and key functions work from those fields. chunkCardSelection is shared: 0 and up are
 * row buttons counted from the right, -2 and -1 the like and dislike buttons. Playing is a chain
 * of callbacks, from full record to download to the game's answer, and a loaded answer records the
 * chunk as played, which lets the vote row appear.
 */
#include "editor/menus/chunk_card.h"
#include "editor/menus/chunk_list_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "editor/builder/builder_view.h"
#include "editor/catalogue/sound.h"
#include "editor/catalogue/themes.h"
#include "editor/common/chunk_format.h"
#include "editor/common/local_profile.h"
#include "editor/common/settings_values.h"
#include "editor/library/game_link.h"
#include "editor/menus/load_chunk.h"
#include "editor/menus/menu_callbacks.h"
#include "editor/menus/menu_message.h"
#include "editor/menus/menu_pages.h"
#include "editor/menus/menu_support.h"
#include "editor/menus/obj_main_menu.h"
#include "editor/menus/online_chunk_list.h"
#include "editor/service/account_requests.h"
#include "editor/service/chunk_records.h"
#include "editor/service/chunk_requests.h"
#include "editor/service/service_dates.h"
#include "editor/text/font_choice.h"
#include "editor/text/text_fitting.h"
#include "editor/text/translations.h"
#include "platform/gamemaker/draw.h"
#include "platform/gamemaker/ds.h"
#include "platform/gamemaker/input.h"
#include "platform/gamemaker/json.h"
#include "platform/gamemaker/sprite.h"
#include "platform/gamemaker/strings.h"
#include "platform/gamemaker/system.h"

namespace morvick {

using gm::Value;
using menu_callbacks::action;
using menu_callbacks::arg;

namespace {

using menu_values::field;
using menu_values::number;

// Undefined becomes the empty string, so an absent field reads as empty. Other non-strings go
// through gm::string, so an ID that arrives as a number still becomes a text key for the maps.
std::string text(const Value& v) {
  return v.isString() ? v.asString() : v.isUndefined() ? "" : gm::string(v);
}

// The card's actions run on the menu object; without one (the menu room is
// gone) nobody hears of them.
template <class Fn>
void onMenu(Fn&& fn) {
  gm::with<objMainMenu>([&](objMainMenu& m) { fn(m); });
}

// Wraps a plain function as a method value that can serve as a button's onClick. Only the function
// pointer is captured, so a stored button holds no reference to a menu object.
Value cardAction(void (*fn)()) {
  return gm::method(Value(), [fn](Value&, std::span<Value>) {
    fn();
    return Value();
  });
}

// Last step of playing. An answer that matches none of the known ones keeps generalError, while an
// undefined or empty one gives cantCommunicate.
void chunkCardOnGameAnswer(std::span<Value> a) {
  const std::string answer = text(arg(a, 0));
  const char* key = "generalError";
  if (answer == chunkformat::kAnswerLoaded)
    key = "chunkCardPlaySuccess";
  else if (answer == chunkformat::kAnswerNotFound)
    key = "playFileNotFound";
  else if (answer == chunkformat::kAnswerCopyFailed)
    key = "playCannotCopyFile";
  else if (answer.empty())
    key = "cantCommunicate";
  if (answer == chunkformat::kAnswerLoaded) {
    // The map is created on first use and saved at once. chunkCardVoteRow tests only that the key
    // exists, so the 1.0 stored here does not matter to it.
    onMenu([](objMainMenu& m) {
      if (!gm::mapFromHandle(localChunkRecords.chunksPlayed))
        localChunkRecords.chunksPlayed = gm::ds_map_create();
      gm::ds_map_set(localChunkRecords.chunksPlayed, m.chunkCardID, 1.0);
      saveChunksPlayedMap();
    });
  }
  // The progress message is closed before the result is created, so that the close cannot hit the
  // new message.
  destroyMenuMessage();
  createMenuMessageOK(getTranslation(key));
}

// Argument 0 is the success flag and argument 1 the path handed to the game. On failure the chain
// ends here and the game is not contacted.
void chunkCardOnDownloaded(std::span<Value> a) {
  if (!arg(a, 0).truthy()) {
    createMenuMessageOK(getTranslation("cantDownloadChunk"));
    return;
  }
  const std::string path = text(arg(a, 1));
  onMenu([&](objMainMenu& m) {
    createMenuMessageText(getTranslation("communicatingWithGame"));
    communicatePlayOnlineChunk(m, path, m.chunkCardTheme, action(chunkCardOnGameAnswer));
  });
}

// Picks arguments 6 and 0 of the full record's answer by position, so these indexes must follow
// what apiChunkGetFull passes to its callback.
void chunkCardOnDownloadInfo(std::span<Value> a) {
  apiChunkDownload(arg(a, 6), arg(a, 0), action(chunkCardOnDownloaded));
}

void chunkCardOnDeleted(std::span<Value>) {
  onMenu([](objMainMenu& m) { m.prepareOnlineLevelList(); });
  destroyMenuMessage();
}

void chunkCardOnDeleteConfirmed(std::span<Value>) {
  onMenu([](objMainMenu& m) {
    createMenuMessageText(getTranslation("deletingChunk"));
    apiChunkDelete(m.chunkCardID, action(chunkCardOnDeleted));
  });
}

}  // namespace

// Starts the chain that goes on through chunkCardOnDownloadInfo, chunkCardOnDownloaded and
// chunkCardOnGameAnswer. The theme is negative when loadOnlineChunkCard stored -4 for a word it
// could not map.
void chunkCardPlayOnline() {
  onMenu([](objMainMenu& m) {
    // A theme word the editor does not know gives the game no theme to
    // load the chunk in: nothing is downloaded.
    if (m.chunkCardTheme < 0) {
      createMenuMessageOK(getTranslation("generalError"));
      return;
    }
    createMenuMessageText(getTranslation("downloadingChunk"));
    apiChunkGetFull(m.chunkCardID, action(chunkCardOnDownloadInfo));
  });
}

void chunkCardShowAuthorChunks() {
  onMenu([](objMainMenu& m) {
    m.chunkFilterType = editorSettings.playingWithoutAccount ? 1 : 2;
    m.chunkBrowsingUsername = m.chunkCardAuthor;
    m.chunkCardOpen = false;
    m.canUseLevelList = true;
    // Paging starts over, because a page, offset or end-of-list flag left from the earlier list
    // does not apply to this author's. All of it is set before getOnlineChunkList is handed the
    // menu.
    m.chunkBrowsingPage = 0;
    m.chunkBrowsingCanLoadMorePages = true;
    m.levelListOffset = 0;
    getOnlineChunkList(m);
  });
}

// Nothing is deleted here; the request goes out from chunkCardOnDeleteConfirmed.
void chunkCardDeleteOnline() {
  createMenuMessageYesNo(getTranslation("chunkDeleteConfirmOnline"), action(chunkCardOnDeleteConfirmed));
}

// Draws the like and dislike buttons, handles presses on them and returns true when the row was
// drawn. It needs an online card whose ID is in chunksPlayed. In the false case it returns before
// any drawing state is touched.
bool chunkCardVoteRow(objMainMenu& m, bool isOnlineCard, double contentLeft, double cardBottom,
                      bool canSelectCard) {
  namespace art = card_art;
  const bool canVote = isOnlineCard && gm::mapFromHandle(localChunkRecords.chunksPlayed) &&
                       gm::ds_map_exists(localChunkRecords.chunksPlayed, m.chunkCardID);
  if (!canVote) return false;
  const double rowX = contentLeft + gm::sprite_get_xoffset(art::kLikeButton);
  const double rowY = cardBottom - art::kVoteRowFromBottom;
  gm::draw_set_font(textState.fontBold);
  gm::draw_set_colour(gm::c_white);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_middle);
  if (!gm::mapFromHandle(localChunkRecords.chunkVotes)) localChunkRecords.chunkVotes = gm::ds_map_create();
  // Reads the vote afresh at each call: 1 for like, -1 for dislike, 0 for none. A press on like
  // changes the map during the first pass, and the second pass must see the new value to draw
  // dislike as released.
  const auto stored = [&m]() -> Value {
    return gm::ds_map_exists(localChunkRecords.chunkVotes, m.chunkCardID)
               ? gm::ds_map_find_value(localChunkRecords.chunkVotes, m.chunkCardID)
               : Value(0);
  };
  for (int index = 0; index < 2; ++index) {
    const bool like = index == 0;
    const double sprite = like ? art::kLikeButton : art::kDislikeButton;
    const double mine = like ? 1 : -1;
    bool voted = stored() == Value(mine);
    const double itemX = rowX + index * art::kVoteButtonSpacing;
    gm::draw_sprite(sprite, voted ? 1 : 0, itemX, rowY);
    drawTextCustom(itemX + art::kCountGap, rowY,
                   getAbbreviatedNumberString(like ? m.chunkCardLikes : m.chunkCardDislikes));
    const double left = itemX - gm::sprite_get_xoffset(sprite), top = rowY - gm::sprite_get_yoffset(sprite);
    const bool hover = mouseInsideSection(left, top, left + gm::sprite_get_width(sprite) - 1,
                                          top + gm::sprite_get_height(sprite) - 1);
    // Index 0 gives -2 and index 1 gives -1, the values chunkCardSelectionKeys uses for these
    // buttons. Row buttons start at 0, so the two sets cannot collide.
    const bool selected = Value(m.chunkCardSelection) == Value(index - 2);

    if (!canSelectCard || !(hover || selected)) continue;
    gm::draw_sprite_ext(art::kVoteHighlight, index, itemX, rowY, 1, 1, 0, gm::c_white, 0.3);
    const bool activated = (hover && gm::mouse_check_button_pressed(gm::mb_left)) ||
                           (selected && gm::keyboard_check_pressed(gm::vk_enter));
    if (!activated) continue;
    playSFX(art::kClickSound);
    // Tested before the map and the counts change, so a user without an account leaves both as
    // they were.
    if (editorSettings.playingWithoutAccount) {
      createMenuMessageRequiresAccount();
      continue;
    }
    voted = !voted;
    // Must be read before the map is written, as it tells whether an opposite vote is being
    // replaced. With 10 likes, 4 dislikes and -1 stored, a press on like stores 1 and gives 11 and
    // 3; a second press stores 0 and gives 10 and 3.
    const Value previous = stored();
    gm::ds_map_set(localChunkRecords.chunkVotes, m.chunkCardID,
                   Value::int64(voted ? static_cast<std::int64_t>(mine) : 0));
    double& own = like ? m.chunkCardLikes : m.chunkCardDislikes;
    double& other = like ? m.chunkCardDislikes : m.chunkCardLikes;
    if (voted) {
      own += 1;
      if (previous == Value(-mine)) other -= 1;
    } else {
      own -= 1;
    }
    saveChunkVotesMap();
    // Sends the resulting state rather than the change: 1, -1, or 0 for a vote taken back.
    apiChunkVote(m.chunkCardID, gm::ds_map_find_value(localChunkRecords.chunkVotes, m.chunkCardID));
  }
  // Alignment is global drawing state, so fa_middle would otherwise carry over to text drawn
  // later.
  gm::draw_set_valign(gm::fa_top);
  return true;
}

// Turns the card to its author side and asks for the totals. Clearing userCardLoadedStats makes
// chunkCardAuthorView show a spinner until the answer comes, instead of the totals of an earlier
// author.
void chunkCardSwitchToAuthor() {
  onMenu([](objMainMenu& m) {
    m.chunkCardIsAuthor = true;
    m.userCardLoadedStats = false;
    m.chunkCardSelection = 0;
    m.userCardStatsRequest += 1;
    // Captured by value as a ticket. If the side is opened twice, as requests 5 and 6, the answer
    // to 5 finds 6 in the menu and is dropped, even when both were for the same author.
    const double request = m.userCardStatsRequest;
    apiUserChunkStats(m.chunkCardAuthor, action([request](std::span<Value> a) {
                        onMenu([&](objMainMenu& mm) {
                          // An answer for an author the card has since left shows nothing.
                          if (request != mm.userCardStatsRequest) return;
                          mm.userCardLoadedStats = true;
                          mm.userCardChunkCount = arg(a, 0);
                          mm.userCardChunkLikes = arg(a, 1);
                          mm.userCardChunkDislikes = arg(a, 2);
                          mm.userCardChunkPlays = arg(a, 3);
                        });
                      }));
  });
}

// Buttons are laid out from the right, so left raises the index and right lowers it. On an online
// card with two buttons and voting, left goes 0, 1, -1, -2 and stops there; right goes back
// through -1, 1 and 0, and one more press turns to the author side.
void chunkCardSelectionKeys(objMainMenu& m, bool isOnlineCard, bool canSelectCard, bool canVote,
                            double buttonCount) {
  namespace art = card_art;
  // The count test also keeps the fmod below from dividing by zero, which would turn the selection
  // into NaN.
  if (!canSelectCard || m.usingMouse || buttonCount < 1) return;
  double& sel = m.chunkCardSelection;
  const auto is = [&sel](double v) { return Value(sel) == Value(v); };
  if (gm::keyboard_check_pressed(gm::vk_left)) {
    if (!isOnlineCard) {
      // Cards that are not online wrap round: with 3 buttons, left from 2 gives fmod(3, 3) = 0,
      // and right from 0 gives -1 + 3 = 2.
      sel = std::fmod(sel + 1, buttonCount);
    } else if (!canVote || is(-2)) {
      return;
    } else if (is(-1)) {
      sel = -2;
    } else if (is(buttonCount - 1)) {
      sel = -1;
    } else {
      sel += 1;
    }
    playSFX(art::kSelectSound);
  } else if (gm::keyboard_check_pressed(gm::vk_right)) {
    playSFX(art::kSelectSound);
    if (!isOnlineCard) {
      sel -= 1;
      if (sel < 0) sel += buttonCount;
    } else if (is(0) || !canVote) {
      chunkCardSwitchToAuthor();
    } else if (is(-2)) {
      sel = -1;
    } else if (is(-1)) {
      sel = buttonCount - 1;
    } else {
      sel -= 1;
    }
  } else if (isOnlineCard &&
             (gm::keyboard_check_pressed(gm::vk_up) || gm::keyboard_check_pressed(gm::vk_down))) {
    playSFX(art::kSelectSound);
    chunkCardSwitchToAuthor();
  }
}

// Draws the buttons from right to left and runs the selected one when pressed. A value that is not
// an array counts as no buttons. canUseCard governs hovering, canSelectCard governs pressing.
void chunkCardButtonRow(objMainMenu& m, const Value& buttons, double cardRight, double cardBottom,
                        bool canUseCard, bool canSelectCard) {
  namespace art = card_art;
  const double count = buttons.isArray() ? static_cast<double>(buttons.arrayLength()) : 0;
  const double width = gm::sprite_get_width(art::kRowButton), height = gm::sprite_get_height(art::kRowButton);
  double rowX = cardRight - art::kRowInset;
  const double rowY = cardBottom - gm::round(height / 2) - art::kRowBottomMargin;
  for (double i = 0; i < count; ++i) {
    const Value button = buttons.at(static_cast<std::size_t>(i));
    // Set again on each pass, because the label must be measured in this font and the previous
    // button may have left fontBold behind.
    gm::draw_set_font(textState.fontBoldMid);
    const std::string label = gm::string(button.member("text"));
    if (gm::string_width(label) > art::kMaxButtonTextWidth) gm::draw_set_font(textState.fontBold);
    rowX -= width + art::kRowButtonSpacing;
    // Half the height is left out at either end of the hit area: a button 200 wide and 60 high at
    // x 100 reacts from 130 to 269.
    const bool hover =
        m.usingMouse && canUseCard &&
        mouseInsideSection(rowX + height / 2, rowY, rowX + width - height / 2 - 1, rowY + height - 1);
    if (hover) {
      // The sound plays when the selection moves, not on every frame the pointer rests on the
      // button.
      if (Value(m.chunkCardSelection) != Value(i)) playSFX(art::kSelectSound);
      m.chunkCardSelection = i;
    }
    const bool selected = Value(m.chunkCardSelection) == Value(i);
    gm::draw_sprite(art::kRowButton, selected ? 1 : 0, rowX, rowY);
    gm::draw_set_colour(gm::c_white);
    gm::draw_set_halign(gm::fa_center);
    gm::draw_set_valign(gm::fa_middle);
    drawTextCustom(gm::round(rowX + width / 2 + 22), gm::round(rowY + height / 2 + 2), label);
    gm::draw_set_halign(gm::fa_left);
    gm::draw_set_valign(gm::fa_top);
    if (!selected) continue;
    // The selection stays on a button after the pointer leaves it, so a click must also be checked
    // against hover; otherwise clicking elsewhere would run that button.
    const bool pressed = m.usingMouse
                             ? gm::mouse_check_button_pressed(gm::mb_left) && hover && m.canSelectMenuButton
                             : gm::keyboard_check_pressed(gm::vk_enter);
    if (pressed && canSelectCard) {
      playSFX(art::kClickSound);
      button.member("onClick")();
    }
  }
}

// The request number stays as it is, so an answer still on its way is accepted; the next switch to
// the author clears the loaded flag and asks again.
void chunkCardSwitchToChunk() {
  onMenu([](objMainMenu& m) {
    m.chunkCardIsAuthor = false;
    m.chunkCardSelection = 0;
  });
}

// Draws and handles the control that turns the card over, left of the card on the author side and
// right of it on the chunk side. Frames go in pairs, 0 and 1 for the chunk side, 2 and 3 for the
// author side, the odd one being the hovered look.
void chunkCardAuthorSwitchControl(objMainMenu& m, bool fromBrowser, double cardLeft, double cardRight,
                                  double cardY) {
  namespace art = card_art;
  if (!fromBrowser) return;
  const bool author = m.chunkCardIsAuthor;
  const double x = author ? cardLeft - art::kSwitchControlGap : cardRight + art::kSwitchControlGap;
  const double left = x - gm::sprite_get_xoffset(art::kSwitchControl),
               top = cardY - gm::sprite_get_yoffset(art::kSwitchControl);
  const bool hover = mouseInsideSection(left, top, left + gm::sprite_get_width(art::kSwitchControl) - 1,
                                        top + gm::sprite_get_height(art::kSwitchControl) - 1);
  gm::draw_sprite(art::kSwitchControl, (author ? 2 : 0) + (hover ? 1 : 0), x, cardY);
  if (!hover || !gm::mouse_check_button_pressed(gm::mb_left)) return;
  playSFX(art::kClickSound);
  if (author)
    chunkCardSwitchToChunk();
  else
    chunkCardSwitchToAuthor();
}

// Shows the icon beside the name and four totals, centred as one block. Until the totals are there
// it draws the spinner and returns, so the keys at the end are not read either.
void chunkCardAuthorView(objMainMenu& m, double centerX, double centerY) {
  namespace art = card_art;
  if (!m.userCardLoadedStats) {
    drawMenuSpinner(m, art::kSpinner, centerX, centerY);
    return;
  }
  constexpr double iconGap = 32, columnGap = 16, rowGap = 8, nameMaxWidth = 250, shadowOffset = 4;
  double nameFont = textState.fontBoldGiant;
  const std::string author = shownName(m.chunkCardAuthor);
  setFontAuto(textState.fontBoldGiant, author);
  if (gm::string_width(author) > nameMaxWidth) {
    setFontAuto(textState.fontBoldBig, author);
    nameFont = textState.fontBoldBig;
  }
  // Shortened in whichever font the width test kept. nameFont remembers that choice, because the
  // row font is set before the name is drawn.
  const std::string nameText = getTextShortened(author, true, nameMaxWidth);
  const double nameWidth = gm::string_width(nameText), nameHeight = gm::string_height(nameText);
  const std::pair<std::string, Value> rows[] = {
      {getTranslation("myAccountChunks"), m.userCardChunkCount},
      {getTranslation("myAccountTotalPlays"), m.userCardChunkPlays},
      {getTranslation("myAccountTotalLikes"), m.userCardChunkLikes},
      {getTranslation("myAccountTotalDislikes"), m.userCardChunkDislikes},
  };
  gm::draw_set_font(textState.fontBoldBig);
  const double rowHeight = gm::string_height("M") + rowGap;
  // The gap under the name and the three between the rows are already inside the four row heights.
  // With an M 20 high a row takes 28; the last starts at nameHeight + 8 + 84 and its text ends at
  // nameHeight + 112, the block height.
  const double blockHeight = 4 * rowHeight + nameHeight;
  // The widest label fixes where the value column starts, so the width of every row is counted
  // from it and not from the row's own label.
  double labelWidth = 0;
  for (const auto& r : rows) labelWidth = std::max(labelWidth, gm::string_width(r.first));
  double contentWidth = nameWidth;
  for (const auto& r : rows)
    contentWidth = std::max(contentWidth, labelWidth + columnGap + gm::string_width(gm::string(r.second)));
  const double iconWidth = gm::sprite_get_width(art::kIconBackdrop);
  const double blockWidth = iconWidth + iconGap + contentWidth;
  // Floored so that the block starts on a whole pixel even when its width is odd.
  const double blockLeft = std::floor(centerX - blockWidth / 2);
  const double iconX = blockLeft + gm::sprite_get_xoffset(art::kIconBackdrop), iconY = centerY;
  const double textX = blockLeft + iconWidth + iconGap, valueX = textX + labelWidth + columnGap;
  const double blockTop = std::floor(centerY - blockHeight / 2);
  const double rowsTop = blockTop + nameHeight + rowGap;

  gm::draw_sprite(art::kIconBackdrop, 0, iconX, iconY);
  // The shadow box is worked back from the sprite's origin to its top left corner, so it fits the
  // icon wherever that origin lies.
  const double boxLeft = iconX - gm::sprite_get_xoffset(art::kProfileIcon),
               boxTop = iconY - gm::sprite_get_yoffset(art::kProfileIcon);
  gm::draw_set_alpha(0.6);
  gm::draw_set_colour(gm::c_black);
  gm::draw_rectangle(boxLeft + shadowOffset, boxTop + shadowOffset,
                     boxLeft + gm::sprite_get_width(art::kProfileIcon) + shadowOffset - 1,
                     boxTop + gm::sprite_get_height(art::kProfileIcon) + shadowOffset - 1, false);
  // Alpha and colour are global, so without this reset the icon would be drawn faded.
  gm::draw_set_alpha(1);
  gm::draw_set_colour(gm::c_white);
  gm::draw_sprite(art::kProfileIcon, std::trunc(m.chunkCardAuthorIcon), iconX, iconY);

  setFontAuto(nameFont, nameText);
  gm::draw_set_colour(m.yellowColBright);
  gm::draw_set_alpha(1);
  gm::draw_set_halign(gm::fa_left);
  gm::draw_set_valign(gm::fa_top);
  gm::draw_text(textX, blockTop, nameText);
  gm::draw_set_font(textState.fontBoldBig);
  for (int i = 0; i < 4; ++i) {
    const double y = rowsTop + i * rowHeight;
    gm::draw_set_colour(gm::c_white);
    gm::draw_text(textX, y, rows[i].first);
    gm::draw_set_colour(m.yellowColBright);
    gm::draw_text(valueX, y, gm::string(rows[i].second));
  }
  gm::draw_set_colour(gm::c_white);
  if (gm::keyboard_check_pressed(gm::vk_up) || gm::keyboard_check_pressed(gm::vk_down) ||
      gm::keyboard_check_pressed(gm::vk_left)) {
    playSFX(art::kSelectSound);
    chunkCardSwitchToChunk();
  }
}

// Fills the card from one list entry. The theme has to be worked out before the phase, whose
// lookup takes it as an argument.
void loadOnlineChunkCard(objMainMenu& m, double entry) {
  const std::string profile = localProfile.profileName;
  const std::optional<int> theme = getThemeFromString(field(entry, "theme"));
  m.chunkCardTheme = theme ? *theme : -4;
  m.chunkCardPhase = getPhaseFromString(field(entry, "phase"), m.chunkCardTheme);
  // A missing difficulty is neither easy (0) nor hard (2): it shows as normal.
  m.chunkCardDifficulty = number(field(entry, "difficulty"), 1);
  m.chunkCardAuthorIsEmpty = false;
  m.chunkCardAuthor = text(field(entry, "authorName"));
  m.chunkCardAuthorIcon = number(field(entry, "authorIcon"), 0);
  m.chunkCardDate = parseISODateTime(text(field(entry, "uploadedOn")));
  m.chunkCardID = text(field(entry, "id"));
  m.chunkCardLikes = number(field(entry, "likes"), 0);
  m.chunkCardDislikes = number(field(entry, "dislikes"), 0);
  m.chunkCardPlays = number(field(entry, "downloads"), 0);
  m.chunkCardVerified = field(entry, "verified").truthy();
  // The entry is encoded for the log only if its handle leads to a real map.
  if (gm::mapFromHandle(entry)) gm::show_debug_message("Chunk card: " + gm::json_encode(entry));
  // Both arrays are built anew on each load, so a delete button from an earlier card does not
  // remain. Delete is pushed after play, which gives it index 1 and a place to the left of play.
  m.chunkCardButtons =
      Value::array({chunkCardButton(getTranslation("chunkCardPlay"), cardAction(chunkCardPlayOnline))});
  m.userCardButtons = Value::array(
      {chunkCardButton(getTranslation("userCardUsersChunks"), cardAction(chunkCardShowAuthorChunks))});
  // Only a comparison of names: the service decides whether a delete is allowed.
  if (gm::string_upper(m.chunkCardAuthor) == gm::string_upper(profile))
    m.chunkCardButtons.push(
        chunkCardButton(getTranslation("chunkCardDelete"), cardAction(chunkCardDeleteOnline)));
}

}  // namespace morvick
