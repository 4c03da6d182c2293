// The online chunk card's loader and the actions of its buttons: play the
// chunk in the running game, list its author's chunks, delete it.
#pragma once

namespace morvick {

class objMainMenu;

// Downloads the card's chunk, hands it to the game and shows the outcome;
// a chunk the game loaded is marked as played.
void chunkCardPlayOnline();
// Closes the card and lists the card author's chunks in the browser.
void chunkCardShowAuthorChunks();
// Asks, then deletes the card's chunk on the service; the list reloads.
void chunkCardDeleteOnline();

}  // namespace morvick
