// The online browser's result list: one page of the search after the other,
// six results a page, each result's picture fetched on its own.
#pragma once

namespace morvick {

class objMainMenu;

// Asks for page chunkBrowsingPage + 1 of the search; with reset (the
// default) the list is released first and the answer replaces it, else the
// answer is appended.
void getOnlineChunkList(objMainMenu& m, bool reset = true);

}  // namespace morvick
