// The online chunk card's loader and the actions of its buttons: play the
// chunk in the running game, list its author's chunks, delete it.
#pragma once

#include "platform/gamemaker/value.h"

namespace morvick {

class objMainMenu;

// Downloads the card's chunk, hands it to the game and shows the outcome;
// a chunk the game loaded is marked as played.
void chunkCardPlayOnline();
// Closes the card and lists the card author's chunks in the browser.
void chunkCardShowAuthorChunks();
// Asks, then deletes the card's chunk on the service; the list reloads.
void chunkCardDeleteOnline();

// Turns the card to its author and asks the service for the author's totals;
// the spinner shows until the answer to this very request is in.
void chunkCardSwitchToAuthor();
// One frame of the author view centred on (centerX, centerY): the spinner
// while the totals load, then the icon, the name and the four totals; once
// loaded, Up, Down or Left go back to the chunk.
void chunkCardAuthorView(objMainMenu& m, double centerX, double centerY);

// Back to the chunk's card, its first button selected; the author's totals stay.
void chunkCardSwitchToChunk();
// The control beside a browser card that flips between the chunk's card and
// the author's: right of the card (its last column cardRight) on the chunk's
// card, left of it (cardLeft) on the author's, at the card's y.
void chunkCardAuthorSwitchControl(objMainMenu& m, bool fromBrowser, double cardLeft, double cardRight,
                                  double cardY);

// The arrow keys on the chunk's card: left and right walk like, dislike and
// the button row (buttons[0] rightmost) and right from buttons[0] leaves for
// the author; up and down on the online card go to the author too. The
// local card's row wraps. Nothing while the card is held or the mouse rules.
void chunkCardSelectionKeys(objMainMenu& m, bool isOnlineCard, bool canSelectCard, bool canVote,
                            double buttonCount);

// The card's button row along its bottom, buttons[0] rightmost: the mouse
// selects (canUseCard), the selected button acts on a click or Enter
// (canSelectCard).
void chunkCardButtonRow(objMainMenu& m, const gm::Value& buttons, double cardRight, double cardBottom,
                        bool canUseCard, bool canSelectCard);

// One frame of the open card, drawn at (cardX, cardY) over the list of its
// host: the browser's card (fromBrowser) or the load menu's. It draws every
// part of the card and takes its input in the same pass, and gives back the
// drawing colour and alpha it found. headerHeight is the host's and changes
// nothing on the card.
void menuHandleChunkCard(objMainMenu& m, bool fromBrowser, double cardX, double cardY, double headerHeight);

namespace card_art {
inline constexpr double kOnlineCard = 647, kLocalCard = 101, kBackdrop = 827, kAuthorPanel = 841,
                        kAuthorPanelBelow = 30;
inline constexpr double kContentInset = 75, kTitleFromTop = 100, kTitleMeasure = 421, kTitleMargin = 10,
                        kTitleGap = 20, kDimmedAlpha = 0.6;
inline constexpr double kCloseControl = 456, kCloseInset = 48, kCloseSound = 6;
inline constexpr double kThumbnailPlaceholder = 322, kThumbnailFrame = 119;
inline constexpr double kPlaysBackdrop = 248, kPlaysIcon = 12, kVerifiedBadge = 585, kBadgeInset = 32;
inline constexpr double kLikeButton = 952, kDislikeButton = 913, kVoteHighlight = 597, kClickSound = 29;
inline constexpr double kRowButton = 352, kRowInset = 30, kRowButtonSpacing = -40, kRowBottomMargin = 20,
                        kMaxButtonTextWidth = 190;
inline constexpr double kSwitchControl = 102, kSwitchControlGap = 40;
inline constexpr double kIconBackdrop = 904, kProfileIcon = 465, kSelectSound = 8;
inline constexpr double kSpinner = 365;  // the picture and the author's totals while they load
inline constexpr double kVoteButtonSpacing = 96, kVoteRowFromBottom = 100, kCountGap = 24;
}  // namespace card_art

// The like and dislike buttons with their counts, 100 pixels above the
// card's last row, and the votes they take; only on the online card of a
// chunk played from its card. canSelectCard: the card takes input this
// frame. Returns whether the row is there (the selection may then move
// onto it).
bool chunkCardVoteRow(objMainMenu& m, bool isOnlineCard, double contentLeft, double cardBottom,
                      bool canSelectCard);

}  // namespace morvick
