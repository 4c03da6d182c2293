// The online browser's result list: one page of the search after the other,
// six results a page, each result's picture fetched on its own.
#pragma once

#include <string>

namespace morvick {

class objMainMenu;

// Asks for page chunkBrowsingPage + 1 of the search; with reset (the
// default) the list is released first and the answer replaces it, else the
// answer is appended.
void getOnlineChunkList(objMainMenu& m, bool reset = true);

// Takes a submitted search over: an ID is looked up (false), an author's
// name or a search text replaces the submitted one (true: the list must be
// asked for again).
bool chunkBrowsingSubmitSearch(objMainMenu& m, const std::string& text, const std::string& username,
                               bool isID, bool isUser);
// Looks up the chunk whose ID is in chunkBrowsingTempSearchTerm; the menu
// takes no input until the answer, and a found chunk's card opens over the
// browser.
void findChunkID(objMainMenu& m);
// After the page's controls: a submitted search or any changed choice asks
// for a new first page, once however many changed; a new theme first sets
// the phase back to all.
void browserRequestNewList(objMainMenu& m, bool submitted, bool choiceChanged, bool themeChanged);
// After the page's controls: one arrow key moves the page's focus, unless
// the menu is held, a card or a dropdown list is open, the grid has the
// focus or the grid gave it back with this very key.
void browserHandleArrowKeys(objMainMenu& m, bool deselectedByKeyboard, bool hasIDButton);

// Once per frame: a lookup whose requests are all gone without an answer
// (no connection, a refusal) is over.
void endStrandedChunkIDLookup(objMainMenu& m);

// Releases the chunk record found by ID and its picture.
void releaseChunkIDRecord(objMainMenu& m);
// A card open on an item of the result list closes before the list lets
// the item go.
void closeCardOfListedChunk(objMainMenu& m);

}  // namespace morvick
